#pragma once

#include <deque>
#include <vector>

#include "engine/core/Containers.h"
#include "match/MatchAuthority.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/places/SceneUse.h"

// The rules authority of a match without a server: an offline match or a tutorial. It spawns the bots, answers every
// request of every character inside the raise, and runs whatever depends on time.
class LocalServer : public MatchHost {
public:
    using Character = Ref<CharacterCtrl>;

    Prefab obj_aiNormal, obj_aiLearn;     // The bots of a match and of a tutorial: IsAI set, with a brain.
    CharType test_lmType = CharType::no;  // Forces the hunter bot's type.

    void Init() override;
    // A tutorial's start points, set before Init: the local player's, then one for each bot that it wants.
    void SetLearnV3(std::vector<Vec3> positions) { learnV3 = std::move(positions); }

    // Milliseconds that a bomb pile takes to refill.
    float BoomDelay() const { return boomDelay; }
    void SetBoomDelay(float milliseconds) { boomDelay = milliseconds; }
    int GetBoomId() { return boomId++; }

    COMPONENT(LocalServer, MatchHost, obj_aiNormal, obj_aiLearn, test_lmType)

protected:
    void OnStep() override;

private:
    static constexpr float FullAmount = 100;  // Of a cure, and of a chicken's time on the fire.
    static constexpr float BaseOneHitChance = 8.5f;

    struct CkCureInfo {
        Character otherCtrl;  // Who is being cured.
        float cureNum = FullAmount;
    };
    // Kept when the chicken is freed, so that it goes on from there on its next hook.
    struct CkHongInfo {
        bool isHonging = false;
        float hongNum = FullAmount;
        bool isDead = false;
    };
    struct TimeSample {
        float time = 0;
        CharacterCtrl::CKTimeInfo state;
    };
    // The last seconds of a chicken that can turn time back, oldest first.
    struct CKTimeInfo {
        Character ctrl;
        bool isUp = false;  // Health and box are recorded too.
        std::deque<TimeSample> samples;
    };
    // A muscle chicken that gets up by itself.
    struct MuToHP1Info {
        Character ctrl;
        float muToHP1Time = 0;     // The start of its run, in milliseconds on the match clock.
        float muToHP1TimeMax = 0;  // Seconds.
    };

    // Set-up.
    static bool IsTutorial();
    Vec3 StartPosition(int netId, CharGroupType side);
    std::array<CharType, 4> BotTypes() const;
    Character SpawnBot(int netId, CharType type);
    void ShareHistoryWithCopies();
    void BoomServer_GroupInit();

    // Time.
    void TickGears();
    float GetCKOpenGearSpeed(Character chicken, int openers) const;
    void TickCures();
    void TickCookFires();
    float RoastFactor() const;
    void SetCkTime(Character character);
    void SampleHistories();
    void WakeMuscles();

    // Health.
    void Ctrl_OnAttackCK(Character hunter, Character chicken, int damage);
    bool RollsOneHit(const CharacterCtrl& hunter);
    void Ctrl_OnRushCk(Character hunter, Character chicken, int damage);
    void Ctrl_OnShooterCK(Character hunter, Character chicken, int damage);
    void Ctrl_OnHongCK(Character hunter, Character chicken);
    void Ctrl_OnHelpOk(Character rescuer, Character downed, CkHelpType type);
    void Ctrl_OnCureStart(Character curer, Character wounded);
    void Ctrl_OnCureFail(Character curer, Character wounded);
    void Ctrl_OnCureOk(Character curer, Character wounded);

    // The other requests. Those that are merely confirmed are answered where they are subscribed.
    void AddCtrlEvent(Character character);
    void AnswerHunter(CharacterCtrl& ctrl);
    void AnswerWork(CharacterCtrl& ctrl);
    void AnswerChickenSkills(CharacterCtrl& ctrl);
    void AddLevelAction();
    uint32_t Now() const;
    uint32_t PileReadyTime() const;
    void DamageGear(int gear, float damage);
    void LeaveGears(Character chicken);
    void Ctrl_OnMyOpenGear(Character chicken, int gear);
    void Ctrl_OnMyEndOpenGear(Character chicken, int gear);
    void Ctrl_OnMyEndSuperOpenGear(Character chicken, int gear, bool isOk);
    void Ctrl_OnMyTimeBack(Character chicken);
    void Ctrl_OnMyUpSome(Character requester, int smallAction);
    void Ctrl_OnMySMUpCK(Character muscle, const std::vector<Character>& chickens, bool isUse);
    void Ctrl_OnRunByHPZero(Character muscle);
    void Level_OnRepairStateChance(int repairId, int gear, bool isRepairing);
    void Level_OnBoomExp(int bombId, Character hunter, int gear);

    Ref<G_LevelControl> levelCon;
    Character ownerCtrl;
    SceneUse sceneUse;
    std::vector<Vec3> learnV3;

    float cheakTime = 0;                                    // Until the next one-second tick.
    std::vector<std::vector<Character>> list_openGearPNum;  // By gear: who opens it.
    std::vector<std::vector<int>> list_repairGearPNum;      // By gear: the machines that repair it.
    OrderedMap<Character, float> list_ckOpenGearSpeed;      // What the muscle chicken's aura adds.
    OrderedMap<Character, CkCureInfo> ck_cure;              // By curer.
    OrderedMap<Character, CkHongInfo> ck_hong;
    std::vector<CKTimeInfo> list_ckTime;
    float ckTimeNow = 0;  // Since the last sample.
    bool copyNeedTime = false;
    std::vector<MuToHP1Info> list_muToHP1;

    float boomDelay = 60'000;
    int boomId = 0, eggId = 0;
    // A master hunter's chance in percent to down a chicken with one hit, and what each miss adds to it.
    float lm0Kill = BaseOneHitChance, lm0SkillUp = BaseOneHitChance;
};

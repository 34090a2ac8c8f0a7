#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/GManager.h"
#include "data/tables/DataSound.h"
#include "engine/scene/Prefab.h"
#include "match/MatchEvents.h"
#include "match/characters/G_CharacterState.h"
#include "match/characters/G_NavAgentObj.h"

namespace DailiQuest {
enum class QuestEnum : int16_t;
}
class CapsuleCollider;
class Char_CKMuscle;
class Char_Skill38;
class CharModel;
class CharRenderer;
class Fx_CKBody;
class Fx_LMBody;
class G_Boom;
class G_BoomGroup;
class G_CharTalent;
class G_CookFire;
class G_Dog;
class G_LevelControl;
class G_SceneBox;
class G_SceneObs;
class G_SumSkillObj;
class MatchHud;
class ParticleSystem;
class UIPName;
struct FNetPlayerInfo;

// The character of one seat in a match: the local player's (isOwner), a bot's that runs here (IsAI), or the copy of a
// remote player's. It never applies an action on its own word. It raises a Net_On event, and the authority answers
// with the matching Net_Set operation: inside the raise offline, in a later frame online.
//
// In the names, "lm" is the hunter, "ck" a chicken, "hong" the hook over the cook fire, and "boom" a bomb. A stage
// field (isHelp, isCuring, isInBox, cIsRepair) runs from Idle through Requested to Confirmed.
// The sources are in controller/, one file a topic.
class CharacterCtrl : public G_NavAgentObj {
public:
    using Character = Ref<CharacterCtrl>;
    using PlayerInfo = GameData::GManager::PlayerInfo;

    static constexpr int Idle = 0, Requested = 1, Confirmed = 2;
    static constexpr int SlotCount = 4;
    static constexpr float Forever = -1;  // As the duration of a speed change.
    static constexpr int UnlimitedCopies = 99;

    // Attacking, in the first skill, grabbing, aiming, free.
    enum class LmState { s0, s1, s2, s3, no };
    enum class CKState { HPFull, HPHalf, HPZero, BeHooked, Dead, IsOut };
    enum class Lm4RushResult { wall, other, end };
    enum class SkillType { bullet, trap, bird };

    struct SpeedChanceInfo {
        int id = 0;
        float num = 0;
        bool useTime = false;
        float timeNow = 0;
    };
    struct RushHitInfo {
        std::vector<Character> ck;
        std::vector<int> obs, box;
    };
    // At most one is set.
    struct LmAttackInfo {
        Character ckCtrl;
        Ref<G_SceneObs> obs;
        Ref<G_SceneBox> box;
        Ref<G_BoomGroup> boom;
    };
    struct CreateRepairInfo {
        int netId = 0;
        int gearId = 0;
        Vec3 pos;
        int hp = 0;
    };
    struct SMUpInfo {
        Character ck;
        float up = 1;
        int upIndex = -1;
    };
    struct CKTimeInfo {
        Vec3 pos;
        int hp = -1;  // -1 when none was recorded.
        int inBox = 0;
    };

    // ---- Requests. The first argument is the character that asks. ----

    Event<Character, int> Net_OnMyUpSome;  // A SmallAction.

    Event<> Net_OnEscTime;
    Event<Character> Net_OnAttackStart;
    Event<Character, Character, int> Net_OnAttackCK;  // Chicken, damage.
    Event<Character, int, int> Net_OnAttackObs;       // Obstacle, damage.
    Event<Character, int> Net_OnAttackBox, Net_OnHitBoom;
    Event<Character, Character> Net_OnHongCK;
    Event<Character, bool> Net_OnLmSpeed, Net_OnShooterNo, Net_OnMyRush;
    Event<Character, Character, int> Net_OnShooterCK, Net_OnRushCk;
    Event<Character, int> Net_OnRushObs, Net_OnRushBox, Net_OnRushBoom;
    Event<Character, CreateRepairInfo> Net_OnCreateRepair;

    Event<Character, int> Net_OnOpenGear, Net_OnEndOpenGear, Net_OnSuperOpenGear;
    Event<Character, int, bool> Net_OnEndSuperOpenGear;
    Event<Character, Character, CkHelpType> Net_OnHelpStart, Net_OnHelpFail, Net_OnHelpOk;
    Event<Character, Character> Net_OnCureStart, Net_OnCureFail, Net_OnCureOk;
    Event<Character, int> Net_OnInBox, Net_OnGetBoom;
    Event<Character> Net_OnMyOutBox, Net_OnDropBoom;
    Event<Character, int, int, int> Net_OnMyActiveAsh;                    // 0, ash spot, state.
    Event<Character, int, int, int> Net_OnHitRepair, Net_OnEndHitRepair;  // Repair object, gear, its health.
    Event<Character> Net_OnMyDead, Net_OnMyOut;
    Event<Character, Vec3> Net_OnDropEgg;
    Event<Character, int> Net_OnCheakLm;
    Event<Character, int> Net_OnMyStartRepairObs;
    Event<Character, int, bool> Net_OnMyEndRepairObs;
    Event<Character> Net_OnMyTimeBack, Net_OnMyRidiLM, Net_OnRunByHPZero;
    Event<Character, Character> Net_OnCopySkill;
    Event<Character, const std::vector<Character>&, bool> Net_OnMySMUpCK;

    // ---- News of what has been applied. ----

    Event<> OnCkBeHit, OnHpDown, OnMyHelpOK, OnMyCureOK, OnUseCopy, OnLmStartSpeed;
    Event<int> OnHpChance;
    Event<bool> OnShooterEvent;  // Whether the shot hit.

    // ---- Identity and parts. ----

    int NetID = -1;
    bool isOwner = false;
    bool IsAI = false;
    bool isInit = false;
    bool myIsUnlink = false;
    CharType charType = CharType::person;
    CharGroupType charGroup = CharGroupType::lm;
    int charLevel = 0;
    std::string pName;
    SkinSet pSkin{};
    std::array<int, 2> pPowerClip{-1, 0};  // The clip (-1 for none) and its strength.

    Ref<G_LevelControl> levelCon;
    Ref<G_CharacterState> CurrentState;
    Ref<CharModel> modelScript;
    Ref<CharRenderer> charRen;
    Ref<CapsuleCollider> charCollider;
    Ref<UIPName> pNameShow;
    Ref<SceneObject> tf_viewPoint;
    Ref<G_CharTalent> charTalent;
    Ref<G_SumSkillObj> playerSkill;
    Ref<Fx_LMBody> lmBodyEff;
    Ref<Fx_CKBody> ckBodyEff;

    // Runs once; the role flags and NetID must be set before.
    void Net_SetCharType(PlayerInfo info);
    // The server repeats the side, which the set-up has settled already.
    void NetSetIsKiller(bool /*isKiller*/) {}
    // Only a template sets it, never the server: a character made from such a template starts an online match with
    // the health that the match client gives it (KillerHealth).
    bool IsKiller = false;
    static constexpr float KillerHealth = 80;
    // The camera reads the aim from the shooter's own state.
    void NetSetAim(bool /*isAim*/) {}

    bool IsChicken() const { return charGroup == CharGroupType::ck; }
    bool IsPlayedHere() const { return isOwner || IsAI; }
    // Of that type, or a copy chicken that holds its skill.
    bool ActsAs(CharType type) const { return charType == type || (charType == CharType::copy && copyCType == type); }
    float HP() const { return CurrentState->HP; }
    bool LiesOnTheFloor() const { return HP() <= 0 && !beHonged && !cIsDead && !cIsOut; }
    bool RunsAtNoHealth() const;    // The muscle chicken's last run.
    float Talent(int index) const;  // Its current value; 0 without talents.
    int ClipId() const { return pPowerClip[0]; }
    int ClipPower() const { return pPowerClip[1]; }
    MatchHud& Hud() const;
    int GetHashCode() const { return NetID; }
    bool Equals(const CharacterCtrl& other) const { return GetHashCode() == other.GetHashCode(); }

    // ---- Movement. ----

    Vec3 InputSetDir;  // The owner's stick.
    Vec3 InputDir;     // The velocity in x and z, and the speed in use in y.
    Vec3 VehicleDir;   // The push of a moving floor.
    Quat rotate;
    float CurrentSpeed = 0;
    bool isMove = true;  // A tutorial clears it to hold the player still.
    bool isInGrass = false;
    int DefaultLayer = 0;
    Vec3 romateTargetV3;  // Where a remote character is walking to.

    bool IsFrozenByTutorial() const;
    // With toPos it is put there at once; otherwise a remote character walks there.
    void NetWarpPostion(Vec3 target, bool toPos);
    void Net_ResetPos(Vec3 position);

    // The speed in use is rebuilt every frame from the base speed, these changes and the character's state.
    float speed = 8;
    float GetSpeed() const { return usingSpeed; }
    int SetSpeedAdd(float add, float seconds);  // Answers the id to remove it by.
    int SetSpeedMul(float factor, float seconds);
    void RemoveSpeedAdd(int id);
    void RemoveSpeedMul(int id);
    void RemoveAllSpeed(bool add, bool mul);
    void SetEscSpeed();

    // ---- The four skill slots. A slot is ready when its time is 0 or less and it waits for no answer. ----

    float skill0Cd = 1, skill1Cd = 1, skill2Cd = 1, skill3Cd = 1;
    float skill0Time = 0, skill1Time = 0, skill2Time = 0, skill3Time = 0;
    uint32_t skill0SeverTime = 0, skill1SeverTime = 0, skill2SeverTime = 0, skill3SeverTime = 0;
    bool skill0Bool = true, skill1Bool = true, skill2Bool = true, skill3Bool = true;

    void UseSkill0();
    void UseSkill1();
    void UseSkill2();
    void UseSkill3();
    void UseSkill0End();
    void UseSkill1End();
    void UseSkill2End();
    void UseSkill3End(bool isUse);

    void InitSkillTime();
    float GetSkillTime(int slot) const;  // 0 for a slot that does not exist.
    float GetSkillCd(int slot) const;
    // False marks the slot as waiting for an answer, for a second at most; true starts its cool-down.
    void SetSkill0Bool(bool isOk, float newCoolDown = -1);
    void SetSkill1Bool(bool isOk) { SetSkillBoolByIndex(1, isOk); }
    void SetSkill2Bool(bool isOk) { SetSkillBoolByIndex(2, isOk); }
    void SetSkill3Bool(bool isOk) { SetSkillBoolByIndex(3, isOk); }
    void SetSkillBoolByIndex(int slot, bool isOk);
    void Net_ResetAllSkillTime(uint32_t slot1Start, uint32_t slot3Start);
    void Net_ResetSkillNum(SkillType kind, int count, uint32_t refillStart);

    bool IsCanPlayerSkill() const;  // Whether it may cast its summoner skill.
    void SetGameOver(bool isWin);
    void Net_SetMyDownSome(int smallAction);

    // What lies in reach.
    LmAttackInfo FireHitCheck(bool isRush, bool isHong) const;
    Character CheakShooter() const;
    int CKCheakBoom() const;  // A bomb pile, or -1.
    Character CkCheakCk(int hp) const;

    // ---- The hunter. ----

    LmState lmState = LmState::no;
    float lmHitDelay = 4;
    bool lmIsAttack = false;  // An attack has been asked for and not yet answered.
    bool lmS0Bool = false;    // Stands still for an attack or a grab.
    bool lmFootEgg = false;   // Stunned.
    float lmCheakTime = 5;
    Character ckCook;  // Whom it carries.

    void Net_SetAttackStart();
    void Net_SetAttackCK(Character chicken, int newHp, bool isRush);
    void Net_SetAttackObs(int index, int damage, bool isRush);
    void Net_SetAttackBox(int index, bool isRush);
    void Net_SetLMHitBoom(int groupId, uint32_t okTime, bool isRush);
    void Net_SetHongCK(Character chicken);
    void CookCKStep(int step);
    // The effects of a confirmed hit or grab, without the swing and its cool-down.
    void SmashObstacle(int index);
    void SmashBox(int index);
    void GrabChicken(Character chicken);
    void Net_SetCheakLm(uint32_t sTime);
    void BeHit_ByAsh(int index, bool netUp);
    void BeHit_CSkill_Egg();

    // The person's burst of speed. It is applied when asked for, so the answer changes nothing.
    bool lmS1Bool = false;
    float lmS1Speed = 8, lmS1SpeedTime = 1;
    void Net_SetLmSpeed(bool /*isOn*/) {}

    // Traps and birds.
    int hunterBabyIndex = 0;
    int lm2Trap = 1, lm2TrapMax = 3, lm2Bird = 1, lm2BirdMax = 3;
    float lm2TrapCd = 50, lm2TrapTime = 0, lm2BirdCd = 45, lm2BirdTime = 0;
    float lm2BirdVisionRange = 1;
    float Lm2BirdVisionRange() const { return lm2BirdVisionRange; }
    bool lm2SetTrapAni = false;
    void Lm2SetTrap();
    void Lm2SetBrid();

    // The shooter.
    int lm3Shooter = 1, lm3ShooterMax = 3;
    float lm3ShooterCd = 30, lm3ShooterTime = 0, lm3ShooterDis = 20;
    bool lm3IsAim = false;
    Ref<G_Dog> myDog;
    void Net_SetMyShooterNo(bool isShot);
    void Net_SetMyShooterCk(Character chicken, int newHp);

    // The repairman.
    float lm4S1Speed = 12, lm4S1SpeedTime = 0, lm4S1SpeedMax = 1.5f;
    Vec3 lm4SpeedV3;
    bool lm4S1Bool = false;     // Rushing.
    bool lm4S1Booling = false;  // Catching his breath after it.
    bool lm4RushHit = false;
    RushHitInfo list_lm4RushHit;
    Lm4RushResult lm4RushResult = Lm4RushResult::other;
    Ref<SceneObject> tf_repair;
    void Net_SetRushState(bool isRush);
    void Net_SetRushCK(Character chicken, int newHp);
    void Net_SetRushObs(int index);
    void Net_SetRushBox(int index);
    void Net_SetRushBoom(int groupId, uint32_t okTime);
    void Net_SetCreateRepair(CreateRepairInfo info);

    // Taunted by the muscle chicken.
    Character ckRidi;
    bool beRidi = false;
    float beRidiTime = 0;
    void BeRidi_ByCK(Character chicken, float seconds);

    // ---- A chicken's health. ----

    bool cIsOut = false, cIsDead = false;
    bool cHit1SpeedUp = false;
    bool beHonged = false;     // Grabbed, carried or on the fire.
    bool isBeHonging = false;  // Being carried; on the hunter, carrying.
    float beHongTime = 0, beHongTimeMax = 100;
    Ref<G_CookFire> myCook;
    bool beHitByDog = false, BirdPursueMe = false;

    void Net_SetCkHP(int hp, bool isTimeCK);
    void BeHit_LmSkill(bool isHit);  // Without a hit it only interrupts.
    void Be_LmSkill_Honged(bool isHong, Ref<SceneObject> place, int step, bool isDead);
    void RunLearnHook();  // Straight onto the fire.
    void Net_UpdateMyHongState(float amountLeft);
    void Net_SetMyDead();
    void ImOut();
    void Net_SetOut();
    void BeHit_ByDog(bool isHeld);
    void BeHit_Trap(int newHp);
    void BeLook_Bird(bool isPursued);

    // The warning that the hunter is near.
    bool CKIsShowHeart = false, cheakLmUp = false;
    float cheakLmDis = 20, cheakLmThis = 20;
    float shooterWarningTime = 0;

    // ---- Rescue and cure. ----

    Character helpOne, otherHelpOne;
    int isHelp = Idle;
    // Let go while the rescue or the cure was still asked for: the server's start ends it again at once.
    bool helpLetGo = false, cureLetGo = false;
    bool otherHelpMe = false;
    int otherHelpSpeed = 1;
    float helpTime = 0, helpTimeMax = 3, helpHongTimeMax = 3;
    void Net_SetHelpStart(Character downed, CkHelpType type, uint32_t sTime);
    void Net_SetHelpFail(Character downed, CkHelpType type);
    bool CanFinishHelp(const CharacterCtrl& downed) const;  // Otherwise Net_SetHelpOk only ends the attempt.
    void Net_SetHelpOk(Character downed, CkHelpType type);
    void BeHit_CSkill_Help(Character rescuer, float seconds, bool isHelped, int helpSpeed = 1);

    Character cureOne;
    int isCuring = Idle;
    bool cureStopAsked = false;  // A confirmed cure whose chicken went down: its stop has gone out.
    bool otherCureMe = false;
    float cureTime = 0, beCureTime = 0, cureTimeMax = 100;  // Amounts left, not seconds.
    void Net_SetCureStart(Character wounded, uint32_t sTime);
    void Net_UpdateMyCureState(float cureNum);  // Offline the amount left, online the progress.
    void Net_SetCureFail(Character wounded);
    void Net_SetCureOk(Character wounded);
    void BeHit_CSkill_Cure(float amountLeft, bool isCure);
    // It is healing itself with its summoner skill, and so no cure's target.
    static bool OtherCureSelf(const CharacterCtrl& chicken);

    // ---- Work on scene objects. ----

    int cIsOpen = 0, cOpenIndex = 0;
    bool isNormalOpen = false;  // The engineer's request goes out a frame later.
    void Net_SetOpenGear(int index);
    void Net_SetEndOpenGear();

    bool isSuperOpen = false;
    int cSOpenIndex = -1;
    float superOpenTime = 0, superOpenTimeMax = 5;
    void Net_SetSuperOpenGear(int index, uint32_t sTime);
    void Net_SetEndSuperOpenGear(bool isOk);

    int cIsRepair = Idle, cRepairIndex = 0;
    float repairObsTime = 0, repairObsTimeMax = 3;
    void Net_SetMyStartRepairObs(int index, uint32_t sTime);
    void Net_SetMyEndRepairObs(int index, bool isOk);
    void Net_InitSetObsHp(int index, float hp);

    int cIsDesRepair = 0, cDesRepairIndex = 0;
    // The player's key holds a hit on a repair object that it asked for: its release asks for the stop, whatever the
    // server has answered so far, and an answer that comes once the key is up starts no hitting.
    bool isRepairHitHeld = false;
    void Net_SetHitRepair(int repairId, int hp);
    void Net_SetEndHitRepair();

    int isInBox = Idle;
    Ref<SceneObject> canInBox, childBox;  // The box it stands at, and the one it is in.
    void Net_SetInBox(int index, bool isNewBox);
    void Ck_OutBox(bool netUp);
    void Net_InitDestroyBox(int index);

    Ref<G_Boom> childBoom;
    void Net_SetCKGetBoom(int groupId, uint32_t okTime);
    void Net_SetCKDropBoom(int boomId, Vec3 position);
    void Ck_BoomOver();

    void Net_SetAshActive(int type, int index, int state);
    void HitDog();

    // ---- The chickens' own skills. ----

    Prefab egg;
    float cHenEggTime = 5;
    bool cHenDownCD = false;
    void Net_SetDropEgg(Vec3 position, uint32_t sTime, int eggId);
    void Net_DestroyEgg(int eggId, bool byLm);
    void HenLevelResetSkillTime();

    float cS1ShowLmTime = 5;
    bool cS1ShowLmBool = false;

    void Net_SetMyTimeBack(CKTimeInfo info);

    CharType copyCType = CharType::no;
    int copyCharLevel = 0, copyNum = 0, copyMax = 1;
    float copyDis = 5;
    Character copyOne;
    Ref<Char_Skill38> skill38;  // The copied taunt.
    void Net_SetCopySkill(Character original);
    void CopySkill(CharType type);

    Ref<Char_CKMuscle> muscleScript;
    std::vector<SMUpInfo> list_smUp;
    void Net_SetMyRidiLM(uint32_t sTime);
    void Net_SetMySMUpCK(const std::vector<Character>& chickens, bool isUse);
    void SetSMUpByMu(Character muscle, float gain, bool isUse);
    void Net_SetRunByHPZero(uint32_t sTime);

    // ---- Power clips. ----

    bool isCannotCure = false, isFootEfxFar = false;
    float cannotCureTime = 0, footEfxFarTime = 0;
    bool lmPC6 = false, lmPC8 = false;
    float lmpc6Power = 0, pc9Power = 0;
    bool noPowerClip = false;  // The next release from the hook is spared the hunter's clip.
    void SetNoPowerClip() { noPowerClip = true; }
    bool isPowerClipHpNotDown = false;
    void PowerClipHpNotDown();
    // When a hit has left its health as it was, the box has taken the blow.
    void AbsorbHitInBox(int newHp);
    void PowerClipResetSkillTime();

    // ---- The link to the server, and idling. ----

    float timeLast = 0;  // Since it last moved or used a skill.
    bool isHongGaming = false;
    void Net_ResetCkStatePro(const FNetPlayerInfo& info);
    void Net_ResetCKState(CKState state);
    void Net_MyUnlink(bool isUnlink);
    void Net_MyToLate(int reason);

    COMPONENT(CharacterCtrl, G_NavAgentObj, IsAI, IsKiller, egg)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    // One slot's fields, to treat the four alike.
    struct Slot {
        float& coolDown;
        float& timeLeft;
        uint32_t& serverStart;
        bool& isFree;
    };
    // A stock of shots, traps or birds that refills.
    struct Charges {
        int& count;
        int max;
        float& timer;
        float refillTime;
    };

    // Set-up.
    void TakeIdentity(PlayerInfo& info);
    void CreateBodyEffects();
    void CreateSummonerSkill();
    void ApplyTypeNumbers();
    void CreateBody();
    void SetUpNavigation();
    int WearableSkin(SkinType kind) const;
    Routine CkDeadSet();

    // Small things that many topics share.
    Character Hunter() const;
    bool IsOnline() const;
    bool IsTutorial() const;
    bool OwnerIsHunter() const;
    bool IsCasting() const;
    bool CanAct() const;
    float SecondsSince(uint32_t sTime) const;
    void AbortSpell();
    void PlaySound(DataSound::Level sound);
    void StartWorkSound();
    void CountQuest(DailiQuest::QuestEnum quest);
    void PostEvent(LevelEventType type, bool isRelink = false);
    void AddMvp(int row);
    void PutModelBack();
    void RestartRoutine(std::string_view name, Routine routine);

    // The step.
    void StepBot();
    void StepMovement();
    Vec3 OwnerMove() const;
    Vec3 WallSlide(Vec3& move) const;
    float FollowRemote();
    void Animate(float moveValue);
    void HongGameUse();
    void StepChicken();
    void StepWork();
    void StepCureAndHelp();
    void StepEngineer();
    void StepTimedEffects();
    void ResetCkUIInput0();
    void FaceModelTo(Vec3 point);
    void StepHunter();
    void StepRush();
    void CheckHideGress();
    void CheckTranslateArea();
    void CheakLmDis();

    // Speed.
    void ResetSpeed();
    void CkEndSpeed();
    void LmEndSpeed();
    void CommitSpeed();

    // Slots.
    Slot SlotAt(int index);
    Charges ChargesOf(SkillType kind);
    bool BeginAction(int slot);
    void RaiseSlotTo(int slot, float floor);
    void ShortenSlot(int slot, float seconds);
    void ResetSkillTime();
    void ResetSkillNum();
    Routine SkillBoolDelay(int slot);

    // Actions.
    void Interact();
    bool TryHitRepairs();
    bool TryOpenGear();
    int GearInReach();
    void CkUseSkill1(CharType type);
    void RequestRepairObs();
    void Attack();
    void LmUseSkill1();
    void PlaceTrap();
    void StartAiming();
    void EndAiming(bool fire);
    void RequestRepairObject();
    void SwitchAimView(bool isAim);
    void CheakCureOne();
    void CheakHelpOne();
    void CheakCopyOne();
    std::vector<Character> CopyCandidates() const;
    Character GetTalent8CopyOne() const;  // A random one of them.
    void GameTimeEsc();
    Routine AttackTimeOut();
    Routine LmSkill0Delay(float delay);
    Routine LmSkill1Delay(float delay);
    Routine LmSkill2Delay();
    Routine Lm3ShooterEndDelay();

    // The hunter's confirmed actions.
    void RemoteLmAttack(float delay);
    float SwingAtObject(bool isRush);
    Routine AttackObsDelay(int index, float delay);
    Routine AttackBoxDelay(int index, float delay);
    Routine AttackBoomDelay(int groupId, uint32_t okTime, float delay);
    // What the swing under way at an obstacle, a box or a bomb pile strikes once its delay is over. A second hit that
    // the server confirms before then lands the first at once: restarted, the first would never show.
    struct PileHit {
        int groupId = 0;
        uint32_t okTime = 0;
    };
    std::optional<int> swungObs, swungBox;
    std::optional<PileHit> swungBoom;
    void KnockPile(PileHit hit);
    void LMShooterStart();
    void Lm3ShooterOnce(Ref<SceneObject> chicken, Vec3 target);
    Routine Lm3CreateDogDelay();
    void BeginRush();
    void StopRushAtFirstHit();
    void RometeLm4StopRush(Lm4RushResult result);
    void RometeLm4RushEnd();
    Routine LmEggDelay();
    void CkShowPos(bool show);
    void Ridi_Update();

    // Health.
    void OnHealthRose(int oldHp, int hp, bool isTimeCK);
    void ShowHit();
    void Grab(Ref<SceneObject> place);
    void HangOnPole();
    void ReleaseFromHook(bool isDead);
    Routine Ck_HitSpeedUp();
    Routine CK_HitDelay();
    void EndHelp(Character downed);
    void EndCure(Character wounded);
    void ShowLinked();
    void RestoreHeldItem(int hideInBox);

    // The chickens' skills.
    int SkillSlot() const;
    void SpendCopy();
    void BookSkill(CharType type);
    void ShowSkillFx(CharType type, bool show);
    void CountGearIfOpened(int index);
    void RevealHunter(float seconds);
    void CKTimeSkillDown();
    void CkTimeSkillDownMe();
    void BindCopiedTaunt(CharType type);
    Routine CKCopyFrist();
    void SMUpEffect_Update();

    // Power clips.
    bool HasClip(int id) const { return ClipId() == id && ClipPower() > 0; }
    void ShowClipBadge();
    void ApplyReleaseClips();
    Routine LmPC6Delay();
    Routine LmPC8Delay(float seconds);
    void PowerClip10_Update();
    void PowerClip11_Update();

    float speedAdd = 0, speedMul = 1;
    std::vector<SpeedChanceInfo> list_speedAdd, list_speedMul;
    int sAddMax = 0, sMulMax = 0;

    uint32_t severTimeLast = 0;
    AreaMask HideAreaMark = 0, TranslateAreaMark = 0;
    Vec3 lastV3;
    float lmTimeLast = 0;
    bool lmUnlink = false;
    Ref<ParticleSystem> ps_ridiByMu, ps_beSMUp;

    float powerClip10Active = 0, powerClip10Delay = 0;
    float poweClip11Active = 0;
    std::array<float, 4> powerClip11CKDis{};
};

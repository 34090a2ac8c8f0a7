#pragma once

#include <deque>

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "match/characters/summoner/SumSkillObj.h"

class Animator;
class CharacterCtrl;
class MatchLink;

// A player's summoner skill, on their character. It turns the phases of its record into effects; each tree has its own
// kind. The local player's is made at set-up, another player's when the server first announces it.
class G_SumSkillObj : public Component {
public:
    using SumSkillObj = SummonerSkill::InGame::SumSkillObj;

    enum class AborlSpellEnum { initiative, beAtked };

    // In place of a tree: no skill at all, or online whichever the backend has on record for the character.
    static constexpr int WithoutSkill = -2, AskBackend = -1;

    // Answers only when the player has a skill in that tree.
    static void InitSkillObject(Ref<CharacterCtrl> character, Callback<Ref<G_SumSkillObj>> done, bool isLocal,
                                int treeID);

    // The server's announcements. They take effect one a frame; one for an unknown player or skill is dropped.
    static void StartSpellSkill(int playerID, const SumSkillObj& info) {
        Announce("StartSpellSkill", playerID, info, &G_SumSkillObj::OnStartSpell);
    }
    static void AbortSpellSkill(int playerID, const SumSkillObj& info) {
        Announce("AbortSpellSkill", playerID, info, &G_SumSkillObj::OnAbortSpell);
    }
    static void StartTiggerSkill(int playerID, const SumSkillObj& info) {
        Announce("StartTiggerSkill", playerID, info, &G_SumSkillObj::OnStartTrigger);
    }
    static void EndTriggerSkill(int playerID, const SumSkillObj& info) {
        Announce("EndTriggerSkill", playerID, info, &G_SumSkillObj::OnEndTrigger);
    }

    // Empty when the skill is unknown or the character has one already.
    static Ref<G_SumSkillObj> CreatSkillObj(Ref<CharacterCtrl> character, const SumSkillObj& record, bool isLocal);

    SumSkillObj mData;

    virtual bool UseCondition() const;
    virtual void StartSpell() { Begin({}); }
    void AbortSpell(AborlSpellEnum reason);
    bool IsInCD() const { return mData.mState == SumSkillObj::Active || mData.mState == SumSkillObj::Cooling; }
    bool IsSpelling() const { return mData.mState == SumSkillObj::Casting; }
    bool IsSpellingHealth() const { return IsSpelling() && mData.GetTree() == SummonerSkill::InGame::Tree::health; }

    COMPONENT(G_SumSkillObj, Component)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

    virtual void OnInit() {}
    virtual void OnStartSpell() {}
    virtual void OnAbortSpell() {}
    virtual void OnStartTrigger() {}
    virtual void OnEndTrigger() {}

    void Begin(std::vector<int> values);
    // Holds the character still, with its casting pose and bar.
    void SetCasting(bool isCasting);
    // The effect goes with the character, and starts hidden.
    void CreateEffect(const Prefab& effect, float height, float scale);
    void AttachEffect(const Prefab& effect);  // As a child: it also turns, and goes out of sight, with it.
    void ShowEffect(bool show) const;
    void OverwriteAnimClip(std::string_view slot, const AnimationClip& clip) const;

    Ref<CharacterCtrl> mChar;
    bool isLocal = true;

private:
    using Phase = void (G_SumSkillObj::*)();
    struct Announcement {
        Bytes record;
        Phase phase;
    };

    static void Announce(std::string_view name, int playerID, const SumSkillObj& info, Phase phase);

    bool isInit = false;
    Ref<MatchLink> networkCtrl;
    std::deque<Announcement> actList;
    Ref<SceneObject> effectObject, spellSliderRT;
    int castSpeedId = -1;
};

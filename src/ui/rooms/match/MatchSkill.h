#pragma once

#include "data/GameEnums.h"
#include "engine/scene/Component.h"

class LoadoutSlot;

// The loadout of a character: a power clip, a summoner skill and two talents. In the character select it sits beside
// UIMatch and tells it each choice; the character screen carries one of its own.
class MatchSkill : public Component {
public:
    Ref<SceneObject> tf_skillRoot;
    Ref<LoadoutSlot> powerClipSlot, playerSkillSlot;
    std::array<Ref<LoadoutSlot>, 2> talentSlots;

    // A character that is only offered for a trial has no slots.
    void SetCharType(CharType type, bool isTestChar);
    // Showing it closes the lists.
    void ShowRoot(bool isShow);

    void Btn_PowerClipUseOpen();
    void Btn_PowerClipUseClose();
    void Btn_PowerClipUse();
    void Btn_PowerClipNotUse();

    void Btn_PlayerSkillUseOpen();
    void Btn_PlayerSkillUseClose();
    void Btn_PlayerSkillUse();
    void Btn_PlayerSkillNotUse();

    void Btn_TalentUse0Open() { OpenTalents(0); }
    void Btn_TalentUse1Open() { OpenTalents(1); }
    void Btn_TalentUse0Close();
    void Btn_TalentUse1Close();
    void Btn_TalentUse0() { EquipTalent(0); }
    void Btn_TalentUse1() { EquipTalent(1); }

    // A summoner skill was taken or put down.
    Event<> OnPlayerSkillChanged;
    // The list of summoner skills is built for the character shown.
    Event<> OnPlayerSkillListReady;

    COMPONENT(MatchSkill, Component, tf_skillRoot, powerClipSlot, playerSkillSlot, talentSlots)

private:
    std::string SideTitle() const;
    void ListPowerClips();
    void EquipPowerClip(int id);
    void ResetPowerClipUse(int id);
    Routine SetPSUseDelay();
    void EquipPlayerSkill(int treeId);
    Routine ResetTalent();
    void ListTalents(int slot);
    void OpenTalents(int slot);
    void EquipTalent(int slot);

    CharType cType = CharType::no;
    CharGroupType gType = CharGroupType::lm;
    bool playerSkillInit = false;  // The list of skills is that of this character.
};

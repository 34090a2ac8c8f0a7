#pragma once

#include "data/GameEnums.h"
#include "engine/scene/Component.h"

class Button;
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

    // A row of a list takes its choice, or takes it off, through the list's onUse.
    void Btn_PowerClipUseOpen();
    void Btn_PowerClipUseClose();
    void Btn_PlayerSkillUseOpen();
    void Btn_PlayerSkillUseClose();
    void Btn_TalentUse0Open() { OpenTalents(0); }
    void Btn_TalentUse1Open() { OpenTalents(1); }
    void Btn_TalentUse0Close();
    void Btn_TalentUse1Close();

    // A summoner skill was taken or put down.
    Event<> OnPlayerSkillChanged;
    // The list of summoner skills is built for the character shown.
    Event<> OnPlayerSkillListReady;

    COMPONENT(MatchSkill, Component, tf_skillRoot, powerClipSlot, playerSkillSlot, talentSlots)

protected:
    void OnCreate() override;

private:
    std::string SideTitle() const;
    std::string CharName() const;
    void ListPowerClips();
    void EquipPowerClip(int id);
    void ResetPowerClipUse(int id);
    Routine SetPSUseDelay();
    void EquipPlayerSkill(int treeId, Ref<Button> pressed);
    Routine ResetTalent();
    void ListTalents(int slot);
    void OpenTalents(int slot);
    void EquipTalent(int slot, int id, Ref<Button> pressed);

    CharType cType = CharType::no;
    CharGroupType gType = CharGroupType::lm;
    bool playerSkillInit = false;  // The list of skills is that of this character.
};

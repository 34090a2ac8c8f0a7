#pragma once

#include "data/tables/DataSkill.h"
#include "engine/scene/Component.h"

class CharacterCtrl;
class MatchHud;

// Base of the records that skills take and give. Each skill reads only its own.
struct ISkillInfo {
    virtual ~ISkillInfo() = default;
};

// One skill as a component on its character, which ticks it. Skill_Start decides and asks; only Skill_Use, called with
// the authority's answer, changes the match. Most types' skills live in the controller instead.
class Char_SkillBase : public Component {
public:
    static constexpr int NoSlot = -1;

    int useIndex = NoSlot;  // The slot whose button and cool-down it uses.
    Ref<CharacterCtrl> ctrl;
    DataSkill::SkillInfo dataSkillInfo;

    virtual int GetID() const = 0;
    // May be called again, to bind it to another slot.
    virtual void Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg);
    virtual bool Skill_Cheak() const { return true; }
    virtual void Skill_Start(const ISkillInfo* /*arg*/) {}
    virtual void Skill_Use(const ISkillInfo* /*arg*/) {}
    virtual void Skill_Update() {}
    virtual void Skill_Break() {}  // Ends it early, and undoes what it changed.
    virtual void Skill_End() {}
    // The numbers that the authority needs, if any.
    virtual std::unique_ptr<ISkillInfo> Skill_Info() const { return nullptr; }

    COMPONENT(Char_SkillBase, Component)

protected:
    template <class Record>
    static const Record& Read(const ISkillInfo* arg) {
        const auto* record = dynamic_cast<const Record*>(arg);
        if (!record) throw std::logic_error{"a skill was not given its own record"};
        return *record;
    }

    bool IsSlotReady() const;
    void LockButton(bool isLocked) const;
};

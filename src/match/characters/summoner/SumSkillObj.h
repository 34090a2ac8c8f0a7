#pragma once

#include <vector>

#include "data/books/SkillBook.h"
#include "engine/core/Bytes.h"
#include "engine/core/Event.h"

namespace SummonerSkill::InGame {

// The ids of the six skill trees.
enum class Tree { health, chickenScout, chickenSpeed, hunterScout, hunterSpeed, gearRepair };

// The state of one player's summoner skill. Offline it runs its own phases; online the server announces them, with
// this record's byte form as the payload. With NoSkill it does nothing.
class SumSkillObj {
public:
    static constexpr uint8_t Idle = 0, Casting = 1, Active = 2, Cooling = 3;

    explicit SumSkillObj(int skillID = NoSkill) : skillID(skillID) {}
    explicit SumSkillObj(ByteView bytes) { CopyData(bytes); }

    int skillID = NoSkill;
    uint8_t mState = Idle;
    float mCD = 0, mSC = 0, mDur = 0;  // Seconds left of the cool-down, the cast and the effect.
    // The hunter's scout: the chicken's net id. Gear repair: the gain, the gear, and its new health.
    std::vector<int> addtion;

    Event<> OnStartSpellEvent, OnAbortSpellEvent, OnStartTriggerEvent, OnEndTriggerEvent;

    // Both throw for an id that the book lacks.
    const SummonerSkill::SkillInfo& SkillInfo() const;
    Tree GetTree() const { return static_cast<Tree>(SkillInfo().inTreeID); }

    void BeginSpell(std::vector<int> values);
    void AbortSpell();
    void OnTick(int64_t milliseconds);

    Bytes GetBytes() const;
    // Keeps the listeners. Bytes that are no record throw FormatError and change nothing.
    void CopyData(ByteView bytes);

private:
    void IsSpelling(float seconds);
    void IsCoolling(float seconds);
    void IsDuring(float seconds);
    void Trigger(uint8_t state, float duration);
};

}  // namespace SummonerSkill::InGame

/*
 * Runs one summoner skill as a small state machine that goes from Idle through an optional cast to
 * the effect and the cool-down, then back to Idle. BeginSpell and AbortSpell react to the player,
 * while OnTick takes the elapsed time off the three timers and moves the state on. Trigger is the
 * common entry to the effect, reached at once or at the end of a cast. Events are raised after the
 * fields are set, so a listener that calls GetBytes gets the new state. GetBytes and CopyData
 * carry the whole record between machines.
 */
#include "match/characters/summoner/SumSkillObj.h"

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "match/WorldLimits.h"

namespace SummonerSkill::InGame {

namespace {

void Raise(std::string_view phase, const Event<>& event) {
    Log::Info("{} @SumSkillObj", phase);
    event();
}

}  // namespace

const SkillInfo& SumSkillObj::SkillInfo() const {
    const auto* info = SkillBook::Instance().skillInfoStore.Find(skillID);
    if (!info) throw std::out_of_range{"Why skillID == " + std::to_string(skillID)};
    return **info;
}

// Starts only from Idle. The health tree casts first, and its cool-down is not set until the cast
// ends; the other trees trigger at once.
void SumSkillObj::BeginSpell(std::vector<int> values) {
    if (skillID == NoSkill || mState != Idle) return;
    addtion = std::move(values);
    if (GetTree() == Tree::health) {
        mState = Casting;
        mSC = SkillInfo().SC;
        Raise("OnStartSpell", OnStartSpellEvent);
    } else if (GetTree() == Tree::gearRepair) {
        // The caller's values end up between the gain and a trailing 0, so a gain of 40 and the
        // values {3} give {40, 3, 0}. The reference cast throws std::bad_cast if the book's entry
        // is of another type.
        addtion.insert(addtion.begin(), TruncateToInt(dynamic_cast<const SkillReperGE&>(SkillInfo()).GeHP));
        addtion.push_back(0);
        // Going straight to Cooling skips Active, so IsDuring does not run and no OnEndTrigger
        // follows.
        Trigger(Cooling, mDur);
    } else {
        Trigger(Active, SkillInfo().DUR);
    }
}

// The cool-down starts with the effect, not after it.
void SumSkillObj::Trigger(uint8_t state, float duration) {
    mState = state;
    mDur = duration;
    mCD = SkillInfo().CD;
    Raise("OnStartTrigger", OnStartTriggerEvent);
}

// An aborted cast costs no cool-down, as mCD is set only in Trigger.
void SumSkillObj::AbortSpell() {
    if (skillID == NoSkill || mState != Casting) return;
    mState = Idle;
    mSC = 0;
    Raise("OnAbortSpell", OnAbortSpellEvent);
}

void SumSkillObj::OnTick(int64_t milliseconds) {
    if (skillID == NoSkill) return;
    const float seconds = static_cast<float>(milliseconds) * 0.001f;
    // A cast that ends in this tick sets mCD, and the next call already takes the same tick off
    // it.
    IsSpelling(seconds);
    IsCoolling(seconds);
    IsDuring(seconds);
}

void SumSkillObj::IsSpelling(float seconds) {
    if (mState != Casting || (mSC -= seconds) > 0) return;
    mSC = 0;
    mState = Active;
    if (GetTree() == Tree::health) Trigger(Cooling, 1);
    if (GetTree() == Tree::chickenScout || GetTree() == Tree::hunterScout) Trigger(Active, SkillInfo().DUR);
}

void SumSkillObj::IsCoolling(float seconds) {
    // The cool-down also runs while the effect is active: with an effect of 5 seconds and a
    // cool-down of 20, 15 are left when the effect ends.
    if ((mState != Active && mState != Cooling) || (mCD -= seconds) > 0) return;
    mCD = 0;
    mState = Idle;
}

void SumSkillObj::IsDuring(float seconds) {
    if (mState != Active || (mDur -= seconds) > 0) return;
    mDur = 0;
    mState = mCD > 0 ? Cooling : Idle;
    Raise("OnEndTrigger", OnEndTriggerEvent);
}

Bytes SumSkillObj::GetBytes() const {
    ByteWriter writer;
    // CopyData reads the fields in this same order, so a change here needs the same change there.
    writer.Int32(skillID).UInt8(mState).Float(mSC).Float(mDur).Float(mCD).Int32(Count(addtion));
    for (const int value : addtion) writer.Int32(value);
    return writer.Data();
}

void SumSkillObj::CopyData(ByteView bytes) {
    ByteReader reader{bytes};
    // Everything is read into locals first, so a throw halfway leaves the old record whole. No
    // event is raised for the new state.
    const int id = reader.Int32();
    const uint8_t state = reader.UInt8();
    const float cast = WorldLimits::ReadAmount(reader), duration = WorldLimits::ReadAmount(reader),
                coolDown = WorldLimits::ReadAmount(reader);
    std::vector<int> values(reader.Count(reader.Int32(), sizeof(int32_t)));
    for (int& value : values) value = reader.Int32();

    std::tie(skillID, mState, mSC, mDur, mCD) = std::tie(id, state, cast, duration, coolDown);
    addtion = std::move(values);
}

}  // namespace SummonerSkill::InGame

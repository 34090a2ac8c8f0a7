/*
 * Counts match events as they are raised, and on each look measures how long bots stay in one
 * place and folds the match state into a running hash. The constructor fixes the list of
 * characters and subscribes to their events, so the counters fill without polling. The periodic
 * look adds what no event here reports: hiding, stalls and the checksum. Everything lands in one
 * findings record, which can be read at any time.
 */
#include "soak/MatchWatcher.h"

#include <bit>

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "offline/bots/G_AI_CharactorCtrl.h"

namespace {

constexpr float RestingRadius = 1.5f;  // Shuffling about within this is standing still.
constexpr int StepsPerHash = 15;

// Any other bot has somewhere to go, whether its brain knows where or not.
bool HasReasonToStand(const CharacterCtrl& bot, const G_AI_CharactorCtrl& brain) {
    if (!bot.IsChicken()) return false;  // His swings and stuns are over in seconds.
    const bool isHeld = bot.HP() <= 0 || bot.cIsOut || bot.beHitByDog || bot.otherCureMe;
    const bool isWorking = bot.cIsOpen || bot.isSuperOpen || bot.cIsDesRepair || bot.isHelp || bot.isCuring;
    return isHeld || isWorking || brain.IsHiding();
}

}  // namespace

MatchWatcher::MatchWatcher(Ref<G_LevelControl> level) : level(level) {
    seats.push_back({level->ownerCtrl});
    for (const Ref<CharacterCtrl> other : level->otherCtrl) seats.push_back({other});
    for (const Seat& seat : seats) seat.character->OnMyHelpOK.Add(this, [this] { ++findings.rescues; });

    G_LevelEvent& events = *level->levelEvent;
    events.OnAbsDestroy.Add(this, [this](int) { ++findings.brokenObstacles; });
    events.OnGearEvent.Add(this, [this](int, LevelEventType) { ++findings.openedGears; });
    events.OnCkEvent.Add(this, [this](Ref<CharacterCtrl> chicken, LevelEventType type) {
        findings.escapes += type == LevelEventType::goOut;
        findings.deaths += type == LevelEventType::dead;
        // A blow that downs counts as a hit too: one beHit followed by one zero gives two hits and
        // one down.
        findings.hits += type == LevelEventType::beHit || type == LevelEventType::zero;
        findings.downs += type == LevelEventType::zero;
        findings.hooks += type == LevelEventType::hook;
        if (chicken != this->level->ownerCtrl) return;
        // A negative time means not yet happened, so later events of the same kind leave the first
        // time alone.
        const auto first = [](float& at) {
            if (at < 0) at = Time::SinceSceneLoad();
        };
        if (type == LevelEventType::beHit || type == LevelEventType::zero) first(findings.playerHitAt);
        if (type == LevelEventType::hook) first(findings.playerHookedAt);
        if (type == LevelEventType::dead || type == LevelEventType::goOut) first(findings.playerEndAt);
    });
}

void MatchWatcher::Look() {
    for (Seat& seat : seats) {
        if (seat.character->IsAI) WatchBot(seat);
    }
    if (Time::FrameCount() % StepsPerHash == 0) HashState();
}

void MatchWatcher::WatchBot(Seat& seat) {
    const CharacterCtrl& bot = *seat.character;
    const G_AI_CharactorCtrl& brain = *bot.Require<G_AI_CharactorCtrl>();
    // Counts only the change into hiding: no, yes, yes, no, yes over five steps makes two hides.
    if (!std::exchange(seat.wasHiding, brain.IsHiding())) findings.hides += brain.IsHiding();

    const Vec3 place = bot.Position();
    // The resting place moves only on a reset, so slow drift in one direction adds up and ends the
    // stall once it passes the radius.
    if (Distance(place, seat.restingPlace) > RestingRadius || HasReasonToStand(bot, brain)) {
        seat.restingPlace = place;
        seat.stepsAtRest = 0;
    }
    // Steps are scaled by the current step length, so the figure holds only while that length is
    // constant: 120 steps of 1/60 s make 2 s.
    const float stall = static_cast<float>(++seat.stepsAtRest) * Time::DeltaTime;
    if (stall <= findings.longestStall) return;
    findings.longestStall = stall;
    // Without waypoints the report gives the bot's own place as its goal.
    const Vec3 goal = brain.Waypoints().empty() ? place : brain.Waypoints().front();
    findings.stallPlace = fmt::format("{} {} in action {} at ({:.1f}, {:.1f}) for ({:.1f}, {:.1f}) until {:.0f} s",
                                      EnumName(bot.charType), bot.NetID, brain.CurrentAction(), place.x, place.z,
                                      goal.x, goal.z, Time::SinceSceneLoad());
}

// The hash depends on order, so two runs compare only if seats, gears and obstacles are listed
// alike.
void MatchWatcher::HashState() {
    for (const Seat& seat : seats) {
        const CharacterCtrl& character = *seat.character;
        for (const float value : {character.Position().x, character.Position().z, character.HP(), character.beHongTime})
            Hash(value);
    }
    for (const auto& gear : level->list_gear) Hash(gear.hp);
    for (const auto& obstacle : level->list_obs) Hash(obstacle.hp);
}

void MatchWatcher::Hash(float value) {
    constexpr uint64_t FnvPrime = 0x100000001b3;
    // Takes the float's exact bits, so even the smallest difference changes the hash; the unsigned
    // product wraps by design.
    findings.stateHash = (findings.stateHash ^ std::bit_cast<uint32_t>(value)) * FnvPrime;
}

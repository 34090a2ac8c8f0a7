/*
 * Chooses a bot's next target position, one step at a time. In peace, each arrival leads to a new
 * errand: a random place in the current room or a doorway to the next one. While pursuers are
 * listed, the bot evades, and HidePlace looks for an obstacle or a doorway corner between it and
 * the nearest of them. The class moves nothing itself: it publishes TargetPos and Dis2Tar and
 * waits for bArrive.
 */
#include "match/roomareas/AI_MovementCtrl.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"
#include "match/characters/CharacterCtrl.h"

namespace {

constexpr int MostRedraws = 10;
constexpr float PursuerRange = 35;
constexpr float NearestCover = 3;  // To the pursuer.
constexpr float CoverProbeStart = 6, CoverProbeLength = 10, CoverGap = 3;

// The far side of an obstacle is found by a ray that comes back at it.
std::optional<Vec3> BehindCover(Vec3 cover, Vec3 threat) {
    // The ray starts 6 past the cover and returns towards the threat. If the cover lies 20 from
    // the threat and its far face at 21, the ray starts at 26 and the place is at 24.
    const Vec3 away = Normalized(cover - threat);
    const auto hit =
        Physics::Raycast(cover + away * CoverProbeStart, -away, CoverProbeLength, LayerBit(MatchLayer::Obstacle));
    return hit ? std::optional{hit->point + away * CoverGap} : std::nullopt;
}

}  // namespace

DEFINE_COMPONENT(AI_MovementCtrl)

void AI_MovementCtrl::OnCreate() {
    // Makes the first Dis2Tar zero until an errand sets a target.
    TargetPos = object->Position();
    RelateMC = Require<CharacterCtrl>();
}

void AI_MovementCtrl::OnStep() {
    if (!RelateMC->IsAI) return;
    // Must run before ChooseErrand, which picks from CurrentRoom and avoids LastDoorWay.
    if (ActionCode == Action::roam && bArrive && NextRoom) {
        CurrentRoom = NextRoom;
        LastDoorWay = NextDoorWay;
    }
    if (ActionCode != Action::evade) {
        if (bArrive) ChooseErrand();
    } else if (TargetObj.empty()) {
        // The next errand is picked in a later step, once the bot has arrived.
        ActionCode = Action::search;
    } else if (const Ref<CharacterCtrl> pursuer = NearestPursuer(); bArrive) {
        TargetPos = pursuer && CurrentRoom ? HidePlace(pursuer->Position()) : object->Position();
    }
    // A first sighting only switches to evade here, and the hiding place follows in the next step.
    // Setting bArrive makes it be chosen anew in each step, as the pursuer moves.
    if (!TargetObj.empty()) {
        ActionCode = Action::evade;
        bArrive = true;
    }
    Dis2Tar = TargetPos - object->Position();
}

void AI_MovementCtrl::ChooseErrand() {
    // About half of the arrivals switch between roaming and searching; the others repeat the last
    // kind of errand.
    if (Random::Range(0, 100) < 50) ActionCode = ActionCode == Action::roam ? Action::search : Action::roam;
    if (!CurrentRoom) return;
    if (ActionCode == Action::roam) return HeadForExit();
    TargetPos = CurrentRoom->GetRandomPosInRoom();
}

void AI_MovementCtrl::HeadForExit() {
    const auto& doorways = CurrentRoom->RelateDoorWays;
    if (doorways.empty()) return;
    // Starting from LastDoorWay makes the loop draw at least once, even when there is none yet.
    // The limit ends it in a room with a single doorway, and the bot then goes back the way it
    // came.
    Ref<AI_MapDoorWay> doorway = LastDoorWay;
    for (int draw = 0; draw <= MostRedraws && doorway == LastDoorWay; ++draw)
        doorway = doorways[Random::Range(0, Count(doorways))];

    const auto beyond =
        std::ranges::find_if(doorway->RelateRooms, [this](const auto& room) { return room != CurrentRoom; });
    // A doorway that leads nowhere else leaves the target and the next room as they were.
    if (beyond == doorway->RelateRooms.end()) return;
    NextRoom = *beyond;
    NextDoorWay = doorway;
    TargetPos = doorway->object->Position();
}

// Also forgets those who are gone or far away.
Ref<CharacterCtrl> AI_MovementCtrl::NearestPursuer() {
    const Vec3 here = object->Position();
    std::erase_if(TargetObj, [here](Ref<CharacterCtrl> other) {
        return !other || Distance(other->Position(), here) > PursuerRange;
    });
    return NearestMarker(TargetObj, here, [](Vec3) { return true; });
}

Vec3 AI_MovementCtrl::HidePlace(Vec3 threat) {
    const Vec3 here = object->Position();
    // A place counts only if the bot is nearer to it than the pursuer is, so it should get there
    // first.
    const auto isOnMySide = [&](Vec3 place) { return Distance(place, here) < Distance(place, threat); };
    const auto cover = NearestMarker(CurrentRoom->RelateRoomStuff, here, [&](Vec3 place) {
        return isOnMySide(place) && Distance(place, threat) > NearestCover;
    });
    Ref<AI_MapDoorWay> doorway = NearestMarker(CurrentRoom->RelateDoorWays, here, isOnMySide);
    // The obstacle is used when it is nearer than the doorway; if no far side is found, the bot
    // stays where it is.
    if (cover &&
        (!doorway || Distance(cover->object->Position(), here) < Distance(doorway->object->Position(), here))) {
        return BehindCover(cover->object->Position(), threat).value_or(here);
    }

    if (CurrentRoom->RelateDoorWays.empty()) return here;
    // With no doorway on the bot's side, the room's first one is tried all the same.
    if (!doorway) doorway = CurrentRoom->RelateDoorWays.front();
    for (const Ref<AI_EdgeObj> corner : doorway->corner) {
        // A wall between the pursuer and the corner means that the corner is out of sight.
        if (!Physics::Linecast(threat, corner->object->Position(), LayerBit(MatchLayer::Wall))) continue;
        // The bot counts as being in the corner's room from this moment, before it gets there.
        CurrentRoom = corner->CurrentRoom;
        LastDoorWay = doorway;
        return corner->object->Position();
    }
    return here;
}

// Keeping track of the bot's node and room. It changes rooms only through a gate: a doorway or a trail.
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneObs.h"

namespace {
constexpr float LostDistance = 35;  // From its node.
}

void G_AI_CharactorCtrl::LocateCurrentPositionState() {
    // The flag flips on each call, so the work is done on every second one.
    if (!std::exchange(locatesNext, !locatesNext)) return;
    if (!CurrentPathNode) return CheckAllDoorWayAndTrail();

    // While it is in a gate, the neighbouring nodes are not tried; the side is settled only when
    // it leaves the gate's radius.
    if (const Spot gate = CurrentDoorWay ? CurrentDoorWay : CurrentTrail) {
        if (DistanceTo(gate->Pos) > gate->Radius) LeaveGate(*gate);
    } else if (!CheckCurrentDoorWay() && !CheckCurrentTrail()) {
        CheckCurrentNodes();
    }
    if (DistanceTo(CurrentPathNode->Pos) > LostDistance) CheckAllDoorWayAndTrail();
}

void G_AI_CharactorCtrl::LeaveGate(const AICtrlData::TrailInfoStruct& gate) {
    const auto& nodes = Map().Paths;
    const std::vector<int>& links = gate.RelatePathIdx;
    auto next = std::ranges::find_if(links, [&](int node) { return IsInside(nodes[node]->Pos, nodes[node]->Radius); });
    if (next == links.end()) {
        // Between the nodes: take the side of the gate that it came out on.
        next = std::ranges::find_if(links, [&](int node) { return nodes[node]->RoomID != nodes[links[0]]->RoomID; });
        // With no second room, or no links at all, the gate stays set and the choice is tried
        // again later. The searches read links[0] only when there are links.
        if (next == links.end()) return;
        const auto agreement = [&](int node) {
            return Dot(Normalized(nodes[node]->Pos - gate.Pos), CurrentPos - gate.Pos);
        };
        // With the gate at 0, the first node at +5, the other at -5 and the bot at +2, the scores
        // are 2 and -2, so the first wins; a tie goes to it as well.
        if (agreement(links[0]) >= agreement(*next)) next = links.begin();
    }
    SetNode(*next);
    CurrentDoorWay = CurrentTrail = nullptr;
}

// Serves a bot with no node or one too far from it, so it searches the doorways of the whole map
// and not just those of CurrentRoom.
void G_AI_CharactorCtrl::CheckAllDoorWayAndTrail() {
    for (const auto& doorway : Map().DoorWays) {
        if (!IsInside(doorway->Pos, doorway->Radius) || doorway->RelatePathIdx.empty()) continue;
        CurrentDoorWay = doorway;
        return SetNode(doorway->RelatePathIdx[0]);
    }
    CheckCurrentTrail();
}

bool G_AI_CharactorCtrl::CheckCurrentDoorWay() {
    for (const int index : CurrentRoom->RelateDoorWayIdx) {
        const auto& doorway = Map().DoorWays.at(index);
        if (!IsInside(doorway->Pos, doorway->Radius)) continue;
        CurrentDoorWay = doorway;
        return true;
    }
    return false;
}

bool G_AI_CharactorCtrl::CheckCurrentTrail() {
    for (const Spot& trail : Map().Trails) {
        if (!IsInside(trail->Pos, trail->Radius) || trail->RelatePathIdx.empty()) continue;
        // Set first, because StandingTrailObstacle below reads it.
        CurrentTrail = trail;
        SetNode(trail->RelatePathIdx[0]);
        if (const auto obstacle = StandingTrailObstacle(); obstacle && IsZarn) InsertTarPos(*obstacle);
        return true;
    }
    return false;
}

void G_AI_CharactorCtrl::CheckCurrentNodes() {
    for (const int index : CurrentPathNode->RelatePathIdx) {
        // It must return after SetNode, which replaces the CurrentPathNode whose links the loop is
        // walking.
        if (IsInside(Map().Paths.at(index)->Pos, Map().Paths.at(index)->Radius)) return SetNode(index);
    }
}

// The room is looked up from the node, so the two agree after each change.
void G_AI_CharactorCtrl::SetNode(int index) {
    CurrentPathNode = Map().Paths.at(index);
    CurrentRoom = Map().Rooms.at(CurrentPathNode->RoomID);
}

std::optional<Vec3> G_AI_CharactorCtrl::StandingTrailObstacle() const {
    if (!CurrentTrail || !HasIndex(pLvMgr->list_obs, CurrentTrail->ID)) return std::nullopt;
    const auto& slot = pLvMgr->list_obs[CurrentTrail->ID];
    return slot.hp > 0 ? std::optional{slot.obs->object->Position()} : std::nullopt;
}

// What the bots ask of their map.

#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"

namespace AICtrlData {
namespace {

// How far from the threat's direction a way out must lie, in radians.
constexpr float DoorWayAngle = 1.571f, TrailAngle = 1.134f;
// Makes a gear with one bot on its way look 50 metres farther: at equal work left, a gear 10
// metres off with one bot costs 60 and loses to a free one at 55.
constexpr float DistancePerBotSent = 50;
// Adding and removing use the same radius, so a removal finds its mark even when the position
// given differs a little from the one that set it.
constexpr float AreaRadius = 7.5f;
// At this distance or nearer a chicken is passed over, which also keeps a chicken that asks, and
// stands in the list itself, from being given itself.
constexpr float TooCloseToChoose = 2.5f;
constexpr float SafeBoxDistance = 20;
// Ends the search of GetRandomPathNode on a map where the draws keep hitting dead ends.
constexpr int MostDraws = 100;

// The order that this gives is part of the bots' behaviour: their comparison of gears is no strict ordering.
template <class List, class Predicate>
void ExchangeSort(List& list, Predicate belongsLater) {
    // std::sort requires a strict weak ordering and may run out of bounds without one; these loops
    // stay inside the list whatever the predicate answers. Only the shared pointers move, not the
    // records.
    for (size_t i = 0; i < list.size(); ++i) {
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (belongsLater(*list[i], *list[j])) std::swap(list[i], list[j]);
        }
    }
}

template <class List>
void SortByDistance(List& list, Vec3 from) {
    // Nearest first: distances 9, 4, 6 become 4, 9, 6 after the first pass and 4, 6, 9 after the
    // second.
    ExchangeSort(list, [from](const auto& a, const auto& b) { return Distance(a.Pos, from) > Distance(b.Pos, from); });
}

// The linked record with the highest score; the first wins a tie. A record without a score is left out.
template <class Record, class Score>
const Record* Best(const WaypointGraph::List<Record>& records, const std::vector<int>& links, Score scoreOf) {
    const Record* best = nullptr;
    float bestScore = 0;
    for (const int link : links) {
        const std::optional<float> score = scoreOf(*records[link]);
        // The first scored record is taken whatever its score, because scores may be negative:
        // with -12 and then -5, comparing against the initial 0 would refuse both.
        if (!score || (best && *score <= bestScore)) continue;
        best = records[link].get();
        bestScore = *score;
    }
    return best;
}

Vec3 Scattered(Vec3 point) {
    // Shifts the point by at most a metre on the ground and keeps its height, so bots sent to one
    // place do not all aim at the same spot.
    const Vec2 offset = Random::InsideUnitCircle();
    return point + Vec3{offset.x, 0, offset.y};
}

auto AreaAt(WaypointGraph::List<MarkArea_s>& areas, Vec3 position) {
    return std::ranges::find_if(areas,
                                [position](const auto& area) { return Distance(area->Pos, position) < AreaRadius; });
}

void AddArea(WaypointGraph::List<MarkArea_s>& areas, Vec3 position) {
    // A mark already near stays as it is, with its nAction; a second one would split the count of
    // bots that act on it.
    if (AreaAt(areas, position) == areas.end()) areas.push_back(std::make_shared<MarkArea_s>(MarkArea_s{position}));
}

void RemoveArea(WaypointGraph::List<MarkArea_s>& areas, Vec3 position) {
    if (const auto area = AreaAt(areas, position); area != areas.end()) areas.erase(area);
}

bool SortIfChanged(WaypointGraph::List<MarkArea_s>& areas, int& lastCount, Vec3 position) {
    // The new count is stored before the test for an empty list, so a list that goes from one mark
    // to none and back to one counts as changed again. Only the number is compared, not the
    // positions.
    if (std::exchange(lastCount, Count(areas)) == Count(areas) || areas.empty()) return false;
    SortByDistance(areas, position);
    return true;
}

}  // namespace

// Tries a way out that leads away from the threat, then a doorway far from it, then a random node.
// The route holds at least one point on return, even when the answer is false.
bool G_AI_MapDate::GetEscapePath(const PathInfoStruct* currentNode, Vec3 position, Vec3 threat, Route& route) {
    route.clear();
    // A blind guess is never the dead end behind an exit: while the gate is shut that lies out of reach, and the bot
    // would stand at the gate until it counted itself stuck.
    const auto guess = [&](const TrailInfoStruct* doorway) {
        route.push_back(doorway ? doorway->Pos : Paths.empty() ? position : GetRandomPathNode());
        return false;
    };
    // A bot can hold a node from a graph that has since been replaced, so its room number is
    // checked against the present rooms.
    if (!currentNode || !HasIndex(Rooms, currentNode->RoomID)) return guess(nullptr);

    const RoomInfoStruct& room = *Rooms[currentNode->RoomID];
    const auto nearestAway = [&](float minAngle) {
        return [=](const TrailInfoStruct& way) -> std::optional<float> {
            // Rounding can carry the product of two unit vectors just past 1, where acos gives
            // NaN; the clamp prevents that.
            const float angle =
                std::acos(Clamp(Dot(Normalized(way.Pos - position), Normalized(threat - position)), -1, 1));
            // With the threat due east, a way due north lies at about 1.5708: too little for a
            // doorway, enough for a trail. A way with the threat inside its radius is refused at
            // any angle.
            if (angle <= minAngle || Distance(way.Pos, threat) <= way.Radius) return std::nullopt;
            // Best keeps the highest score, so the distance is negated to make the nearest way
            // win.
            return -Distance(way.Pos, position);
        };
    };
    const DoorWayInfoStruct* doorway = Best(DoorWays, room.RelateDoorWayIdx, nearestAway(DoorWayAngle));
    const TrailInfoStruct* trail = Best(Trails, room.RelateTrailIdx, nearestAway(TrailAngle));
    // Here the score is the distance from the threat, so the farthest doorway wins, whatever its
    // direction. A room without doorways gives null, and the guess falls back to a random node.
    if (!doorway && !trail)
        return guess(Best(DoorWays, room.RelateDoorWayIdx, [&](const auto& way) { return Distance(way.Pos, threat); }));

    const bool takesDoorway = doorway && (!trail || Distance(doorway->Pos, position) < Distance(trail->Pos, position));
    route.push_back(takesDoorway ? Scattered(doorway->Pos) : trail->Pos);
    LeadThroughNextRoom(takesDoorway ? *doorway : *trail, currentNode->RoomID, doorway, threat, route);
    // A first point 5 metres from the threat and 8 from the bot is dropped, and the bot heads
    // straight for the next. A lone point stays, since the route must not end up empty.
    if (route.size() > 1 && Distance(route[0], threat) < Distance(route[0], position)) route.erase(route.begin());
    return true;
}

// Adds up to two points: a node on the far side of the gate, then a way out of the room that node
// lies in.
void G_AI_MapDate::LeadThroughNextRoom(const TrailInfoStruct& gate, int fromRoom, const DoorWayInfoStruct* doorBehind,
                                       Vec3 threat, Route& route) {
    const auto beyond =
        std::ranges::find_if(gate.RelatePathIdx, [&](int node) { return Paths[node]->RoomID != fromRoom; });
    // A gate whose nodes all lie in the room being left leads nowhere known, so the route stops at
    // the gate.
    if (beyond == gate.RelatePathIdx.end()) return;
    route.push_back(Scattered(Paths[*beyond]->Pos));

    const RoomInfoStruct& room = *Rooms[Paths[*beyond]->RoomID];
    const auto anyOf = [this](const auto& ways, const std::vector<int>& links) -> const TrailInfoStruct* {
        // The draw picks a position in the links, and the link found there is the position in the
        // list of ways.
        return links.empty() ? nullptr : ways[links[mRandom.Next(0, Count(links))]].get();
    };
    const TrailInfoStruct* wayOut = nullptr;
    if (room.RelateDoorWayIdx.size() > 1) {
        wayOut = Best(DoorWays, room.RelateDoorWayIdx, [&](const DoorWayInfoStruct& way) {
            // The doorway just used is recognised by its address, which works because Best hands
            // over the listed records themselves. If every link names that doorway, Best gives
            // null and no third point is added.
            return &way == doorBehind ? std::nullopt : std::optional{Distance(way.Pos, threat)};
        });
    } else {
        // With one doorway or none there is no other to choose, so a bot that has a doorway behind
        // it takes a random trail if the room has one.
        wayOut = doorBehind ? anyOf(Trails, room.RelateTrailIdx) : anyOf(DoorWays, room.RelateDoorWayIdx);
    }
    if (wayOut) route.push_back(Scattered(wayOut->Pos));
}

// Never the dead end behind an exit, unless nothing else turns up.
Vec3 G_AI_MapDate::GetRandomPathNode() {
    Vec3 place;
    for (int draw = 0; draw < MostDraws && !Paths.empty(); ++draw) {
        const PathInfoStruct& node = *Paths[mRandom.Next(0, Count(Paths))];
        place = node.Pos;
        // A dead end has one exit and no linked nodes. The place is stored before this test, so
        // the last draw still stands when all of them were dead ends.
        if (node.RelateExitIdx.size() != 1 || !node.RelatePathIdx.empty()) break;
    }
    return place;
}

Vec3 G_AI_MapDate::GetRandomPathNode_byRoom(int room, Vec3 fallback) {
    if (!HasIndex(Rooms, room) || Rooms[room]->RelatePathIdx.empty()) return fallback;
    const std::vector<int>& nodes = Rooms[room]->RelatePathIdx;
    // Two lookups: with room nodes 4, 9 and 12, a draw of 1 gives Paths[9].
    return Paths[nodes[mRandom.Next(0, Count(nodes))]]->Pos;
}

float G_AI_MapDate::GearValue(const TrailInfoStruct& spot) const {
    // The ID must have been linked to the driver's list. Without a driver or such a gear the
    // answer is 0, which the other queries read as open.
    return mLevelCtrl && HasIndex(mLevelCtrl->list_gear, spot.ID) ? mLevelCtrl->list_gear[spot.ID].hp : 0;
}

// Near is good, and so is little work left; each bot already sent counts against it.
G_AI_MapDate::Spot G_AI_MapDate::GetGeneratorPos_OnNavSys(Vec3 position, Route& route,
                                                          const std::function<float(const TrailInfoStruct&)>& penalty) {
    route.clear();
    const auto cost = [&](const TrailInfoStruct& spot) {
        // The lower bound of 0 keeps a negative count of bots from making a gear look nearer.
        return Distance(position, spot.Pos) + std::max(0.0f, DistancePerBotSent * spot.nActive) +
               (penalty ? penalty(spot) : 0);
    };
    ExchangeSort(Generators, [&](const TrailInfoStruct& a, const TrailInfoStruct& b) {
        const float moreWork = GearValue(a) - GearValue(b);
        // One point of hp weighs as much as one metre: a gear at cost 30 with 20 hp more to go
        // falls behind one at cost 45, since 30 is more than 45 - 20.
        return moreWork > 0 ? cost(a) > cost(b) - moreWork : cost(a) + moreWork > cost(b);
    });
    // Tests the mark that CheckAllGenerator sets, not the gear's present hp.
    const auto chosen = std::ranges::find(Generators, false, &TrailInfoStruct::bActive);
    if (chosen == Generators.end()) return nullptr;
    route.push_back((*chosen)->Pos);
    // Raises the cost for the next bot that asks. Nothing in this class lowers it again; newly
    // loaded records start from 0.
    ++(*chosen)->nActive;
    return *chosen;
}

int G_AI_MapDate::GetGenerator_Zarn(float distance, Vec3 position) const {
    const auto near =
        std::ranges::find_if(Generators, [&](const Spot& spot) { return Distance(spot->Pos, position) <= distance; });
    // The ID is the index in the driver's list; the position in Generators would change with every
    // sort.
    return near == Generators.end() ? -1 : (*near)->ID;
}

std::optional<Vec3> G_AI_MapDate::GetRandomGeneratorPos(Vec3 position, float minDistance, bool includeOpened) {
    const int first = mRandom.Next(0, Count(Generators));
    for (int step = 0; step < Count(Generators); ++step) {
        // Starts at a random gear and goes once round: with five gears and a first of 3, the order
        // is 3, 4, 0, 1, 2.
        const TrailInfoStruct& spot = *Generators[(first + step) % Count(Generators)];
        if ((includeOpened || GearValue(spot) > 0) && Distance(spot.Pos, position) >= minDistance) return spot.Pos;
    }
    return std::nullopt;
}

bool G_AI_MapDate::CheckAllGenerator() {
    int known = 0;
    for (const Spot& spot : Generators) {
        // Counting must come before marking, or a gear that has just opened would count in this
        // same call.
        known += spot->bActive;
        spot->bActive = spot->bActive || GearValue(*spot) <= 0;
    }
    return known >= GetOpenGenNum();
}

int G_AI_MapDate::GetOpenGenNum() const {
    // Seven gears need 5 open, since 21 / 4 is cut to 5. The minimum of 1 keeps a map without
    // gears from reporting that enough are open.
    return std::max(1, Count(Generators) * 3 / 4);
}

G_AI_MapDate::Spot G_AI_MapDate::GetExitPos_OnNavSys(Vec3 position, Route& route, std::optional<Vec3> enemy) {
    // Needed with an enemy too: it empties the route and sorts the exits, so the first match below
    // is the nearest.
    Spot chosen = GetExitPos_OnNavSys_Closest(position, route);
    if (enemy) {
        const auto safe = std::ranges::find_if(
            Exits, [&](const Spot& exit) { return Distance(exit->Pos, position) < Distance(exit->Pos, *enemy); });
        chosen = safe == Exits.end() ? nullptr : *safe;
    } else if (chosen && Time::FrameCount() % 2 == 1) {
        // The list is sorted, so the last exit is the farthest. Bots that ask on odd frames go
        // there, which spreads them over the exits.
        chosen = Exits.back();
    }
    if (chosen) route.push_back(chosen->Pos);
    return chosen;
}

G_AI_MapDate::Spot G_AI_MapDate::GetExitPos_OnNavSys_Closest(Vec3 position, Route& route) {
    // The route is left empty here; GetExitPos_OnNavSys adds the point once it has settled on an
    // exit.
    route.clear();
    SortByDistance(Exits, position);
    return Exits.empty() ? nullptr : Exits.front();
}

void G_AI_MapDate::AddWarningArea(Vec3 position) {
    AddArea(mWarningArea, position);
}

void G_AI_MapDate::RemoveWarningArea(Vec3 position) {
    RemoveArea(mWarningArea, position);
}

void G_AI_MapDate::AddSaveMemberArea(Vec3 position) {
    AddArea(mSaveMemberArea, position);
}

void G_AI_MapDate::RemoveSaveMemberArea(Vec3 position) {
    RemoveArea(mSaveMemberArea, position);
}

bool G_AI_MapDate::CheckWarningArea(Vec3 position) {
    return SortIfChanged(mWarningArea, nLastWANum, position);
}

bool G_AI_MapDate::CheckSaveMemberArea(Vec3 position) {
    return !mSaveMemberArea.empty() && SortIfChanged(mSaveMemberArea, nLastSMANum, position);
}

Ref<CharacterCtrl> G_AI_MapDate::GetClosetChicken(Vec3 position, bool includeBoxed) const {
    Ref<CharacterCtrl> nearest;
    float best = INFINITY;
    for (const Ref<CharacterCtrl> chicken : mChicken) {
        if (!chicken || chicken->HP() <= 0 || chicken->cIsOut || (chicken->childBox && !includeBoxed)) continue;
        const float distance = Distance(chicken->Position(), position);
        if (distance <= TooCloseToChoose || distance >= best) continue;
        nearest = chicken;
        best = distance;
    }
    return nearest;
}

std::optional<Vec3> G_AI_MapDate::GetClosetBox(Vec3 position, Vec3 threat, float maxDistance) const {
    if (!mLevelCtrl) return std::nullopt;
    for (const Ref<G_SceneBox> box : mLevelCtrl->list_box) {
        if (!box) continue;
        const Vec3 place = box->object->Position();
        // Both limits are strict: a box exactly 20 metres from the threat does not qualify.
        if (Distance(place, position) < maxDistance && Distance(place, threat) > SafeBoxDistance) return place;
    }
    return std::nullopt;
}

Ref<G_SceneAsh> G_AI_MapDate::GetClosetAsh(Vec3 position, float maxDistance) const {
    if (!mLevelCtrl) return {};
    for (const Ref<G_SceneAsh> ash : mLevelCtrl->list_ash) {
        // Only an ash still in its waiting state is offered.
        if (ash->state == G_SceneAsh::State::wait && Distance(ash->object->Position(), position) < maxDistance)
            return ash;
    }
    return {};
}

}  // namespace AICtrlData

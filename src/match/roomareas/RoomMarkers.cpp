/*
 * Holds the behaviour of the markers placed in a scene: value areas, edge points, doorways,
 * obstacles and rooms. On creation or in their first frame, areas and edges enter the shared map
 * data, while obstacles join their room through Init. Rooms answer whether a point sees them and
 * hand out random places, both with the help of their path points.
 */
#include "match/roomareas/RoomMarkers.h"

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"
#include "match/roomareas/AI_MapData.h"
#include "match/roomareas/AI_RoomsAreaMgr.h"

namespace {

constexpr float AreaRefreshInterval = 0.02f;
constexpr float FarthestPathPoint = 30;
constexpr int MostTrials = 100;

bool IsClear(Vec3 from, Vec3 to) {
    return !Physics::Linecast(from, to, LayerBit(MatchLayer::Wall) | LayerBit(MatchLayer::Doorway));
}

}  // namespace

DEFINE_COMPONENT(AI_Territory)
DEFINE_COMPONENT(AI_AreaInfo)
DEFINE_COMPONENT(AI_EdgeObj)
DEFINE_COMPONENT(AI_MapDoorWay)
DEFINE_COMPONENT(AI_RoomStuffCtrl)
DEFINE_COMPONENT(AI_MapRoomArea)

void AI_AreaInfo::OnFirstFrame() {
    AI_MapData::GetSingleton().AddArea(this);
}

void AI_AreaInfo::OnStep() {
    // Value and members are wiped at each refresh, so whoever reports them has to do so again and
    // again. Enemies stay listed until they are gone.
    if ((UpdateCT -= Time::DeltaTime) > 0) return;
    UpdateCT = AreaRefreshInterval;
    AreaValue = 0;
    AIPlayernMemList.clear();
    std::erase(ContainEnemyList, nullptr);
}

void AI_EdgeObj::OnCreate() {
    AI_MapData::GetSingleton().AddEdgePos(object->Position());
}

void AI_EdgeObj::OnFirstFrame() {
    if (NearCanterArea) Dis2Center = NearCanterArea->object->Position() - object->Position();
}

// Rooms must be registered before this runs. The first room that holds the obstacle, itself or
// through one of its path points, gets it; an obstacle outside them all joins none.
void AI_RoomStuffCtrl::Init() {
    const auto holdsIt = [this](const auto& territory) { return territory->Contains(object->Position()); };
    for (const Ref<AI_MapRoomArea> room : AI_RoomsAreaMgr::GetInstance().Rooms) {
        if (holdsIt(room) || std::ranges::any_of(room->RelatePath, holdsIt))
            return room->RelateRoomStuff.push_back(this);
    }
}

// The room's own position counts at any distance, a path point only within 30.
bool AI_MapRoomArea::IsSeenFrom(Vec3 point) const {
    return IsClear(point, object->Position()) || std::ranges::any_of(RelatePath, [point](Ref<AI_EdgeObj> path) {
               const Vec3 place = path->object->Position();
               return Distance(point, place) <= FarthestPathPoint && IsClear(point, place);
           });
}

Vec3 AI_MapRoomArea::GetRandomPosInRoom() const {
    Vec3 place = object->Position();
    for (int trial = 0; trial < MostTrials; ++trial) {
        const AI_Territory* around = this;
        if (!RelatePath.empty()) {
            // One number more than there are paths is drawn, and it stands for the room itself:
            // with 3 paths, 0 to 2 pick a path and 3 the room.
            if (const int pick = Random::Range(0, Count(RelatePath) + 1); HasIndex(RelatePath, pick))
                around = &*RelatePath[pick];
            place = around->object->Position();
        }
        // An evenly drawn radius makes places near the middle more frequent than those at the rim.
        const float radius = Random::Range(0.0f, around->TerritoryRadius);
        const float angle = static_cast<float>(Random::Range(0, 360)) * DegToRad;
        place += Vec3{std::sin(angle), 0, std::cos(angle)} * radius;
        if (NavMesh::SamplePosition(place, 1)) return place;
    }
    // After 100 places off the nav mesh, the room's own position has to do.
    return object->Position();
}

/*
 * Wraps a navigation agent, and guards several of its calls against being off the mesh.
 * InitNavigation must run first, since the other methods use the agent without a null test.
 * SampleMesh and GetAreaMark share CheckHit and the area mask NavTerrainMark.
 */
#include "match/characters/G_NavAgentObj.h"

#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"

DEFINE_COMPONENT(G_NavAgentObj)

void G_NavAgentObj::InitNavigation() {
    navAgent = Require<NavAgent>();
    bNavigation = true;
    navAgent->Warp(Position());
    NavTerrainMark = AllAreas;
}

void G_NavAgentObj::NavigationUpdate() {
    navAgent->speed = usingSpeed;
}

void G_NavAgentObj::SetDestination(Vec3 destination) {
    if (bNavigation && navAgent->IsOnNavMesh()) navAgent->SetDestination(destination);
}

bool G_NavAgentObj::ResetPos(Vec3 position) {
    return navAgent->Warp(WithY(position, Position().y));
}

NavHit G_NavAgentObj::GetAreaMark(float distance) {
    // Off the mesh, the answer is the last stored hit, which may come from SampleMesh.
    if (navAgent->IsOnNavMesh()) CheckHit = navAgent->SamplePathPosition(NavTerrainMark, distance);
    return CheckHit;
}

float G_NavAgentObj::RemainingDistance() const {
    // Off the mesh, the large value keeps the agent from seeming to have arrived.
    return navAgent->IsOnNavMesh() ? navAgent->RemainingDistance() : 9999;
}

bool G_NavAgentObj::SampleMesh(Vec3 point, float radius) {
    const auto hit = NavMesh::SamplePosition(point, radius, NavTerrainMark);
    CheckHit = hit.value_or(NavHit{});
    return hit.has_value();
}

bool G_NavAgentObj::CheckNavigationState() {
    return SampleMesh(Position(), 0.1f);
}

void G_NavAgentObj::NavSetHitedBack() {
    // The exchange gives the former state, so a repeated call ends here while ActionState is still
    // 1.
    if (std::exchange(ActionState, 1) == 1) return;
    if (navAgent->IsOnNavMesh()) navAgent->isStopped = true;
}

int G_NavAgentObj::ChectTerrainHitState(float& groundHeight) {
    const auto ground = Physics::Raycast(Position(), -Axis::Up, 100, LayerBit(MatchLayer::Ground));
    groundHeight = ground ? ground->point.y : -9999999;
    if (!ground) return -1;
    // 0 means mesh within FallChackDis of the ground point, 1 ground without it, and -1 above no
    // ground within 100 units.
    return SampleMesh(ground->point, FallChackDis) ? 0 : 1;
}

void G_NavAgentObj::SetNavigation(bool enable, bool keepDestination) {
    bNavigation = enable;
    if (!keepDestination) navAgent->SetDestination(Position());
    if (enable) navAgent->Warp(Position());
    navAgent->isStopped = !enable;
}

void G_NavAgentObj::SetNavTerrainMark(AreaMask mark) {
    navAgent->areaMask = NavTerrainMark = mark;
}

/*
 * Tests sight with a single line cast that only sight blockers can stop.
 */
#include "match/world/camera/ViewRange.h"

#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"

bool ViewRange::InClearSight(Vec3 eye, Vec3 place) {
    return !Physics::Linecast(eye + Axis::Up, place + Axis::Up, LayerBit(MatchLayer::SightBlocker));
}

#include "match/world/map/MapBuilder.h"

#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/map/MapParts.h"

namespace {
// The camera stops this far inside the outer wall, which leaves the lanes behind the gates in view.
constexpr float CameraInset = 2;
}  // namespace

DEFINE_COMPONENT(MapBuilder)

void MapBuilder::OnExpand() {
    if (map.empty()) return;
    const MapPlan plan{map};
    BuildGround(plan, object);
    BuildScenery(plan, object);
    BuildItems(plan, object, *driver);

    const Vec2 reach = plan.description.size / 2.0f - CameraInset;
    camera->MoveMaxLeftRight = Vec2{-reach.x, reach.x} + camera->PosOffest.x;
    camera->MoveMaxTopButtom = Vec2{-reach.y, reach.y} + camera->PosOffest.z;
}

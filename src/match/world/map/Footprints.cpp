#include "match/world/map/Footprints.h"

#include "engine/nav/NavMesh.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/map/MapParts.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/places/G_CarList.h"

namespace {

void CloseUnder(const std::vector<Ref<SceneObject>>& things, const Footprints::Places& places) {
    for (const Ref<NavObstacle> place : places) {
        place->SetEnabled(std::ranges::any_of(things, [&](Ref<SceneObject> thing) {
            return Distance(thing->Position(), place->object->Position()) < 1;
        }));
    }
}

}  // namespace

DEFINE_COMPONENT(Footprints)

void Footprints::AddPlace(const Rect& footprint, Places& places) {
    places.push_back(AddChildAt(object, "Place", footprint.Center())->Add<NavObstacle>());
    places.back()->extents = InWorld(footprint.size, 2);
    places.back()->SetEnabled(false);
}

void Footprints::OnFirstFrame() {
    StartRoutine(FollowPlacement());
}

Routine Footprints::FollowPlacement() {
    CloseTakenPlaces();
    co_await Until{[this] { return driver->gearIsInit; }};
    co_await NextFrame{};  // The cars come after the gears.
    CloseTakenPlaces();
}

void Footprints::CloseTakenPlaces() {
    std::vector<Ref<SceneObject>> gears;
    for (const G_LevelControl::SceneGearInfo& slot : driver->list_gear) gears.push_back(slot.gear->object);
    CloseUnder(gears, ofGears);
    if (!driver->carParent) return;

    std::vector<Ref<SceneObject>> cars = driver->carParent->object->Children();
    std::erase_if(cars, [&](Ref<SceneObject> child) { return IndexOf(driver->carParent->list_carPos, child) >= 0; });
    CloseUnder(cars, ofCars);
}

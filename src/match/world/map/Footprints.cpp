/*
 * Switches the obstacle of each possible place on or off, depending on whether a gear or car
 * stands there. It does so in a routine, because those objects get their places at different times
 * after the start.
 */
#include "match/world/map/Footprints.h"

#include "engine/nav/NavMesh.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/map/MapParts.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/places/G_CarList.h"

namespace {

void CloseUnder(const std::vector<Ref<SceneObject>>& things, const Footprints::Places& places) {
    for (const Ref<NavObstacle> place : places) {
        // Each pass sets both on and off, so a place that a gear has left is opened again by the
        // next pass.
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
    // A new place starts open and blocks nothing until a pass finds it taken.
    places.back()->SetEnabled(false);
}

void Footprints::OnFirstFrame() {
    StartRoutine(FollowPlacement());
}

Routine Footprints::FollowPlacement() {
    // This pass goes by where the gears stand at the start; the second corrects it once the driver
    // has placed them.
    CloseUnder(Gears(), ofGears);
    co_await Until{[this] { return driver->gearIsInit; }};
    CloseUnder(Gears(), ofGears);
    if (!driver->carParent) co_return;
    co_await Until{[this] { return !Cars().empty(); }};
    CloseUnder(Cars(), ofCars);
}

std::vector<Ref<SceneObject>> Footprints::Gears() const {
    std::vector<Ref<SceneObject>> gears;
    for (const G_LevelControl::SceneGearInfo& slot : driver->list_gear) gears.push_back(slot.gear->object);
    return gears;
}

std::vector<Ref<SceneObject>> Footprints::Cars() const {
    std::vector<Ref<SceneObject>> cars = driver->carParent->object->Children();
    // The children listed in list_carPos are not cars. Were they kept, the wait for cars would end
    // on them.
    std::erase_if(cars, [&](Ref<SceneObject> child) { return IndexOf(driver->carParent->list_carPos, child) >= 0; });
    return cars;
}

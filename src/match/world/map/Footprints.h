#pragma once

#include "engine/scene/Component.h"

class G_LevelControl;
class NavObstacle;

// Gears and cars get their places after the navigation mesh is baked. Each place that one may take has an obstacle,
// and this closes those that are taken.
class Footprints : public Component {
public:
    using Places = std::vector<Ref<NavObstacle>>;

    Ref<G_LevelControl> driver;
    Places ofGears, ofCars;

    void AddPlace(const Rect& footprint, Places& places);

    COMPONENT(Footprints, Component, driver, ofGears, ofCars)

protected:
    void OnFirstFrame() override;

private:
    Routine FollowPlacement();
    std::vector<Ref<SceneObject>> Gears() const;
    std::vector<Ref<SceneObject>> Cars() const;
};

#pragma once

#include "engine/scene/Component.h"

class G_CameraCtrl;
class G_LevelControl;

// Builds a whole map below its object from a description under Maps/, and lists its items with the driver.
class MapBuilder : public Component {
public:
    std::string map;  // Named like its scene, by which the bots find their waypoints.
    Ref<G_LevelControl> driver;
    Ref<G_CameraCtrl> camera;

    COMPONENT(MapBuilder, Component, map, driver, camera)

protected:
    void OnExpand() override;
};

#pragma once

#include <array>

#include "engine/scene/Component.h"

// Where gears may stand. The driver draws from each group by the match seed.
class G_GearList : public Component {
public:
    struct GearListInfo {
        int num = 0;  // How many gears this group gets.
        std::vector<Ref<SceneObject>> point;
        FIELDS(GearListInfo, num, point)
    };

    std::vector<GearListInfo> list_gearPoint;

    // The group and index of a point less than a metre away, or {-1, -1}.
    std::array<int, 2> GetGearPoint(Vec3 position) const;

    COMPONENT(G_GearList, Component, list_gearPoint)
};

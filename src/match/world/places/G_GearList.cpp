/*
 * Finds the gear point at a position. Groups are searched from last to first, so the later group
 * wins where two have points close by.
 */
#include "match/world/places/G_GearList.h"

DEFINE_COMPONENT(G_GearList)

std::array<int, 2> G_GearList::GetGearPoint(Vec3 position) const {
    for (int group = Count(list_gearPoint) - 1; group >= 0; --group) {
        const auto& points = list_gearPoint[group].point;
        for (int index = 0; index < Count(points); ++index) {
            if (Distance(points[index]->Position(), position) < 1) return {group, index};
        }
    }
    return {-1, -1};
}

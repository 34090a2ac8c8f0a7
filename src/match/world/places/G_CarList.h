#pragma once

#include "engine/core/Random.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

// Where cars may be parked, drawn by the match seed. A place that a gear has taken stays empty.
class G_CarList : public Component {
public:
    struct GearPosCar {
        Vec2 gear;  // The group and index of a gear point.
        int carIndex = 0;
        FIELDS(GearPosCar, gear, carIndex)
    };

    Vec2i carMax{12, 22};  // The top is excluded.
    std::vector<Ref<SceneObject>> list_carPos;
    std::vector<Prefab> list_carObj;
    std::vector<GearPosCar> list_gearPosAll;

    void CheakGearPos(int group, int index);
    bool CheakInGearIndex(int carIndex) const { return IndexOf(list_gearIndex, carIndex) != -1; }
    void SetCar(SeededRandom& random);

    COMPONENT(G_CarList, Component, carMax, list_carPos, list_carObj, list_gearPosAll)

private:
    std::vector<int> list_gearIndex;
};

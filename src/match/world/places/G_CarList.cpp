/*
 * Parks a random number of cars on places that no gear has claimed. CheakGearPos must have run for
 * the gears before SetCar, which reads the indexes it collects.
 */
#include "match/world/places/G_CarList.h"

#include "match/world/places/DrawDistinct.h"

DEFINE_COMPONENT(G_CarList)

void G_CarList::CheakGearPos(int group, int index) {
    for (const GearPosCar& link : list_gearPosAll) {
        if (link.gear == Vec2{group, index}) list_gearIndex.push_back(link.carIndex);
    }
}

void G_CarList::SetCar(SeededRandom& random) {
    const int carNum = random.Next(carMax.x, carMax.y);
    for (const Ref<SceneObject> place : list_carPos) place->SetActive(false);
    std::vector<int> free = IndexesOf(list_carPos);
    std::erase_if(free, [this](int index) { return CheakInGearIndex(index); });

    // All places are drawn before the first model; another order would give other cars for the
    // same seed.
    for (const int index : DrawDistinct(random, carNum, std::move(free))) {
        const Prefab& car = list_carObj.at(random.Next(0, Count(list_carObj)));
        Instantiate(car, list_carPos[index]->Position(), list_carPos[index]->Rotation(), object);
    }
}

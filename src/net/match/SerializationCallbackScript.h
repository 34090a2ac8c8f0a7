#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

// The type of a scene item in match messages.
enum class NetItemType : uint16_t {
    Pistol_0 = 0,
    AssaultRifle_0 = 100,
    Shotgun_0 = 200,
    SubmachineGun_0 = 300,
    SniperRifle_0 = 400,
    RocketLauncher_0 = 500,
    Fist_0 = 1000,
    KillerFist_0 = 1100,
    KillerFist_1 = 1200,
    PistolBullets_0 = 2000,
    AssaultRifleBullet_0 = 2200,
    ShotgunShells_0 = 2300,
    SniperRifleBullet_0 = 2400,
    Rocket_0 = 2500,
    Armor_0 = 4000,
    Helmet = 4100,
    FirstAidKit_0 = 5000,
    Grenade = 5100,
    Dust_0 = 6000,
    Wall_0 = 6100,
};
ENUM_NAMES(NetItemType, Pistol_0, AssaultRifle_0, Shotgun_0, SubmachineGun_0, SniperRifle_0, RocketLauncher_0, Fist_0,
           KillerFist_0, KillerFist_1, PistolBullets_0, AssaultRifleBullet_0, ShotgunShells_0, SniperRifleBullet_0,
           Rocket_0, Armor_0, Helmet, FirstAidKit_0, Grenade, Dust_0, Wall_0)

// The templates of a map's scene items by type, from two lists that the scene sets: a key and a template at each
// place. Where one list is longer, its extra entries are left out.
class SerializationCallbackScript : public Component {
public:
    std::vector<NetItemType> _keys;
    std::vector<Prefab> _values;
    COMPONENT(SerializationCallbackScript, Component, _keys, _values)

    std::map<NetItemType, Prefab> ItemDictionary;

protected:
    // Throws, which makes the scene a broken one, when a key repeats.
    void OnCreate() override;
};

/*
 * Declares the equipment record, with its weapon, bullet and clothes properties, and two
 * numberings of items: EquipType within the program and NetItemType on the wire. Static methods
 * translate between the two through a fixed table and need no loaded data. GetTypeIcon is not
 * static, because it reads EquipIcon from the record.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Describe.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

// An item of equipment on the wire.
enum class NetItemType : uint16_t {
    // The numbers are written out because they are what travels: changing one would break the
    // match with a peer that uses the old one.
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
    // No local type maps to this value, nor to Rocket_0 or Helmet, so ItemNetToLocal gives handage
    // for all three.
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

// Weapons, bullets and clothes. No game mode uses them at present.
class EquipmentData {
public:
    // Each family has a band of ten numbers.
    enum class EquipType {
        fist = 0,
        handgun,
        rifle,
        subgun,
        shotgun,
        sniper,
        w_fist,
        w_fist90,
        rpg,
        // Starting each band at a multiple of ten lets GetIndex take the position as the
        // remainder: b_hole is 22, so 2. An eleventh member would run into the next band.
        b_normal = 20,
        b_shot,
        b_hole,
        b_rocket,
        b_grenage,
        armor = 30,
        handage = 40,
        grenade = 50,
        dust = 60,
        wall,
    };

    struct WeaponProp {
        int bullet = 0;
        float speed = 0, range = 0, damage = 0;
        bool isCheakStart = false;
        float cheakDelay = 0;
        bool isAuto = false;
        float fireDelay = 0;
        bool isArea = false;
        float areaAngle = 0;
        bool isDisDown = false;
        float disDown = 0;
        int holeLayerNum = 0;
        float holeDown = 0;
        FIELDS(WeaponProp, bullet, speed, range, damage, isCheakStart, cheakDelay, isAuto, fireDelay, isArea, areaAngle,
               isDisDown, disDown, holeLayerNum, holeDown)
    };

    struct WeaponInfo {
        Prefab model;
        Sprite icon;
        WeaponProp prop;
        FIELDS(WeaponInfo, model, icon, prop)
    };

    struct BulletInfo {
        Prefab model, hitEffect;
        bool isExp = false;
        float expRange = 0;
        bool moveNoCheak = false;
        bool useArc = false;
        FIELDS(BulletInfo, model, hitEffect, isExp, expRange, moveNoCheak, useArc)
    };

    struct ClothesInfo {
        int def = 0;
        FIELDS(ClothesInfo, def)
    };

    static const EquipmentData& Instance();

    // The position of a type within its band; 0 outside the bands.
    static int GetIndex(int type);
    static int GetEquipIndex(int type) { return GetIndex(type); }
    // EquipType is a scoped enum and does not convert to int by itself, hence this overload.
    static int GetEquipIndex(EquipType type) { return GetIndex(static_cast<int>(type)); }
    Sprite GetTypeIcon(EquipType localType) const;
    static std::string_view GetTypeName(EquipType localType);
    static NetItemType ItemLocalToNet(EquipType localType);
    // A value without a local type reads as a bandage.
    static EquipType ItemNetToLocal(NetItemType netType);

    std::vector<WeaponInfo> WeaponList;
    std::vector<BulletInfo> BulletList;
    Curve bulletCueve;
    std::vector<ClothesInfo> ClotherList;
    // The rows in the source file refer to these by position, from 0 to 7, so the order in the
    // data matters.
    std::vector<Sprite> EquipIcon;
    FIELDS(EquipmentData, WeaponList, BulletList, bulletCueve, ClotherList, EquipIcon)
};

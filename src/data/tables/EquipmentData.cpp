/*
 * Converts equipment types between local and wire numbers and gives their names and icons. The
 * lookups search one table, Rows, which keeps a type's facts in a single row. The icon number in a
 * row is a position in EquipIcon, which is loaded from the data file.
 */
#include "data/tables/EquipmentData.h"

#include "data/tables/Table.h"

namespace {

using EquipType = EquipmentData::EquipType;
constexpr int NoIcon = -1;

struct Row {
    EquipType local;
    int icon;
    std::string_view name;
    NetItemType net;
};

// Searched by value, so the order of the rows is free. No local or net value occurs twice, so
// converting there and back gives the same type.
constexpr Row Rows[]{
    {EquipType::fist, NoIcon, "拳套", NetItemType::Fist_0},
    {EquipType::handgun, NoIcon, "手枪", NetItemType::Pistol_0},
    {EquipType::rifle, NoIcon, "步枪", NetItemType::AssaultRifle_0},
    {EquipType::subgun, NoIcon, "冲锋枪", NetItemType::SubmachineGun_0},
    {EquipType::shotgun, NoIcon, "散弹枪", NetItemType::Shotgun_0},
    {EquipType::sniper, NoIcon, "狙击枪", NetItemType::SniperRifle_0},
    {EquipType::w_fist, NoIcon, "狼人拳套", NetItemType::KillerFist_0},
    {EquipType::w_fist90, NoIcon, "狼人重拳套", NetItemType::KillerFist_1},
    {EquipType::rpg, NoIcon, "火箭筒", NetItemType::RocketLauncher_0},
    {EquipType::b_normal, 3, "子弹", NetItemType::PistolBullets_0},
    {EquipType::b_shot, 4, "散弹", NetItemType::ShotgunShells_0},
    {EquipType::b_hole, 5, "穿甲弹", NetItemType::SniperRifleBullet_0},
    {EquipType::armor, 0, "防弹衣", NetItemType::Armor_0},
    {EquipType::handage, 1, "绷带", NetItemType::FirstAidKit_0},
    {EquipType::grenade, 6, "手雷", NetItemType::Grenade},
    {EquipType::dust, 2, "显影之尘", NetItemType::Dust_0},
    {EquipType::wall, 7, "冰墙", NetItemType::Wall_0},
};

Row RowOf(EquipType type) {
    const Row* found = std::ranges::find(Rows, type, &Row::local);
    // b_rocket and b_grenage have no row and end here, with no icon and an empty name.
    return found == std::end(Rows) ? Row{type, NoIcon, {}, NetItemType{}} : *found;
}

}  // namespace

const EquipmentData& EquipmentData::Instance() {
    return Table::CachedRecord<EquipmentData>("Data/Equipment/EquipmentData");
}

int EquipmentData::GetIndex(int type) {
    constexpr int BandWidth = 10;
    constexpr std::array Bands{0, 2, 3, 4, 5, 6};
    // 31 lies in band 3 and gives 1, while 15 lies in band 1, which is not listed, and gives 0.
    // The sign is tested first because -5 / 10 is 0 and would pass as band 0.
    return type >= 0 && IndexOf(Bands, type / BandWidth) >= 0 ? type % BandWidth : 0;
}

Sprite EquipmentData::GetTypeIcon(EquipType localType) const {
    const int icon = RowOf(localType).icon;
    // NoIcon fails the range check and so gives an empty sprite.
    return HasIndex(EquipIcon, icon) ? EquipIcon[icon] : Sprite{};
}

std::string_view EquipmentData::GetTypeName(EquipType localType) {
    return RowOf(localType).name;
}

NetItemType EquipmentData::ItemLocalToNet(EquipType localType) {
    return RowOf(localType).net;
}

EquipType EquipmentData::ItemNetToLocal(NetItemType netType) {
    const Row* found = std::ranges::find(Rows, netType, &Row::net);
    return found == std::end(Rows) ? EquipType::handage : found->local;
}

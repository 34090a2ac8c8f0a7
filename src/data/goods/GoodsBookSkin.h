#pragma once

#include "data/goods/GoodsKinds.h"
#include "engine/core/Containers.h"

namespace GoodsBook {

// The catalogue of skins and evolutions, by entry id.
class GoodsBookSkin {
public:
    static GoodsBookSkin& Instance();

    // Reads the resource "SkinBook", once. A ContentError leaves the catalogue empty.
    void LoadFormXML();
    void Reset() { *this = {}; }

    // These throw std::out_of_range for an unknown id.
    const GoodsSkin& GetBodyGoods(int id) const { return bodyDic.At(id); }
    const GoodsSkin& GetWeaponGoods(int id) const { return weaponDic.At(id); }
    const GoodsSkin& GetFootGoods(int id) const { return footDic.At(id); }
    const GoodsEvo& GetEvolation(int id) const { return evoDic.At(id); }
    // Null for a label other than "Body", "Weapon" and "Foot".
    const GoodsSkin* GetGoods(std::string_view label, int id) const;

    // Without the evolutions.
    std::string Convert2XML() const;

    OrderedMap<int, GoodsSkin> bodyDic;
    OrderedMap<int, GoodsSkin> weaponDic;
    OrderedMap<int, GoodsSkin> footDic;
    OrderedMap<int, GoodsEvo> evoDic;

private:
    bool isLoaded = false;
};

}  // namespace GoodsBook

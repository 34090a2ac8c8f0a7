#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "engine/render/Sprite.h"

// Items and power clips.
class DataItem {
public:
    struct ItemInfo {
        int id = 0;
        int name = 0;  // Indexes into the charT texts.
        int info = 0;
        Sprite icon;
        FIELDS(ItemInfo, id, name, info, icon)
    };

    struct PowerClipInfo {
        ItemInfo item;
        int id = 0;     // Also its position.
        int group = 0;  // The CharGroupType that may equip it.
        // One entry a level, from level 1.
        std::vector<int> levelUpNum, power, price;
        FIELDS(PowerClipInfo, item, id, group, levelUpNum, power, price)
    };

    struct PowerClipInfoCheak {
        bool isHave = false;
        PowerClipInfo powerClip;
    };

    static const DataItem& Instance();

    ItemInfo GetItemInfo(int itemId) const;
    const std::vector<PowerClipInfo>& GetAllPowerClip() const { return list_powerClip; }
    std::vector<PowerClipInfo> GetAllPowerClipByGroup(CharGroupType gType) const;
    std::vector<int> GetAllPowerClipIdByGroup(CharGroupType gType) const;
    // An unknown id logs an error and gives an empty record.
    PowerClipInfo GetPowerClipById(int id) const;
    PowerClipInfoCheak GetPowerClipByItemId(int itemId) const;

    std::vector<ItemInfo> list_item;
    std::vector<PowerClipInfo> list_powerClip;
    FIELDS(DataItem, list_item, list_powerClip)
};

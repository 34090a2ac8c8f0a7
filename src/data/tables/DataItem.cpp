/*
 * Finds items by position and power clips by position, group or the item they belong to. Results
 * are copies, so callers can keep or change them without touching the table.
 */
#include "data/tables/DataItem.h"

#include "data/tables/Table.h"
#include "engine/core/Log.h"

const DataItem& DataItem::Instance() {
    return Table::CachedRecord<DataItem>("AssetData/DataItem");
}

DataItem::ItemInfo DataItem::GetItemInfo(int itemId) const {
    // An empty list has no first record to fall back on. Otherwise a bad index is logged and still
    // answered with the first item, unlike GetPowerClipById, which gives an empty record.
    if (list_item.empty()) return {};
    if (!HasIndex(list_item, itemId)) Log::Error("物品列表越界！ index = {}", itemId);
    return Table::AtOrFirst(list_item, itemId);
}

std::vector<DataItem::PowerClipInfo> DataItem::GetAllPowerClipByGroup(CharGroupType gType) const {
    std::vector<PowerClipInfo> clips;
    std::ranges::copy_if(list_powerClip, std::back_inserter(clips),
                         [gType](const PowerClipInfo& clip) { return clip.group == static_cast<int>(gType); });
    return clips;
}

std::vector<int> DataItem::GetAllPowerClipIdByGroup(CharGroupType gType) const {
    std::vector<int> ids;
    for (const PowerClipInfo& clip : GetAllPowerClipByGroup(gType)) ids.push_back(clip.id);
    return ids;
}

DataItem::PowerClipInfo DataItem::GetPowerClipById(int id) const {
    if (HasIndex(list_powerClip, id)) return list_powerClip[id];
    Log::Error("PowerClip 列表: {} 索引越界!", id);
    return {};
}

DataItem::PowerClipInfoCheak DataItem::GetPowerClipByItemId(int itemId) const {
    for (const PowerClipInfo& clip : list_powerClip) {
        // Compares the id of the clip's item, not the clip's own id. The first match wins.
        if (clip.item.id == itemId) return {true, clip};
    }
    return {};
}

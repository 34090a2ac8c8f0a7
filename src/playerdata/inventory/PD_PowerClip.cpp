/*
 * Keeps a record for every power clip of the item table, starting at level 0 with none held.
 * Changes to a record go through SetPowerClip, which rebuilds it with RecordOf so that its power
 * and next costs match its level. An upgrade is worked out here when there is no client and by the
 * server otherwise.
 */
#include "playerdata/inventory/PD_PowerClip.h"

#include "backend/DBClient.h"
#include "data/tables/DataItem.h"
#include "engine/storage/Prefs.h"
#include "playerdata/Manager.h"
#include "playerdata/StoredText.h"
#include "services/Analytics_Zarn.h"

namespace PlayerData {

namespace {

// levelMax is the number of upgrade costs. With 3 costs, level 0 has no power and pays entry 0,
// level 2 has power entry 1 and pays entry 2, and level 3 has power entry 2 and costs of -1. The
// clamp has to come before these lookups, as at() throws outside the table.
PD_PowerClip::PowerClipInfo RecordOf(const DataItem::PowerClipInfo& row, int level, int count) {
    const int levelMax = Count(row.levelUpNum);
    level = std::clamp(level, 0, levelMax);
    return {.itemId = row.item.id,
            .level = level,
            .levelMax = levelMax,
            .number = std::max(count, 0),
            .id = row.id,
            .gType = static_cast<CharGroupType>(row.group),
            .levelPower = level > 0 ? row.power.at(level - 1) : 0,
            .levelUpNum = level < levelMax ? row.levelUpNum.at(level) : -1,
            .levelUpPrice = level < levelMax ? row.price.at(level) : -1};
}

}  // namespace

DEFINE_COMPONENT(PD_PowerClip)

void PD_PowerClip::OnInit() {
    list_powerClip.clear();
    for (const auto& row : DataItem::Instance().GetAllPowerClip()) list_powerClip.push_back(RecordOf(row, 0, 0));
}

void PD_PowerClip::Net_UpPowerClip(int id, Callback<bool> done) {
    const auto found = std::ranges::find(list_powerClip, id, &PowerClipInfo::id);
    if (found == list_powerClip.end() || found->level >= found->levelMax) return done(false);
    // A copy, because SetPowerClip overwrites the element that the iterator points to.
    const PowerClipInfo clip = *found;

    if (!client) {
        // Both prices are checked before either is taken, so a refusal changes nothing. With 12
        // clips and a price of 10, 2 remain.
        if (clip.number < clip.levelUpNum || pManager->GetCoin() < clip.levelUpPrice) return done(false);
        pManager->SetCoinAdd(-clip.levelUpPrice, true);
        SetPowerClip(clip.itemId, clip.level + 1, clip.number - clip.levelUpNum, true);
        return done(true);
    }
    const auto take = [this, itemId = clip.itemId, done](int32_t level, int32_t count, int32_t coins) {
        // A successful upgrade reaches at least level 1, so a lower level means refusal. The count
        // and coins are the new totals, hence SetCoin here and SetCoinAdd on the local path.
        if (level < 1) return done(false);
        SetPowerClip(itemId, level, count, true);
        pManager->SetCoin(coins, true);
        Analytics_Zarn::Instance().Analytics_OnItemLevelUp(itemId, level);
        done(true);
    };
    Request(&DBClient::ItemUpgrade, take, clip.itemId);
}

void PD_PowerClip::SetPowerClip(int itemId, int level, int num, bool beSave) {
    const auto clip = std::ranges::find(list_powerClip, itemId, &PowerClipInfo::itemId);
    // The list is searched by item id but the table row is fetched by the clip's own id; the two
    // numbers are not interchangeable.
    if (clip != list_powerClip.end()) *clip = RecordOf(DataItem::Instance().GetPowerClipById(clip->id), level, num);
    if (beSave) SaveLocal();
}

void PD_PowerClip::SetPowerClipNum(int itemId, int num) {
    // Keeps the current level. For an unknown item the lookup gives zeros and SetPowerClip then
    // finds nothing to change.
    SetPowerClip(itemId, GetPowerClipInfo(itemId).level, num, true);
}

void PD_PowerClip::SetPowerClipAdd(int itemId, int addNum) {
    SetPowerClipNum(itemId, Limited(int64_t{GetPowerClipInfo(itemId).number} + addNum));
}

std::vector<PD_PowerClip::PowerClipInfo> PD_PowerClip::GetAllPowerClipByGroup(CharGroupType gType) const {
    std::vector<PowerClipInfo> clips = list_powerClip;
    std::erase_if(clips, [gType](const PowerClipInfo& clip) { return clip.gType != gType; });
    return clips;
}

PD_PowerClip::PowerClipInfo PD_PowerClip::GetPowerClipInfo(int itemId) const {
    const auto clip = std::ranges::find(list_powerClip, itemId, &PowerClipInfo::itemId);
    return clip == list_powerClip.end() ? PowerClipInfo{} : *clip;
}

void PD_PowerClip::LoadLocal() {
    // Clips without a stored row keep their current record, and a stored level above the table's
    // top is lowered to it by RecordOf.
    for (const auto& row : StoredText::Rows(POWERCLIP, '|', ',', 3)) SetPowerClip(row[0], row[1], row[2], false);
}

void PD_PowerClip::SaveLocal() const {
    Prefs::SetString(POWERCLIP, StoredText::JoinAs(list_powerClip, "|", [](const PowerClipInfo& clip) {
                         // Only these three fields are stored, in the order that LoadLocal reads.
                         // The others are derived from the table again, so changed costs or powers
                         // apply at the next load.
                         return Format("{0},{1},{2}", clip.itemId, clip.level, clip.number);
                     }));
}

}  // namespace PlayerData

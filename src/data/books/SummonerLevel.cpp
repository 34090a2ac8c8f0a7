/*
 * Applies the rules of the account level to a player's record: it adds experience, gathers the
 * goods of the levels reached, and answers claims for a level's own reward. The rows come from XML
 * and are sorted once; from then on a player's level is an index into them. AddExp and GotLvReward
 * change the UserData passed in, replace the content of `goods` and return a status text, but
 * neither saves the record nor grants the goods.
 */
#include "data/books/SummonerLevel.h"

#include "data/books/BookFormat.h"
#include "data/tables/Table.h"
#include "engine/core/Containers.h"
#include "engine/core/Math.h"

using GoodsBook::GoodsInfo;
using GoodsBook::GoodsList;

namespace {

std::string RewardsText(const std::string& title, const GoodsList& goods) {
    if (goods.empty()) return title + " 无\n";
    std::string text = title + "\n";
    for (const auto& good : goods) text += "  " + good->ToString() + "\n";
    return text;
}

// A tail of one to three bytes is ignored. The numbers are added to what `levels` holds, so a
// caller that wants a fresh list clears it first.
void AppendLevels(ByteReader& reader, std::vector<int32_t>& levels) {
    while (reader.Remaining() >= sizeof(int32_t)) levels.push_back(reader.Int32());
}

struct MatchExpTable {
    int won = 0;
    int lost = 0;
    FIELDS(MatchExpTable, won, lost)
};

}  // namespace

int SummonerLevel::MatchExp(bool won) {
    const auto& table = Table::CachedRecord<MatchExpTable>("AssetData/OfflineMatchExp");
    return won ? table.won : table.lost;
}

std::string SummonerLevel::LevelInfo::ToString() const {
    return Format("等级:{0}； 到下一级需要经验:{1} \n", lv, upgradeExp) + RewardsText(" 等级奖励:", upgradeRewards) +
           RewardsText(" 可领取奖励:", rewards);
}

Bytes SummonerLevel::UserData::Data() const {
    return ByteWriter{}.Int32(level).Int32(exp).Append(RewardData()).Data();
}

void SummonerLevel::UserData::SetData(ByteView bytes) {
    ByteReader reader{bytes};
    // Held back until the experience is read as well, so that bytes too short for both leave the
    // record unchanged.
    const int32_t newLevel = reader.Int32();
    exp = reader.Int32();
    level = newLevel;
    AppendLevels(reader, gotRewards);
}

Bytes SummonerLevel::UserData::RewardData() const {
    ByteWriter writer;
    for (const int32_t claimed : gotRewards) writer.Int32(claimed);
    return writer.Data();
}

void SummonerLevel::UserData::SetRewardData(ByteView bytes) {
    gotRewards.clear();
    ByteReader reader{bytes};
    AppendLevels(reader, gotRewards);
}

SummonerLevel::SummonerLevel(const XmlNode& book) {
    BookFormat::RequireRoot(book, "Store");
    mConfig.enable = book.Child("Config").Get<uint8_t>("enable");
    for (const XmlNode& item : book.Child("ItemStore").Children("Item")) {
        LevelInfo& row = slInfoList.emplace_back();
        row.lv = item.Get<int32_t>("lv");
        row.upgradeExp = item.Get<int32_t>("upgradeExp");
        // Goods directly under the item wait for GotLvReward; those under "upgradeReward" are paid
        // by AddExp.
        row.rewards = GoodsInfo::ReadList(item);
        row.upgradeRewards = GoodsInfo::ReadList(item.Child("upgradeReward"));
    }
    // The position after sorting is the level, so gaps in `lv` close up: rows 1, 2 and 5 become
    // levels 0, 1 and 2. Rows with equal `lv` keep their order in the book.
    std::ranges::stable_sort(slInfoList, {}, &LevelInfo::lv);
}

const SummonerLevel& SummonerLevel::Instance() {
    return Table::Cached<SummonerLevel>([] { return SummonerLevel{XmlNode::Load("summonerlevelbook")}; });
}

int SummonerLevel::maxLevel() {
    return Count(Instance().slInfoList);
}

std::string SummonerLevel::AddExp(int16_t amount, UserData& user, GoodsList& goods) const {
    goods.clear();
    const int lastLevel = Count(slInfoList) - 1;
    // An empty book makes `lastLevel` -1, so this refuses then too.
    if (user.level < 0 || user.level >= lastLevel) return RET_FAILD;

    int64_t exp = int64_t{user.exp} + amount;
    // One gain can cross several levels. If levels 0 and 1 need 100 and 200, a player at level 0
    // with 50 who gains 300 goes from 350 to 250 to 50 and stands at level 2.
    while (user.level < lastLevel && exp >= slInfoList[user.level].upgradeExp) {
        exp -= slInfoList[user.level].upgradeExp;
        const GoodsList& reached = slInfoList[++user.level].upgradeRewards;
        goods.insert(goods.end(), reached.begin(), reached.end());
    }
    // Experience left over at the last level is dropped. A negative amount can take the experience
    // below zero but does not lower the level.
    user.exp = user.level == lastLevel ? 0 : static_cast<int32_t>(Clamp(exp, INT32_MIN, INT32_MAX));
    return RET_OK;
}

std::string SummonerLevel::GotLvReward(int16_t level, UserData& user, GoodsList& goods) const {
    goods.clear();
    if (IndexOf(user.gotRewards, level) >= 0) return RET_REWARDED;
    if (!HasIndex(slInfoList, level) || level > user.level) return RET_ILLEGA;
    // Recorded even when the level has no goods, so a second claim answers "rewarded".
    user.gotRewards.push_back(level);
    goods = slInfoList[level].rewards;
    return RET_OK;
}

/*
 * Turns the level record into two lines of text and back, and joins a level's two reward lists for
 * display. Seriliza writes level and experience first, then the claimed rewards; Deseriliza
 * expects that order.
 */
#include "data/records/UserLevelExtension.h"

#include "data/books/BookFormat.h"
#include "engine/core/Log.h"

std::string UserLevelExtension::Seriliza(const SummonerLevel::UserData& user) {
    return Format("{0},{1}\r\n", user.level, user.exp) + BookFormat::TerminatedList(user.gotRewards);
}

void UserLevelExtension::Deseriliza(SummonerLevel::UserData& user, std::string_view text) {
    auto lines = BookFormat::Lines(text);
    // A text without a reward line gets an empty one, so lines[1] exists; further lines are
    // dropped.
    lines.resize(2);
    const auto head = BookFormat::Pieces(lines[0], ',', 2);
    user = {Parse<int32_t>(head[0]), Parse<int32_t>(head[1]), BookFormat::ParseTerminatedList(lines[1])};
    Log::Info("{}", text);
}

std::vector<BoxClipInfo> UserLevelExtension::GetRewardsList(const SummonerLevel::LevelInfo& level) {
    GoodsBook::GoodsList goods = level.rewards;
    goods.insert(goods.end(), level.upgradeRewards.begin(), level.upgradeRewards.end());
    return GoodsBook::GoodsInfo::GoodsToBoxClipInfo(goods);
}

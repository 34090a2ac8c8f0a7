#include "net/match/FNetworkCtrl.h"
#include "ui/rooms/RoomsTest.h"

namespace {

class OfflineMatchTest : public RoomsTest, public testing::WithParamInterface<bool> {};

// Without a backend there is no match server to ask: the search turns to bots, and no match client is made.
TEST_P(OfflineMatchTest, MatchesAgainstBotsWithoutAMatchClient) {
    lobby->isGuiding = GetParam();
    FindMatch(CharGroupType::ck);
    EXPECT_TRUE(Shows("Btn_MatchMyOk"));
    EXPECT_EQ(match->list_player.size(), size_t{MatchRoster::PlayerCount});
    EXPECT_FALSE(Scene::Find<FNetworkCtrl>());
    EXPECT_FALSE(PlayerData::MatchLink::Installed());
}

INSTANTIATE_TEST_SUITE_P(GuidedOrNot, OfflineMatchTest, testing::Bool());

}  // namespace

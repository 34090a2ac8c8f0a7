/*
 * Starts a local match and checks that no network control exists.
 */
#include "net/match/FNetworkCtrl.h"
#include "support/MatchTest.h"

namespace {

class OfflineMapTest : public MatchTest {};

TEST_F(OfflineMapTest, StartsWithoutAMatchClient) {
    StartMatch({{CharType::hen}});
    EXPECT_TRUE(level->IsInit());
    EXPECT_TRUE(level->isLocalMode);
    EXPECT_FALSE(level->netCtrl);
    // An unset netCtrl alone would not rule out one in the scene.
    EXPECT_FALSE(Scene::Find<FNetworkCtrl>());
}

}  // namespace

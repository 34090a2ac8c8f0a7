#include <gmock/gmock.h>

#include "net/match/link/NetMatchTest.h"

using testing::ElementsAre;

namespace {

constexpr int32_t ClientMatchReq = 36, SelectionReconnectRes = 178;

// Rejoining loads the map, so this lives with the tests that have scenes.
class RejoinRecordTest : public NetMatchTest {
protected:
    RejoinRecordTest() {
        peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == ClientMatchReq; };
        Queue();
    }

    void Receive(int32_t type, const Bytes& payload) {
        peer.Send(0, type, payload);
        Step(3);
    }
};

// Rejoining from the lobby brings the own record up to date without losing what only the lobby knew.
TEST_F(RejoinRecordTest, ARejoinUpdatesTheOwnRecordInPlace) {
    FNetPlayerInfo& me = net->MyRecord();
    me.NetId = 1001;
    me.CustomRoomID = 5;
    me.Avatar = 3;
    me.Skins = {{9, 9, 9}};
    // Scene 5, level 2, tick 0; one player: this one at (10, -5), side 1, character 2 of level 3, item 7 x1, "Al",
    // one skin of type 0 and index 4.
    Receive(SelectionReconnectRes, Hex("05 00 00 00 02 00 00 00 00 00 00 00 01 "
                                       "E9 03 00 00 02 00 00 00 00 00 00 00 20 41 00 00 A0 C0 00 00 00 00 00 "
                                       "01 02 00 03 07 00 01 00 02 00 00 00 41 6C 01 00 00 04 00"));
    const FNetPlayerInfo& now = net->Myself();
    EXPECT_EQ(now.CustomRoomID, 5);
    EXPECT_EQ(now.Avatar, 3);
    EXPECT_EQ(now.CharId, 2);
    EXPECT_EQ(now.Name, "Al");
    EXPECT_EQ(now.Position.x, 10);
    EXPECT_EQ(now.Position.z, -5);
    EXPECT_EQ(now.Item.PID, 1001);
    EXPECT_THAT(now.Skins, ElementsAre(SkinInfoInGame{2, 0, 4}));
    EXPECT_TRUE(net->OtherPlayers().empty());
}

}  // namespace

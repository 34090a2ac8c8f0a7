#include <gmock/gmock.h>

#include "match/characters/CharacterCtrl.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Trap.h"
#include "net/match/OnlineMatchTest.h"
#include "support/ScriptedPeer.h"

namespace {

const Bytes MyId = Hex("EA 03 00 00"), BotC = Hex("ED D8 FF FF");
constexpr int32_t CreateBirdReq = 89, CreateBirdRes = 90, BirdChaseRes = 91, BirdDeathRes = 92, CreateTrapReq = 93,
                  CreateTrapRes = 94, TrapRes = 95;

class BirdTrapWireTest : public OnlineMatchTest {
protected:
    void SetUp() override {
        OnlineMatchTest::SetUp();
        PlayUntilTheMatchRuns();
        me = net->Myself().CharCtrl;
        ASSERT_TRUE(me);
        ASSERT_EQ(Bytes(ByteWriter{}.Int32(net->Myself().NetId).Data()), MyId);
    }

    Ref<CharacterCtrl> me;
};

// Neither request names the summon; the height is not sent.
TEST_F(BirdTrapWireTest, RequestsCarryOnlyTheGroundPlace) {
    net->SetupABird({3, 9, -4});
    net->SetupATrap({12.5f, 1, 40});
    Step(2);
    EXPECT_THAT(Me().Payloads(CreateBirdReq), testing::ElementsAre(Hex("00 00 40 40 00 00 80 C0")));
    EXPECT_THAT(Me().Payloads(CreateTrapReq), testing::ElementsAre(Hex("00 00 48 41 00 00 20 42")));
}

// A bird chases the chicken the server names and lets go when it dies; one made and ended in one batch never lives.
TEST_F(BirdTrapWireTest, BirdsChaseAndDieOnTheServersWord) {
    peer.Send(1, CreateBirdRes, Hex("15 00 00 00 00 00 48 41 00 00 20 42"));  // Bird 21 at (12.5, 40).
    Step(3);
    ASSERT_TRUE(G_Bird::GetBirdWithNetID(21));
    ASSERT_EQ(G_Bird::GetLiveBirdsCnt(), 1);
    peer.Send(1, BirdChaseRes, Hex("63 00 00 00") + MyId);  // No such bird.
    Step(3);
    EXPECT_FALSE(me->BirdPursueMe);
    peer.Send(1, BirdChaseRes, Hex("15 00 00 00") + MyId);
    Step(3);
    EXPECT_TRUE(me->BirdPursueMe);
    peer.Send(1, BirdDeathRes, Hex("15 00 00 00"));
    Step(3);
    EXPECT_FALSE(me->BirdPursueMe);
    EXPECT_EQ(G_Bird::GetLiveBirdsCnt(), 0);

    peer.Send(1, CreateBirdRes, Hex("16 00 00 00 00 00 48 41 00 00 20 42"));
    peer.Send(1, BirdDeathRes, Hex("16 00 00 00"));
    Step(3);
    EXPECT_TRUE(G_Bird::GetBirdWithNetID(22));
    EXPECT_EQ(G_Bird::GetLiveBirdsCnt(), 0);
}

// A trap is placed where the server says; once sprung, by player 0 or a bot, it no longer counts towards the limit.
TEST_F(BirdTrapWireTest, TrapsSpringOnTheServersWord) {
    const Ref<CharacterCtrl> bot = net->OtherPlayers().at(-10003).CharCtrl;
    ASSERT_EQ(G_Trap::GetLiveTrapCnt(), 0);
    peer.Send(1, CreateTrapRes, Hex("08 00 00 00 00 00 48 41 00 00 20 42"));  // Trap 8 at (12.5, 40).
    peer.Send(1, CreateTrapRes, Hex("09 00 00 00 00 00 40 40 00 00 80 C0"));  // Trap 9 at (3, -4).
    Step(3);
    EXPECT_EQ(G_Trap::GetLiveTrapCnt(), 2);

    struct Case {
        const char* what;
        Bytes payload;
        int live, meHp, botHp;
    };
    const std::vector<Case> cases = {
        {"a trap that is not there", Hex("63 00 00 00 00 00 00 00 01"), 2, 2, 2},
        {"trap 8 catches nobody", Hex("08 00 00 00 00 00 00 00 01"), 1, 2, 2},
        {"trap 9 catches a bot", Hex("09 00 00 00") + BotC + Hex("01"), 0, 2, 1},
    };
    for (const Case& one : cases) {
        SCOPED_TRACE(one.what);
        peer.Send(1, TrapRes, one.payload);
        Step(3);
        EXPECT_EQ(G_Trap::GetLiveTrapCnt(), one.live);
        EXPECT_EQ(me->HP(), one.meHp);
        EXPECT_EQ(bot->HP(), one.botHp);
    }

    // Made and sprung in one batch: it never counts.
    peer.Send(1, CreateTrapRes, Hex("0A 00 00 00 00 00 40 40 00 00 20 42"));
    peer.Send(1, TrapRes, Hex("0A 00 00 00 00 00 00 00 01"));
    Step(3);
    EXPECT_EQ(G_Trap::GetLiveTrapCnt(), 0);
}

}  // namespace

#include <gmock/gmock.h>

#include "engine/core/Time.h"
#include "match/world/summons/G_Dog.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/RawMatchClient.h"
#include "net/match/link/NetMatchTest.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/NetworkClock.h"

using testing::ElementsAre;

namespace {

constexpr int32_t ClientMatchReq = 36, PlayerEnterRoom = 3, ClientConfirmRes = 38, KeepALiveReq = 5;

TEST(MessageTableTest, KnowsEveryNumberOnceAndNothingElse) {
    EXPECT_EQ(FMsg::All().size(), 294u);
    for (int32_t number = -2; number <= 300; ++number) {
        const FMsgInfo* info = FMsg::Find(number);
        EXPECT_EQ(info != nullptr, number >= 0 && number <= 294 && number != 246) << number;
        if (info) {
            EXPECT_EQ(FMsg::Number(info->type), number);
        }
    }
    EXPECT_EQ(FMsg::Name(58), "OpenGearReq");
    EXPECT_EQ(FMsgType::OpenGearRes, FMsgType::OpenGearReq);
    EXPECT_EQ(FMsgType::TrapRes, FMsgType::TrapReq);
    EXPECT_EQ(FMsg::Name(246), "246");
    EXPECT_EQ(FMsg::Number(FMsgType::AI_GetSnapshotReq), 291);
    EXPECT_EQ(FMsg::Find(292)->family, MsgFamily::Players);
    EXPECT_EQ(FMsg::Find(160)->direction, MsgDirection::ToServer);
}

TEST(MessageTableTest, WritesPlacesAsHalfFloatsCutTowardZero) {
    ByteWriter place;
    WritePlace(place, {100.3f, 7, -2});
    EXPECT_EQ(place.Data(), Hex("44 56 00 C0"));
}

class LinkTest : public NetMatchTest {};

TEST_F(LinkTest, AnswersTheGreetingWithTheMatchRequest) {
    Queue("Al", 1, 0, 3);
    ASSERT_EQ(peer.Clients().size(), 1u);
    const std::vector<Bytes> asked = peer.ClientAt(0).Payloads(ClientMatchReq);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(PeerWire::Framed(ClientMatchReq, asked[0]),
              Hex("13 00 00 00 24 00 00 00 01 00 00 02 00 00 00 41 6c 03 00"));
    EXPECT_EQ(net->Myself().NetId, 1001);
    EXPECT_EQ(net->State(), FNetworkCtrl::Matching);
    EXPECT_EQ(ConnectionInfo::NetGameEntrance(), ConnectionInfo::ByMatchmaking);
}

TEST_F(LinkTest, SkipsWhatItCannotReadAndGoesOn) {
    peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == ClientMatchReq; };
    Queue();
    // Unknown numbers, a count that the payload cannot hold, and one past the end: each fails alone.
    peer.Send(0, 246, Hex("01 02"));
    peer.Send(0, 300, {});
    peer.Send(0, ClientConfirmRes, Hex("05 00 00 00 E8 03 00 00 01"));
    peer.Send(0, PlayerEnterRoom, Hex("06 00"));
    peer.Send(0, PlayerEnterRoom, Hex("2A 00 00 00"));
    Step(3);
    EXPECT_EQ(net->Myself().RoomId, 42);
    EXPECT_TRUE(net->matchingPlayer.empty());
    EXPECT_EQ(net->matchingState, FNetworkCtrl::NothingPending);
}

TEST_F(LinkTest, SendsAFullQueueInPiecesOfOneRead) {
    peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == ClientMatchReq; };
    Queue();
    ASSERT_EQ(net->State(), FNetworkCtrl::Idle);  // So that no keep-alive joins in.
    net->SendData(FMsgType::ChangeSkinsReq, Bytes(1500 - 8, 7));
    Step(4);
    const std::vector<size_t>& arrived = peer.ClientAt(0).bytesPerExchange;
    std::vector<size_t> pieces;
    std::ranges::copy_if(arrived, std::back_inserter(pieces), [](size_t count) { return count > 0; });
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_THAT(std::vector(pieces.end() - 2, pieces.end()), ElementsAre(1024, 476));
    EXPECT_EQ(peer.ClientAt(0).Payloads(85).size(), 1u);
}

TEST_F(LinkTest, CountsSilenceFromExactlyThreeSeconds) {
    Queue();
    const int64_t heard = net->lastKeepAliveServerResTick;
    ASSERT_NE(heard, 0);
    EXPECT_FALSE(net->IsSilent(heard + 2999));
    EXPECT_TRUE(net->IsSilent(heard + 3000));
    net->lastKeepAliveServerResTick = 0;
    EXPECT_FALSE(net->IsSilent(heard + 100'000));  // Nothing has been heard on this link yet.
}

TEST_F(LinkTest, KeepsTheQueueAliveAndQueuesASilentOneAfresh) {
    Queue();
    Wait(5);
    EXPECT_GE(peer.ClientAt(0).Payloads(KeepALiveReq).size(), 2u);
    EXPECT_EQ(net->State(), FNetworkCtrl::Matching);

    peer.silent = true;
    Wait(3.5f);
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_EQ(peer.ConnectionCount(), 2);
    peer.silent = false;
    Wait(1);
    EXPECT_EQ(net->State(), FNetworkCtrl::Matching);
    EXPECT_EQ(peer.ClientAt(0).Payloads(ClientMatchReq).size(), 2u);
}

// What follows a length that no frame of this link has cannot be read: the link ends at once, as when it is cut, and is
// taken up again long before its silence would end it. In a queue the search goes on on a new link; in a match the
// first reconnect goes out, with the dialog that counts them.
TEST_F(LinkTest, AStreamThatCannotBeCutIntoFramesEndsTheLinkAtOnce) {
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"four zero bytes in front of a frame", Hex("00000000 09000000 06000000 01")},
        {"a length shorter than a header", Hex("05000000 01")},
        {"70,000 bytes announced and 11 sent", Hex("70110100 06000000 010203")},
    };
    Queue();
    ASSERT_EQ(net->State(), FNetworkCtrl::Matching);
    for (const Case& test : cases) {
        const int connections = peer.ConnectionCount();
        peer.SendRaw(0, test.bytes);
        Step(6);
        EXPECT_EQ(peer.ConnectionCount(), connections + 1) << test.name;
        Wait(1);
        EXPECT_EQ(net->State(), FNetworkCtrl::Matching) << test.name;
        EXPECT_EQ(peer.Clients().size(), 1u) << test.name;
    }
    EXPECT_EQ(peer.ClientAt(0).Payloads(ClientMatchReq).size(), std::size(cases) + 1);

    net->state = FNetworkCtrl::InMatch;
    peer.SendRaw(0, Hex("01000100 06000000"));
    // The peer knows no match to rejoin, so the attempt is looked at as soon as it goes out.
    bool reconnects = false;
    for (int frame = 0; frame < 6 && !reconnects; ++frame) {
        Step();
        reconnects = net->tryReconnectQty == 1;
    }
    EXPECT_TRUE(reconnects);
    EXPECT_EQ(net->GetClient()->ReceiveBufferSize(), FNetworkCtrl::ReconnectChunkSize);
}

// As when a player asks the room list again: the old link goes and a new one comes in the same step.
TEST_F(LinkTest, AClientThatHangsUpAndConnectsAgainAtOnceKeepsItsPlace) {
    Queue();
    net->MatchConnect();
    Wait(1);
    EXPECT_EQ(peer.ConnectionCount(), 2);
    EXPECT_EQ(peer.Clients().size(), 1u);
    EXPECT_EQ(net->Myself().NetId, 1001);
}

// A player who comes back on a new link is known by its account and takes its own place again; while it is away its
// place goes to nobody else, neither to a newcomer nor to another player who hangs up and connects again at once.
TEST_F(LinkTest, APlaceStaysItsPlayersWhileItIsAway) {
    peer.playersPerMatch = 3;  // Nobody's match forms.
    Queue();
    ASSERT_EQ(net->Myself().NetId, 1001);
    net->ConnectionClose();
    Step(2);

    constexpr int32_t OtherAccount = 7002;
    auto other = std::make_unique<RawMatchClient>(peer.Port(), 0, 0, OtherAccount);
    paced = {other->Client()};
    Step(6);
    EXPECT_EQ(other->netId, 1002);
    other.reset();
    other = std::make_unique<RawMatchClient>(peer.Port(), 0, 0, OtherAccount);
    paced = {other->Client()};
    Step(6);
    EXPECT_EQ(other->netId, 1002);

    net->MatchConnect();
    Step(6);
    EXPECT_EQ(net->Myself().NetId, 1001);
    EXPECT_EQ(peer.Clients().size(), 2u);
    EXPECT_EQ(peer.ClientAt(0).Payloads(ClientMatchReq).size(), 2u);
}

// A server that never greets, once the retries are spent, leaves nothing of a resumed match behind.
TEST_F(LinkTest, GivingUpOnTheGreetingForgetsTheResumedMatch) {
    peer.silent = true;
    net->tryMatchConnectTimes = FNetworkCtrl::MostGreetingRetries;
    ConnectionInfo::SetIsReconnected(static_cast<int>(ConnectionInfo::ConnectMode::FromLobby));
    *G_Dog::s_relink = 2;
    net->MatchConnect();
    Wait(3.5f);
    EXPECT_EQ(*G_Dog::s_relink, 0);
    EXPECT_EQ(ConnectionInfo::IsReconnected(), 0);
    EXPECT_EQ(peer.ConnectionCount(), 1);
}

}  // namespace

namespace {

class ReconnectTest : public NetMatchTest {};

// At once, then at least 5000 ms apart, twenty times; 5000 ms after the last one it gives up.
TEST_F(ReconnectTest, TriesTwentyTimesAndGivesUp) {
    Queue();
    net->state = FNetworkCtrl::InMatch;
    peer.silent = true;
    const int64_t heard = net->lastKeepAliveServerResTick;

    std::vector<int64_t> attempts;
    while (net->State() == FNetworkCtrl::InMatch && Clock::iclock64() - heard < 120'000) {
        Step();
        if (net->tryReconnectQty > static_cast<int>(attempts.size())) attempts.push_back(Clock::iclock64());
    }
    ASSERT_EQ(attempts.size(), 20u);
    EXPECT_GE(attempts[0] - heard, 3000);
    EXPECT_LT(attempts[0] - heard, 3020);
    for (size_t index = 1; index < attempts.size(); ++index) {
        EXPECT_GE(attempts[index] - attempts[index - 1], 5000);
        EXPECT_LT(attempts[index] - attempts[index - 1], 5020);
    }
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_GE(Clock::iclock64() - attempts.back(), 5000);
    EXPECT_EQ(peer.ConnectionCount(), 21);
    EXPECT_EQ(net->GetClient()->ReceiveBufferSize(), FNetworkCtrl::FirstChunkSize);
}

}  // namespace

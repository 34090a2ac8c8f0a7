#include <gmock/gmock.h>

#include <memory>
#include <utility>

#include "backend/DBClient.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "match/world/summons/G_Dog.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/RawMatchClient.h"
#include "net/match/link/NetMatchTest.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/NetworkClock.h"
#include "services/SystemDialogs.h"
#include "support/ScriptedPeer.h"

using testing::ElementsAre;

namespace {

constexpr int32_t ClientMatchReq = 36, PlayerEnterRoom = 3, ClientConfirmRes = 38, KeepALiveReq = 5, ServerAsk = 1,
                  PlayerMoveRes = 10;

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

// A greeting that names no player, or a queue that never answers, leaves the search neither waiting on a live link
// for ever nor silent: once the queue's answer is overdue it queues afresh on a new link.
TEST_F(LinkTest, ASearchThatTheQueueNeverAnswersQueuesAfresh) {
    struct Case {
        const char* fault;
        std::function<void(MatchPeer&)> strike;
    };
    const Case cases[] = {
        {"a greeting with a net id below 0",
         [](MatchPeer& server) {
             server.damage = [once = std::make_shared<bool>()](size_t, int32_t type, Bytes& payload) {
                 if (type == ServerAsk && !std::exchange(*once, true)) payload = ByteWriter{}.Int32(-7).Data();
             };
         }},
        {"the answer to the queue lost",
         [](MatchPeer& server) {
             server.damage = {};
             server.intercept = [once = std::make_shared<bool>()](size_t, const MatchPeer::Frame& frame) {
                 return frame.type == ClientMatchReq && !std::exchange(*once, true);
             };
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fault);
        const int connections = peer.ConnectionCount();
        test.strike(peer);
        net->Match_OnStartMatch({});
        Step(6);
        EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
        Wait(FNetworkCtrl::QueueAnswerWaitMs / 1000.0f + 0.5f);
        EXPECT_EQ(net->State(), FNetworkCtrl::Matching);
        EXPECT_EQ(net->Myself().NetId, 1001);
        EXPECT_EQ(peer.ConnectionCount(), connections + 2);
        net->ConnectionClose();
        Step(2);
    }
}

// However often messages of one type cannot be read, the backend hears of the first few only; each kind is counted
// apart.
TEST_F(LinkTest, ReportsOnlyTheFirstFewFailuresOfAKind) {
    ScriptedPeer backend;
    backend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    const Ref<SceneObject> host = SceneObject::Create("DBServer");
    host->tag = DBClient::Tag;
    const Ref<DBClient> db = host->Add<DBClient>();
    db->ServerPort = backend.Port();
    db->GameIP = MatchPeer::Address;
    db->GamePort = peer.Port();
    backend.KeepPaceWith([db] { return db ? db->GetClient() : nullptr; });
    Step(2);
    peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == ClientMatchReq; };
    Queue();
    for (int bad = 0; bad < 17; ++bad) {
        peer.Send(0, PlayerMoveRes, Hex("01 02"));
        if (bad < 2) peer.Send(0, PlayerEnterRoom, Hex("06 00"));
        Step();
    }
    Step(3);
    const std::vector<std::string> reports = backend.Texts(DBMsgType::SendExcetionDataReq);
    EXPECT_EQ(std::ranges::count_if(
                  reports, [](const std::string& report) { return report.starts_with("MsgType:PlayerMoveRes,"); }),
              FNetworkCtrl::MostReportsOfAKind);
    EXPECT_EQ(std::ranges::count_if(
                  reports, [](const std::string& report) { return report.starts_with("MsgType:PlayerEnterRoom,"); }),
              2);
    EXPECT_EQ(reports.size(), FNetworkCtrl::MostReportsOfAKind + 2u);
    net->ConnectionClose();
    Destroy(host);
    Step(2);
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

// What the client shows of its reconnection.
class NoticeOfTheLink final : public SystemDialogs {
public:
    void ShowNetError(int attempt, int attempts) override { shown.push_back(Format("{0}/{1}", attempt, attempts)); }
    void CloseNetError() override { shown.emplace_back("closed"); }
    void ShowNetCannotLink() override { shown.emplace_back("cannot link, with the way back"); }

    std::vector<std::string> shown;
};

class ReconnectTest : public NetMatchTest {
protected:
    ReconnectTest() { SystemDialogs::Install(&notice); }
    ~ReconnectTest() override { SystemDialogs::Install({}); }

    NoticeOfTheLink notice;
};

// At once, then at least 5000 ms apart, twenty times; 5000 ms after the last one it gives up, and the notice that
// counted the attempts says so and offers the way back, as there is no character here to offer another.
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
    ASSERT_EQ(notice.shown.size(), 21u);
    EXPECT_EQ(notice.shown[19], "20/20");
    EXPECT_EQ(notice.shown.back(), "cannot link, with the way back");
}

}  // namespace

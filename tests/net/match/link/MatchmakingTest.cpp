#include <gmock/gmock.h>

#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "data/GManager.h"
#include "engine/core/Log.h"
#include "net/match/MatchScreen.h"
#include "net/match/link/NetMatchTest.h"
#include "net/transport/DrelkClient.h"
#include "support/PeerWire.h"

using GameData::GManager;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

constexpr int32_t ItemReleaseRes = 21, GetTimeTickReq = 7;
constexpr int32_t GameStart = 4, ClientConfirmRes = 38, ConfirmTimeOut = 40, ChangeSkinsRes = 86, QuitMatchReq = 81,
                  PlayerOffline = 88, FinalConfirmReq = 42, ClientMatchReq = 36, AIGameConfigRes = 254,
                  AllConfirmRes = 41, IAmConfirm = 39, IAmConfirmRes = 221, ChangeCharIdReq = 43, ChangeCharIdRes = 44;

// The lobby's screen as far as the client can tell: it notes what it is told, and turns a confirmed player whose
// match fell through to bots, as the real one does.
class FakeScreen : public MatchScreen {
public:
    void Connect(FNetworkCtrl& net) override { client = &net; }
    void Net_MatchIsOK(std::vector<PlayerInfo> players, int, bool) override { lineUps.push_back(players); }
    void Net_PlayerMatchOk(int) override {}
    void Net_MatchAnyPlayerNoOk() override {
        if (confirmed) client->Match_RunLocal();
    }
    void Net_MatchKickMe(const std::string& text, bool) override {
        ++kicks;
        kickText = text;
    }
    void Net_MyMatchUnlink() override { ++unlinks; }
    void Net_SearchAgain() override { ++searchesAgain; }
    void Net_SearchLinkLost() override { ++searchesLost; }
    void Net_SetCanMatch() override {}
    void Net_MatchCannotStart() override { ++startsFailed; }
    void Net_SetMatchOk(std::vector<PlayerInfo>, int) override {}
    void Net_PlayerChanceCType(const PlayerInfo&) override {}
    void Net_PlayerChanceSkin(int, const Skins& list) override { skins.push_back(list); }
    void Net_PlayerChancePowerClip(int, PowerClipInfo) override {}
    void Net_PlayerAllOk(int, bool) override {}
    void Net_SetLevelScene(int) override {}
    void Net_RelinkLastGame(const MatchRoster::LastGameInfo&) override {}
    void SetPlayerInfo() override {}
    void RunLocalMatch() override { ++botMatches; }

    bool confirmed = false;
    std::vector<std::vector<PlayerInfo>> lineUps;
    std::vector<Skins> skins;
    int kicks = 0, botMatches = 0, searchesAgain = 0, searchesLost = 0, unlinks = 0, startsFailed = 0;
    std::string kickText;  // What the last kick told the player.
    Ref<FNetworkCtrl> client;

    COMPONENT(FakeScreen, MatchScreen)
};

class MatchmakingTest : public NetMatchTest {
protected:
    MatchmakingTest() {
        screen = SceneObject::Create("Screen")->Add<FakeScreen>();
        screen->Connect(*net);
        peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == ClientMatchReq; };
        Queue();
        net->state = FNetworkCtrl::Matching;
    }

    // Cuts the link and steps once the client's thread has seen it end.
    void Cut() {
        peer.Cut(0);
        AwaitTheLinksEnd();
    }

    // The frames run far ahead of the clock on the wall, so the client's thread is given the time that it takes to see
    // its link end before the game steps on.
    void AwaitTheLinksEnd() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        while (net->GetClient()->IsConnected() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        Step(2);
    }

    void Receive(int32_t type, const Bytes& payload) {
        peer.Send(0, type, payload);
        Step(3);
    }

    Ref<FakeScreen> screen;
};

TEST_F(MatchmakingTest, OpensTheConfirmationWithWhatTheLineUpHolds) {
    Receive(ClientConfirmRes, Hex("07 00 00 00 00 00 00 00"));
    ASSERT_THAT(screen->lineUps, SizeIs(1));
    EXPECT_THAT(screen->lineUps[0], IsEmpty());
    EXPECT_EQ(net->Myself().RoomId, 7);

    // One player, then the bot host, then no bots.
    Receive(AIGameConfigRes,
            Hex("08 00 00 00 01 00 00 00 E9 03 00 00 01 02 00 02 00 00 00 41 6C 05 00 E9 03 00 00 00"));
    ASSERT_THAT(screen->lineUps, SizeIs(2));
    ASSERT_THAT(screen->lineUps[1], SizeIs(1));
    EXPECT_EQ(screen->lineUps[1][0].playerName, "Al");
    EXPECT_EQ(screen->lineUps[1][0].cType, 2);
    EXPECT_EQ(screen->lineUps[1][0].avatar, 5);
    EXPECT_EQ(net->aiControlPlayer, 1001);
}

TEST_F(MatchmakingTest, TakesSkinListsOnlyInWholeEntries) {
    Receive(ChangeSkinsRes, Hex("E9 03 00 00"));
    Receive(ChangeSkinsRes, Hex("E9 03 00 00 01 00 00 00 07 00 01 00 03 00 02 00"));
    Receive(ChangeSkinsRes, Hex("E9 03 00 00 01 00 00 00 07 00 01 00 03"));
    ASSERT_THAT(screen->skins, SizeIs(3));
    EXPECT_THAT(screen->skins[0], IsEmpty());
    EXPECT_THAT(screen->skins[1], ElementsAre(SkinInfoInGame{1, 0, 7}, SkinInfoInGame{1, 3, 2}));
    EXPECT_THAT(screen->skins[2], IsEmpty());
}

// A confirmed player gets bots at once and is not queued again; one who did not confirm is sent home.
TEST_F(MatchmakingTest, AConfirmationThatTimesOutEndsTheQueue) {
    net->Match_OnMyMatchOk();
    screen->confirmed = true;
    Receive(ConfirmTimeOut, {});
    EXPECT_EQ(screen->botMatches, 1);
    EXPECT_TRUE(net->playerWithAI);
    Step(5);
    EXPECT_EQ(peer.ConnectionCount(), 1);
    EXPECT_FALSE(net->GetClient()->IsConnected());
}

TEST_F(MatchmakingTest, AnUnconfirmedPlayerWhoseConfirmationTimesOutGoesHome) {
    Receive(ConfirmTimeOut, {});
    EXPECT_EQ(net->matchingState, FNetworkCtrl::GivenUp);
    Wait(5.1f);
    EXPECT_EQ(screen->kicks, 1);
    EXPECT_EQ(screen->kickText, "The match was not confirmed in time.");
    EXPECT_THAT(peer.ClientAt(0).Payloads(QuitMatchReq), IsEmpty());
    EXPECT_EQ(screen->botMatches, 0);
}

// A player who leaves the queue and queues again before the server has answered the leave keeps the new search: the
// wait for that answer ends with the search that it belonged to, and neither hangs up the new link nor sends the
// lobby home.
TEST_F(MatchmakingTest, QueueingAgainBeforeTheLeaveIsAnsweredKeepsTheNewSearch) {
    peer.intercept = [](size_t, const MatchPeer::Frame& frame) {
        return frame.type == ClientMatchReq || frame.type == QuitMatchReq;
    };
    net->Match_QuitMatch();
    Step(2);
    Queue();
    Wait(1.0f);
    EXPECT_EQ(screen->kicks, 0);
    EXPECT_TRUE(net->GetClient()->IsConnected());
    const auto queued = std::ranges::count_if(
        peer.Clients(), [](const MatchPeer::Client& one) { return one.Payloads(ClientMatchReq).size() >= 2; });
    EXPECT_EQ(queued, 1);
    Wait(5.0f);  // Past the wait for the leave's answer.
    EXPECT_EQ(screen->kicks, 0);
}

TEST_F(MatchmakingTest, LeavingTheQueueSaysSoInThePlayersLanguage) {
    net->Match_QuitMatch();
    Wait(5.1f);
    EXPECT_EQ(screen->kicks, 1);
    EXPECT_EQ(screen->kickText, "You left the queue.");
}

// A greeting that does not come is waited for again in every search, not only in the first few of the app's run.
TEST_F(MatchmakingTest, ALaterSearchStillRetriesAMissingGreeting) {
    Queue();
    Queue();
    Queue();  // Four searches of the run so far, each greeted.
    peer.silent = true;
    Queue();
    Wait(3.2f);
    peer.silent = false;
    Wait(1.5f);
    EXPECT_EQ(screen->searchesLost, 0);
    EXPECT_TRUE(net->searching);
    EXPECT_TRUE(net->checkServerAsk);
}

TEST_F(MatchmakingTest, TheWithdrawalOfTheChoiceSendsWhatTheChoiceSent) {
    net->MyRecord().CharId = 3;
    net->Match_OnMyAllOk();
    net->Match_OnMyAllOk();
    Step(3);
    EXPECT_THAT(peer.ClientAt(0).Payloads(FinalConfirmReq), ElementsAre(Hex("03 00"), Hex("03 00")));
}

TEST_F(MatchmakingTest, StartsTheMatchWhereTheServerSays) {
    net->Bombs[5] = {};
    net->Gears = {{1, 2, 3}};
    // Two players (this one first), the map, the stamp, no bombs, no gears.
    Receive(GameStart, Hex("02 E9 03 00 00 00 00 20 41 00 00 A0 C0 10 27 00 00 00 00 20 41 00 00 80 3F "
                           "03 00 00 00 92 10 00 00 00 00"));
    EXPECT_EQ(net->Myself().Position, (Vec3{10, 0, -5}));
    ASSERT_EQ(net->OtherPlayers().size(), 1u);
    EXPECT_EQ(net->OtherPlayers().at(10000).Position, (Vec3{10, 0, 1}));
    EXPECT_EQ(net->gassArea, 3);
    EXPECT_TRUE(net->Bombs.empty());
    EXPECT_TRUE(net->Gears.empty());
    EXPECT_GE(net->State(), FNetworkCtrl::Starting);
}

// Once the match has formed, its link is the match's: lost after the match is over, it starts no new search.
TEST_F(MatchmakingTest, ALinkLostAfterTheMatchFormedQueuesNoMore) {
    Receive(GameStart, Hex("01 E9 03 00 00 00 00 20 41 00 00 A0 C0 03 00 00 00 92 10 00 00 00 00"));
    ASSERT_GE(net->State(), FNetworkCtrl::Starting);
    net->state = FNetworkCtrl::Idle;  // As a match that ended leaves it.
    Cut();
    Wait(4);
    EXPECT_EQ(screen->searchesAgain, 0);
    EXPECT_EQ(peer.ConnectionCount(), 1);
}

TEST_F(MatchmakingTest, AStartThatNamesAPlayerTwiceStartsNothing) {
    Receive(GameStart, Hex("02 10 27 00 00 00 00 20 41 00 00 A0 C0 10 27 00 00 00 00 20 41 00 00 80 3F "
                           "03 00 00 00 92 10 00 00 00 00"));
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
    EXPECT_TRUE(net->OtherPlayers().empty());
    EXPECT_EQ(screen->startsFailed, 1);
}

// A start cut short, with a count that its payload cannot hold, or holding a place that no map has, starts nothing and
// is passed over with a line in the log; unlike other messages that fail, it is not reported. The match that it was
// to start cannot begin without it: the match link ends, and the screen is told so.
TEST_F(MatchmakingTest, AStartThatCannotBeReadEndsTheMatchLinkUnreported) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), Inf = std::numeric_limits<float>::infinity();
    const auto warnings = std::make_shared<std::vector<std::string>>();
    Log::OnLine().Add(Unowned, [warnings](LogLevel level, std::string_view line) {
        if (level != LogLevel::Info) warnings->emplace_back(line);
    });
    // This player and another, a bomb box and a gear.
    const auto start = [](float seat, float bomb, float gear) {
        return ByteWriter{}
            .UInt8(2)
            .Int32(1001)
            .Float(10)
            .Float(-5)
            .Int32(10000)
            .Float(seat)
            .Float(1)
            .Int32(3)
            .UInt32(4242)
            .UInt8(1)
            .Int32(7)
            .Half(bomb)
            .Half(2)
            .UInt8(1)
            .Half(1)
            .Half(gear)
            .Half(3)
            .Data();
    };
    std::vector<Bytes> starts;
    for (const float bad : {NaN, Inf, -Inf, 3.4e38f, 5000.0f, -600.0f}) starts.push_back(start(bad, 0, 0));
    for (const float bad : {NaN, Inf, -Inf, 60000.0f}) {
        starts.push_back(start(1, bad, 0));
        starts.push_back(start(1, 0, bad));
    }
    const Bytes good = start(1, 0, 0);
    for (const size_t cut : {size_t{0}, size_t{1}, size_t{12}, size_t{30}, good.size() - 1})
        starts.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    // Five seats, five bomb boxes, three gears.
    for (const auto& [at, count] : {std::pair{0, 5}, std::pair{33, 5}, std::pair{42, 3}}) {
        Bytes more = good;
        more.at(at) = static_cast<uint8_t>(count);
        starts.push_back(more);
    }

    for (const Bytes& payload : starts) {
        SCOPED_TRACE(ToHex(payload));
        net->Match_OnStartMatch({});
        Step(6);
        net->state = FNetworkCtrl::Matching;
        const int refused = screen->startsFailed;
        warnings->clear();
        Receive(GameStart, payload);
        EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
        EXPECT_TRUE(net->OtherPlayers().empty());
        EXPECT_FALSE(net->GetClient()->IsConnected());
        EXPECT_EQ(screen->startsFailed, refused + 1);
        EXPECT_THAT(*warnings,
                    ElementsAre(HasSubstr("Passed over a match start"), HasSubstr("The match cannot start")));
    }
    net->Match_OnStartMatch({});
    Step(6);
    net->state = FNetworkCtrl::Matching;
    Receive(GameStart, good);
    EXPECT_GE(net->State(), FNetworkCtrl::Starting);
    EXPECT_EQ(net->OtherPlayers().at(10000).Position, (Vec3{1, 0, 1}));
}

// Everybody has confirmed, but the server never starts the match on a link that stays alive: once the selection's
// clock is long out, the match link ends and the screen is told.
TEST_F(MatchmakingTest, ASelectionThatTheServerNeverStartsEnds) {
    Receive(AllConfirmRes, {});
    ASSERT_EQ(net->matchingState, FNetworkCtrl::Selecting);
    Wait(FNetworkCtrl::StartWaitMs / 1000.0f - 1);
    EXPECT_EQ(screen->startsFailed, 0);
    EXPECT_TRUE(net->GetClient()->IsConnected());
    Wait(1.5f);
    EXPECT_EQ(screen->startsFailed, 1);
    EXPECT_FALSE(net->GetClient()->IsConnected());
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
}

TEST_F(MatchmakingTest, LearnsOfPlayersWhoLeaveBeforeTheMatch) {
    Receive(PlayerOffline, Hex("01 E9 03 00 00"));
    EXPECT_EQ(net->aiControlPlayer, 1001);
    EXPECT_TRUE(net->offlineID.empty());
    Receive(PlayerOffline, Hex("10 27 00 00 01 0A 00 00 00"));
    EXPECT_EQ(net->aiControlPlayer, 10);
    EXPECT_THAT(net->offlineID, ElementsAre(10000));
    Receive(PlayerOffline, Hex("11 27 00 00 01 0A"));  // Neither form: nothing.
    EXPECT_THAT(net->offlineID, ElementsAre(10000));
    Receive(PlayerOffline, Hex("12 27 00 00 13 27 00 00"));  // A bare list before the match: nothing either.
    EXPECT_THAT(net->offlineID, ElementsAre(10000));
    EXPECT_EQ(net->aiControlPlayer, 10);
}

// The kind of game follows the room the player is in when all have confirmed, never an earlier game's.
TEST_F(MatchmakingTest, AllConfirmedTakesTheKindOfGameFromTheCurrentRoom) {
    GManager::Instance().roomType = GameRoomType::vs;
    CustomRoom::SetCurrent(nullptr);
    Receive(AllConfirmRes, {});
    EXPECT_EQ(GManager::Instance().runType, GameRunType::net);
    EXPECT_EQ(GManager::Instance().roomType, GameRoomType::match);

    CustomRoom::SetCurrent(std::make_shared<CustomRoom>(7, CustomRoom::RoomType::custom));
    Receive(AllConfirmRes, {});
    EXPECT_EQ(GManager::Instance().roomType, GameRoomType::match);

    CustomRoom::SetCurrent(std::make_shared<CustomRoom>(8, CustomRoom::RoomType::rank_ck));
    Receive(AllConfirmRes, {});
    EXPECT_EQ(GManager::Instance().roomType, GameRoomType::vs);
    CustomRoom::SetCurrent(nullptr);
}

// A late list does not take a running match back to loading, and one that comes with the start does not skip the
// server's clock.
TEST_F(MatchmakingTest, TakesTheItemListWithoutUpsettingTheStart) {
    const Bytes twoItems = Hex("01 00 00 00 88 13 00 00 80 3F 00 00 00 40 02 00 00 00 00 00 00 00 00 00 00 00 00 00");
    net->state = FNetworkCtrl::InMatch;
    Receive(ItemReleaseRes, twoItems + Hex("00 00"));  // Not whole records: nothing.
    EXPECT_TRUE(net->itemWaitForCreateList.empty());
    Receive(ItemReleaseRes, twoItems);
    EXPECT_EQ(net->State(), FNetworkCtrl::InMatch);
    ASSERT_EQ(net->itemWaitForCreateList.size(), 2u);
    EXPECT_EQ(net->itemWaitForCreateList[0].NType, NetItemType::FirstAidKit_0);
    EXPECT_EQ(net->itemWaitForCreateList[0].Position, (Vec3{1, 0, 2}));

    WriteAsset("Scenes/Empty.xml", "<Scene/>");
    net->GameSceneName = "Empty";
    net->state = FNetworkCtrl::Matching;
    peer.Send(0, GameStart, Hex("01 E9 03 00 00 00 00 20 41 00 00 A0 C0 03 00 00 00 92 10 00 00 00 00"));
    peer.Send(0, ItemReleaseRes, twoItems);
    ASSERT_TRUE(WaitUntil([&] { return net->State() >= FNetworkCtrl::LoadingMap; }, 2));
    Step(3);
    EXPECT_EQ(peer.ClientAt(0).Payloads(GetTimeTickReq).size(), 1u);
}

// The server lists the items of a match with its start. A start that the client refuses ends the link, and the items
// that came with it or before it wait for no later match: the next match's map holds its own items alone, where the
// first match's would have taken their ids and places.
TEST_F(MatchmakingTest, TheItemsOfARefusedStartStayOutOfTheNextMatch) {
    const Bytes refused = Hex("01 E9 03 00 00 00 00 C0 7F 00 00 A0 C0 03 00 00 00 92 10 00 00 00 00");  // NaN seat.
    const Bytes good = Hex("01 E9 03 00 00 00 00 20 41 00 00 A0 C0 03 00 00 00 92 10 00 00 00 00");
    const auto item = [](float x) { return ByteWriter{}.Int32(5).UInt16(5000).Float(x).Float(2).Data(); };
    for (const bool itemsFirst : {true, false}) {
        SCOPED_TRACE(itemsFirst ? "items before the start" : "items after the start");
        net->Match_OnStartMatch({});
        Step(6);
        net->state = FNetworkCtrl::Matching;
        if (itemsFirst) peer.Send(0, ItemReleaseRes, item(1));
        peer.Send(0, GameStart, refused);
        if (!itemsFirst) peer.Send(0, ItemReleaseRes, item(1));
        Step(3);
        ASSERT_EQ(net->State(), FNetworkCtrl::Idle);

        net->Match_OnStartMatch({});
        Step(6);
        net->state = FNetworkCtrl::Matching;
        peer.Send(0, GameStart, good);
        peer.Send(0, ItemReleaseRes, item(7));
        Step(2);
        ASSERT_GE(net->State(), FNetworkCtrl::Starting);
        ASSERT_EQ(net->itemWaitForCreateList.size(), 1u);
        EXPECT_EQ(net->itemWaitForCreateList[0].Position, (Vec3{7, 0, 2}));
        net->state = FNetworkCtrl::Idle;
        net->ConnectionInit("next case");
    }
}

// Whatever takes the link while a search waits in the queue or on its confirmation, the client queues afresh on a new
// link and says so, rather than leave the player watching a count that nothing will end.
TEST_F(MatchmakingTest, ALinkLostBeforeTheMatchFormsQueuesAfresh) {
    const Bytes allConfirmed = PeerWire::Framed(AllConfirmRes, {});
    Bytes flipped = allConfirmed;
    flipped[5] ^= 0x01;  // Its type becomes one that no message has, and the frame is passed over.
    struct Case {
        const char* fault;
        bool confirming;
        std::function<void(MatchPeer&)> strike;
        float seconds;  // Until the client must have queued again; none after a cut that it has seen.
    };
    const Case cases[] = {
        {"a cut in the queue", false, [this](MatchPeer&) { Cut(); }, 0},
        {"a cut at the confirmation", true, [this](MatchPeer&) { Cut(); }, 0},
        {"a stall", true, [](MatchPeer& server) { server.silent = true; }, 3.5f},
        {"a frame of 64 KiB", true, [](MatchPeer& server) { server.SendRaw(0, Hex("00 00 01 00 29 00 00 00")); }, 3.5f},
        {"a flipped byte in the answer", true, [&](MatchPeer& server) { server.SendRaw(0, flipped); },
         FNetworkCtrl::ConfirmAnswerWaitMs / 1000.0f + 0.5f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fault);
        peer.silent = false;
        net->Match_OnStartMatch({});
        Step(6);
        const int connections = peer.ConnectionCount();
        const size_t queued = peer.ClientAt(0).Payloads(ClientMatchReq).size();
        net->state = FNetworkCtrl::Matching;
        screen->searchesAgain = screen->searchesLost = 0;
        if (test.confirming) Receive(ClientConfirmRes, Hex("07 00 00 00 00 00 00 00"));
        test.strike(peer);
        if (test.seconds > 0) {
            Wait(test.seconds - 1);
            EXPECT_EQ(screen->searchesAgain, 0);
            Wait(1);
        }
        EXPECT_EQ(screen->searchesAgain, 1);
        EXPECT_EQ(peer.ConnectionCount(), connections + 1);
        if (!peer.silent) {
            Step(6);
            EXPECT_EQ(peer.ClientAt(0).Payloads(ClientMatchReq).size(), queued + 1);
        }
        EXPECT_EQ(screen->searchesLost, 0);
    }
}

// Wherever the link is lost in the confirmation's or the pick's frames, each way, the player hears of it within 5 s: at
// the confirmation the client queues afresh on a new link; at the pick the match is gone with the link, and the screen
// is told so (it plays the match with bots, or goes back to the room's selection).
TEST_F(MatchmakingTest, ALinkCutAtAnyByteOfTheConfirmationOrThePickIsToldAtOnce) {
    using PeerWire::Way;
    struct Case {
        const char* frame;
        bool picking;
        Way way;
        int32_t type;
        int64_t length;
    };
    const Case cases[] = {
        {"the confirmation", false, Way::In, IAmConfirm, 9},
        {"the confirmation's echo", false, Way::Out, IAmConfirmRes, 12},
        {"everybody's confirmation", false, Way::Out, AllConfirmRes, 8},
        {"the pick", true, Way::In, ChangeCharIdReq, 12},
        {"the pick's echo", true, Way::Out, ChangeCharIdRes, 16},
    };
    MatchRoster::PlayerInfo pick;
    pick.cType = 2;
    for (const Case& test : cases) {
        for (int64_t byte = 0; byte < test.length; ++byte) {
            SCOPED_TRACE(testing::Message() << test.frame << ", byte " << byte);
            net->Match_OnStartMatch({});
            Step(6);
            net->state = FNetworkCtrl::Matching;
            Receive(ClientConfirmRes, Hex("07 00 00 00 00 00 00 00"));
            if (test.picking) {
                Receive(AllConfirmRes, {});
                ASSERT_EQ(net->matchingState, FNetworkCtrl::Selecting);
            }
            screen->searchesAgain = screen->unlinks = 0;
            const int connections = peer.ConnectionCount();
            const size_t landed = peer.LandedCuts().size();
            peer.CutAt({test.way, 0, byte, test.type}, 0);
            if (test.picking) {
                net->Match_OnCTypeChance(pick);
            } else {
                net->Match_OnMyMatchOk();
            }
            int& told = test.picking ? screen->unlinks : screen->searchesAgain;
            ASSERT_TRUE(WaitUntil([&] { return told > 0; }, 5));
            ASSERT_EQ(peer.LandedCuts().size(), landed + 1);
            EXPECT_EQ(peer.LandedCuts().back().byte, byte);
            EXPECT_EQ(peer.LandedCuts().back().type, test.type);
            EXPECT_EQ(screen->searchesLost, 0);
            Step(6);
            EXPECT_EQ(told, 1);
            if (test.picking) {
                EXPECT_FALSE(net->GetClient()->IsConnected());
                EXPECT_EQ(peer.ConnectionCount(), connections);
            } else {
                EXPECT_EQ(peer.ConnectionCount(), connections + 1);
            }
        }
    }
}

// A server that is gone ends the search with a word once its greeting has been waited for; so do links lost again and
// again in one search.
TEST_F(MatchmakingTest, ASearchWhoseLinkCannotBeHadAgainEnds) {
    for (int cut = 0; cut < FNetworkCtrl::MostSearchRestarts; ++cut) {
        Cut();
        ASSERT_TRUE(WaitUntil([&] { return net->checkServerAsk; }, 2));
    }
    EXPECT_EQ(screen->searchesAgain, FNetworkCtrl::MostSearchRestarts);
    EXPECT_EQ(screen->searchesLost, 0);
    Cut();
    EXPECT_EQ(screen->searchesLost, 1);
    EXPECT_EQ(peer.ConnectionCount(), FNetworkCtrl::MostSearchRestarts + 1);

    net->Match_OnStartMatch({});
    Step(6);
    screen->searchesLost = 0;
    peer.ShutDown();
    AwaitTheLinksEnd();
    Wait(9.5f);
    EXPECT_EQ(screen->searchesAgain, FNetworkCtrl::MostSearchRestarts + 1);
    EXPECT_EQ(screen->searchesLost, 1);
    EXPECT_EQ(net->State(), FNetworkCtrl::Idle);
}

}  // namespace

DEFINE_COMPONENT(FakeScreen)

#include <gmock/gmock.h>

#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "engine/core/Random.h"
#include "net/match/ConnectionInfo.h"
#include "net/match/FMsgType.h"
#include "net/match/MsgDispatch.h"
#include "net/match/link/NetMatchTest.h"
#include "net/match/rooms/CustomRoom.h"
#include "net/match/rooms/RoomChat.h"
#include "playerdata/Manager.h"
#include "services/AnalyticsHub.h"
#include "services/Analytics_Zarn.h"
#include "support/ScriptedPeer.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/rooms/RankedRoomLink.h"

using testing::ElementsAre;

namespace {

constexpr int32_t CreateCustomRoomReq = 108, JoinCustomRoomReq = 118, JoinCustomRoomRes = 119,
                  NewPlayerEnterCustomRoom = 126, CheckCustomPlayerOnlineReq = 127, CheckCustomPlayerOnlineRes = 128,
                  KickPlayerRes = 132, ChangePlayerTypeReq = 133, ChangePlayerTypeRes = 134, CusRoomConfirmReq = 135,
                  CusRoomConfirmRes = 136, CusRoomBeginReq = 137, CusRoomBeginRes = 138, CusRoomNotReady = 139,
                  JoinRoomError = 140, CustomRoomDisband = 141, CusMatchingReq = 147, CusMatchingRes = 148,
                  MatchError = 154, ClientMatchReq = 36, GetCustomRoomListReq = 234, GetCustomRoomListRes = 235,
                  MakeRoomPublicReq = 238, BattleReq = 252, SpecialPlayerEndPointRes = 183;

class RoomMessagesTest : public NetMatchTest {
protected:
    RoomMessagesTest() {
        const Ref<PlayerData::Manager> data = PlayerData::Manager::Instance();
        data->Net_SetPlayerName("Al", {});
        data->Net_SetPlayerAvatar(3, {});
    }

    // Asks for a room, or a new one, and steps until the answer has come or the steps run out.
    void Join(CustomRoomInvitedInfo info, int frames = 8) {
        CustomRoom::JoinRoomReq(
            [this](const std::string& text, const CustomRoomInvitedInfo&) { results.push_back(text); }, info);
        Step(frames);
    }
    CustomRoomInvitedInfo Listed(int id) {
        CustomRoomInvitedInfo info;
        info.RID = id;
        info.IP = MatchPeer::Address;
        return info;
    }
    std::vector<std::string> results;
};

// What the game books for analytics.
class BookedEvents : public AnalyticsHub {
public:
    void LogEvent(const AnalyticsEvent& event) override { actions.push_back(event.action); }
    std::vector<std::string> actions;
};

TEST_F(RoomMessagesTest, EveryRequestToJoinOrCreateARoomIsBooked) {
    BookedEvents booked;
    AnalyticsHub::Install(&booked);
    ASSERT_TRUE(WaitUntil([] { return Analytics_Zarn::Instance().IsInited(); }, 12));
    booked.actions.clear();
    Join(CustomRoom::NewRoom());
    Join(Listed(77));
    EXPECT_EQ(std::ranges::count(booked.actions, std::string{"CreatCustomRoom"}), 2);
    AnalyticsHub::Install(nullptr);
}

TEST_F(RoomMessagesTest, CreatesARoomAsItsHostAndReadiesTheHost) {
    Join(CustomRoom::NewRoom());
    const std::vector<Bytes> asked = peer.ClientAt(0).Payloads(CreateCustomRoomReq);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], Hex("00 00 00 02 00 00 00 41 6C 03 00 00 00"));
    EXPECT_THAT(results, ElementsAre("ok"));
    const CustomRoom::Room room = CustomRoom::Current();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->roomID, 500);
    ASSERT_EQ(room->AllPlayers().size(), 1u);
    EXPECT_TRUE(room->myData->IsLaird());
    EXPECT_EQ(room->myData->TeamFlag(), CustomRoom::HunterSide);
    EXPECT_EQ(net->rooms.CustomerRoomServer, "127.0.0.1");
    EXPECT_EQ(ConnectionInfo::NetGameEntrance(), ConnectionInfo::ByCustomRoom);
    // The new host asks to be ready, the echo sets the flag, and the online check has gone out.
    EXPECT_THAT(peer.ClientAt(0).Payloads(CusRoomConfirmReq), ElementsAre(Hex("01 E9 03 00 00")));
    EXPECT_TRUE(room->myData->IsReady());
    EXPECT_FALSE(peer.ClientAt(0).Payloads(CheckCustomPlayerOnlineReq).empty());
}

TEST_F(RoomMessagesTest, ReportsARoomThatIsGoneOrFull) {
    peer.rooms.push_back({600, {}, {}, false});
    Join(Listed(600));
    ASSERT_EQ(peer.ClientAt(0).Payloads(JoinCustomRoomReq).size(), 1u);
    EXPECT_EQ(peer.ClientAt(0).Payloads(JoinCustomRoomReq)[0],
              Hex("58 02 00 00 01 00 00 02 00 00 00 41 6C 03 00 00 00"));
    peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != JoinCustomRoomReq) return false;
        peer.Send(client, JoinRoomError, Hex("02"));
        return true;
    };
    Join(Listed(600));
    EXPECT_THAT(results, ElementsAre("Sorry, this room has been closed.", "Sorry, this room is full."));
    EXPECT_FALSE(CustomRoom::Current());
    EXPECT_EQ(net->customState, -1);
}

// A refusal of another kind, a refusal whose code reads as the success code, and a join that the server never answers
// each end with one failure and no room; a late answer to the request given up makes none either.
TEST_F(RoomMessagesTest, AnyOtherRefusalOrNoAnswerEndsTheJoinWithAFailure) {
    for (const char* code : {"01", "03", "FF"}) {
        SCOPED_TRACE(code);
        peer.intercept = [this, code](size_t client, const MatchPeer::Frame& frame) {
            if (frame.type != JoinCustomRoomReq) return false;
            peer.Send(client, JoinRoomError, Hex(code));
            return true;
        };
        results.clear();
        Join(Listed(600));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NE(results[0], "ok");
        EXPECT_FALSE(CustomRoom::Current());
    }
    std::optional<size_t> asker;
    peer.intercept = [&](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != JoinCustomRoomReq) return false;
        asker = client;
        return true;
    };
    results.clear();
    Join(Listed(600));
    ASSERT_TRUE(asker);
    Wait(14.0f);
    EXPECT_TRUE(results.empty());
    Wait(1.5f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_NE(results[0], "ok");
    EXPECT_EQ(net->customState, -1);
    // The room's answer after all: the link that asked is gone, and nothing takes the player into the room.
    peer.Send(
        *asker, JoinCustomRoomRes,
        Hex("58 02 00 00 01 00 00 00 37 00 00 00 37 00 00 00 00 00 00 06 00 00 00 42 6F 5F 61 5F 31 04 00 00 00"));
    Step(6);
    EXPECT_FALSE(CustomRoom::Current());
    EXPECT_EQ(results.size(), 1u);
    EXPECT_NE(net->State(), FNetworkCtrl::Matching);
}

// A room whose answer did not name the player has no own member; leaving it still ends it, as it ends any room.
TEST_F(RoomMessagesTest, LeavesARoomWhoseAnswerLeftThePlayerOut) {
    peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type == CheckCustomPlayerOnlineReq) return true;
        if (frame.type != JoinCustomRoomReq) return false;
        peer.Send(
            client, JoinCustomRoomRes,
            Hex("58 02 00 00 01 00 00 00 37 00 00 00 37 00 00 00 00 00 00 06 00 00 00 42 6F 5F 61 5F 31 04 00 00 00"));
        return true;
    };
    Join(Listed(600));
    const CustomRoom::Room room = CustomRoom::Current();
    ASSERT_TRUE(room);
    ASSERT_FALSE(room->myData);
    bool dissolved = false;
    room->onDissolvedEvent.Add(Unowned, [&](CustomRoom&) { dissolved = true; });
    room->ExitRoom();
    Step(2);
    EXPECT_TRUE(dissolved);
    EXPECT_FALSE(CustomRoom::Current());
}

class JoinedRoomTest : public RoomMessagesTest {
protected:
    JoinedRoomTest() {
        // A room of host 55 ("Bo_a", ready) that this client joins on the chicken side.
        peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
            if (frame.type == CheckCustomPlayerOnlineReq) return true;
            if (frame.type != JoinCustomRoomReq) return false;
            peer.Send(client, JoinCustomRoomRes,
                      Hex("58 02 00 00 02 00 00 00 37 00 00 00"
                          "37 00 00 00 00 00 00 06 00 00 00 42 6F 5F 61 5F 31 04 00 00 00"
                          "E9 03 00 00 01 00 00 04 00 00 00 41 6C 5F 30 03 00 00 00"));
            return true;
        };
        Join(Listed(600));
        room = CustomRoom::Current();
    }
    CustomRoom::Member Of(int32_t id) { return room ? room->Find(id) : nullptr; }
    CustomRoom::Room room;
};

TEST_F(JoinedRoomTest, ReadsTheMembersOfTheRoomItJoins) {
    EXPECT_THAT(results, ElementsAre("ok"));
    ASSERT_TRUE(room);
    EXPECT_EQ(room->roomID, 600);
    ASSERT_TRUE(Of(55) && Of(1001));
    EXPECT_EQ(Of(55)->name, "Bo_a");  // Only the last underscore holds the ready flag.
    EXPECT_TRUE(Of(55)->IsLaird() && Of(55)->IsReady());
    EXPECT_EQ(Of(55)->avataID, 4);
    EXPECT_TRUE(Of(1001)->IsSelf() && !Of(1001)->IsLaird() && !Of(1001)->IsReady());
    EXPECT_EQ(Of(1001)->TeamFlag(), CustomRoom::ChickenSide);
    EXPECT_EQ(room->myData, Of(1001));
}

TEST_F(JoinedRoomTest, FollowsTheServerOnTeamsReadinessKicksAndArrivals) {
    ASSERT_TRUE(room);
    room->SetTeamFlag(0);
    Step(2);
    EXPECT_THAT(peer.ClientAt(0).Payloads(ChangePlayerTypeReq), ElementsAre(Hex("00 E9 03 00 00")));
    EXPECT_EQ(Of(1001)->TeamFlag(), 1);  // Only the server's word changes the room.
    peer.Send(0, NewPlayerEnterCustomRoom, Hex("4D 00 00 00 01 00 00 02 00 00 00 43 79 05 00 00 00"));
    peer.Send(0, ChangePlayerTypeRes, Hex("00 E9 03 00 00"));
    peer.Send(0, CusRoomConfirmRes, Hex("01 E9 03 00 00"));
    peer.Send(0, ChangePlayerTypeRes, Hex("00 E7 03 00 00"));  // Nobody of that id.
    peer.Send(0, KickPlayerRes, Hex("E7 03 00 00"));
    peer.Send(0, JoinCustomRoomRes, Hex("58 02 00 00 FF FF FF 7F 37 00 00 00"));  // A count it cannot hold.
    Step(3);
    ASSERT_TRUE(Of(77));
    EXPECT_EQ(Of(77)->name, "Cy");
    EXPECT_EQ(Of(1001)->TeamFlag(), 0);
    EXPECT_TRUE(Of(1001)->IsReady());
    EXPECT_EQ(room->AllPlayers().size(), 3u);
    peer.Send(0, KickPlayerRes, Hex("4D 00 00 00"));
    Step(2);
    EXPECT_FALSE(Of(77));
    EXPECT_EQ(room->AllPlayers().size(), 2u);
}

TEST_F(JoinedRoomTest, TakesOverAsHostWhenTheHostDropsOut) {
    ASSERT_TRUE(room);
    peer.Send(0, CheckCustomPlayerOnlineRes, Hex("E9 03 00 00"));
    Step(3);
    EXPECT_FALSE(Of(55));
    EXPECT_TRUE(Of(1001)->IsLaird());
    // Each host that the room learns of is asked ready: 55 on joining, then this client on taking over.
    EXPECT_THAT(peer.ClientAt(0).Payloads(CusRoomConfirmReq),
                ElementsAre(Hex("01 37 00 00 00"), Hex("01 E9 03 00 00")));
    // An empty list drops nobody.
    peer.Send(0, CheckCustomPlayerOnlineRes, {});
    Step(2);
    EXPECT_TRUE(Of(1001));
    EXPECT_TRUE(net->rooms.CustomOnlinePlayerID.empty());
}

TEST_F(JoinedRoomTest, SearchesWithEveryMembersTeamAndBeginsOnTheFinalList) {
    ASSERT_TRUE(room);
    peer.Send(0, NewPlayerEnterCustomRoom, Hex("4D 00 00 00 01 00 00 02 00 00 00 43 79 05 00 00 00"));
    Step(2);
    room->SearchMatch();
    room->BeginPlay();
    Step(2);
    const Bytes entries = Hex("37 00 00 00 00 E9 03 00 00 01 4D 00 00 00 01");
    EXPECT_THAT(peer.ClientAt(0).Payloads(CusMatchingReq), ElementsAre(entries));
    EXPECT_EQ(entries.size(), 15u);
    EXPECT_THAT(peer.ClientAt(0).Payloads(CusRoomBeginReq), ElementsAre(entries));

    std::vector<std::string> begun;
    CustomRoom::onBeginPlayEvent().Add(Unowned, [&](CustomRoom&, const std::string& text) { begun.push_back(text); });
    peer.Send(0, CusRoomNotReady, {});
    Step(2);
    peer.Send(0, CusRoomBeginRes, Hex("37 00 00 00 00 E9 03 00 00 00 4D 00 00 00 01 EE"));
    Step(2);
    EXPECT_THAT(begun, ElementsAre("Not every player is ready.", "ok"));
    EXPECT_EQ(Of(1001)->TeamFlag(), 0);
    ASSERT_EQ(net->matchingPlayer.size(), 3u);
    EXPECT_EQ(net->matchingPlayer[2].playerName, "Cy");
    EXPECT_EQ(net->customState, 2);
    // After the start a disband is ignored.
    peer.Send(0, CustomRoomDisband, {});
    Step(2);
    EXPECT_EQ(net->customState, 2);
}

// A refusal answers a request to join or make a room; one that comes in a room answers nothing and leaves it be.
TEST_F(JoinedRoomTest, ARefusalThatAnswersNoRequestLeavesTheRoomAsItIs) {
    ASSERT_TRUE(room);
    results.clear();
    peer.Send(0, JoinRoomError, Hex("00"));
    Step(4);
    EXPECT_EQ(CustomRoom::Current(), room);
    EXPECT_EQ(net->State(), FNetworkCtrl::Matching);
    EXPECT_TRUE(results.empty());
    peer.Send(0, ChangePlayerTypeRes, Hex("01 37 00 00 00"));
    Step(3);
    EXPECT_EQ(Of(55)->TeamFlag(), 1) << "the room's link still carries its news";
}

// A room left is done with: a search's start that a later link hears does not start the old room's search.
TEST_F(JoinedRoomTest, ARoomLeftHearsNoMoreOfItsSearch) {
    ASSERT_TRUE(room);
    int begun = 0;
    room->onBeginMatchEvent.Add(Unowned, [&](CustomRoom&) { ++begun; });
    room->ExitRoom();
    Step(3);
    ASSERT_FALSE(CustomRoom::Current());
    Queue();
    Step(4);
    peer.Send(peer.Clients().size() - 1, CusMatchingRes, Hex("01"));
    Step(3);
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(room->matchState, 0);
}

TEST_F(JoinedRoomTest, LeavesTheRoomWhenTheSearchFails) {
    ASSERT_TRUE(room);
    std::vector<std::string> toasts;
    CustomRoom::OnToast().Add(Unowned, [&](const CustomRoom::Toast& toast) { toasts.push_back(toast.text); });
    bool dissolved = false;
    room->onDissolvedEvent.Add(Unowned, [&](CustomRoom&) { dissolved = true; });
    peer.Send(0, CusMatchingRes, Hex("01"));
    Step(2);
    EXPECT_EQ(room->matchState, 1);
    peer.Send(0, MatchError, Hex("FE FF FF FF"));
    Step(2);
    EXPECT_TRUE(dissolved);
    EXPECT_THAT(toasts, ElementsAre("The search went wrong. Please try again in a moment."));
    EXPECT_FALSE(CustomRoom::Current());
    EXPECT_EQ(net->customState, -1);
}

// A room whose link falls silent is left here as the player's own leave would leave it, and its chat channel stops
// with the link, as it stops when the client goes.
TEST_F(JoinedRoomTest, ASilentRoomLinkLeavesTheRoomAndStopsItsChannel) {
    ASSERT_TRUE(room);
    EXPECT_TRUE(RoomChat::IsRunning());
    bool dissolved = false;
    room->onDissolvedEvent.Add(Unowned, [&](CustomRoom&) { dissolved = true; });
    peer.silent = true;
    Wait(2.9f);
    EXPECT_FALSE(dissolved);
    Wait(0.6f);
    EXPECT_TRUE(dissolved);
    EXPECT_FALSE(CustomRoom::Current());
    EXPECT_FALSE(RoomChat::IsRunning());
    EXPECT_EQ(net->customState, -1);

    peer.silent = false;
    Join(Listed(600));
    ASSERT_TRUE(RoomChat::IsRunning());
    Destroy(net->object);
    Step();
    EXPECT_FALSE(RoomChat::IsRunning());
}

// An end point of a member that the match server sends and that does not read is told to the backend, as the match
// link's faults are: the first few only, however often it comes. One that reads is taken.
TEST_F(JoinedRoomTest, ReportsTheFirstFewEndPointsThatDoNotRead) {
    ASSERT_TRUE(room);
    ScriptedPeer backend;
    backend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    const Ref<SceneObject> host = SceneObject::Create("DBServer");
    host->tag = DBClient::Tag;
    const Ref<DBClient> db = host->Add<DBClient>();
    db->ServerPort = backend.Port();
    backend.KeepPaceWith([db] { return db ? db->GetClient() : nullptr; });
    Step(2);
    for (int bad = 0; bad < 6; ++bad) {
        peer.Send(0, SpecialPlayerEndPointRes, ByteWriter{}.Int32(55).Text("127.0.0.1:port").Data());
        Step();
    }
    peer.Send(0, SpecialPlayerEndPointRes, ByteWriter{}.Int32(55).Text("127.0.0.1:4567").Data());
    Step(3);
    EXPECT_THAT(backend.Texts(DBMsgType::SendExcetionDataReq),
                ElementsAre("SpecialPlayerEndPointRes:no end point,127.0.0.1:port",
                            "SpecialPlayerEndPointRes:no end point,127.0.0.1:port",
                            "SpecialPlayerEndPointRes:no end point,127.0.0.1:port"));
    ASSERT_TRUE(Of(55)->RemoteEndPoint);
    EXPECT_EQ(Of(55)->RemoteEndPoint->port, 4567);
    net->ConnectionClose();
    Destroy(host);
    Step(2);
}

// A kick and a team change that came in the frame in which the room broke up belong to that room: the next room
// that the player joins keeps them in it.
TEST_F(JoinedRoomTest, WhatTheLastRoomLeftUndoneIsNotAppliedToTheNext) {
    ASSERT_TRUE(room);
    peer.Send(0, KickPlayerRes, Hex("E9 03 00 00"));
    peer.Send(0, ChangePlayerTypeRes, Hex("01 37 00 00 00"));
    peer.Send(0, CustomRoomDisband, Bytes{});
    Step(3);
    ASSERT_FALSE(CustomRoom::Current());

    results.clear();
    Join(Listed(600));
    EXPECT_THAT(results, ElementsAre("ok"));
    room = CustomRoom::Current();
    ASSERT_TRUE(room);
    Step(3);
    ASSERT_TRUE(Of(1001) && Of(55));
    EXPECT_EQ(Of(55)->TeamFlag(), CustomRoom::HunterSide);
}

// Every lobby message that the client reads, while it is in a room: empty, short and noisy payloads, often naming a
// member that is there. The room holds only members, and a room can be joined afterwards.
TEST_F(JoinedRoomTest, EveryLobbyMessageSurvivesNoiseInARoom) {
    ASSERT_TRUE(room);
    std::vector<int32_t> types;
    for (int32_t number = 0; number <= FMsg::Highest; ++number) {
        const FMsgInfo* info = FMsg::Find(number);
        if (info && info->family == MsgFamily::Lobby && MsgDispatch::Instance().Find(number)) types.push_back(number);
    }
    ASSERT_GE(types.size(), 20u);
    SeededRandom random{3};
    const int32_t ids[] = {55, 1001, 77, 0, -1};
    for (int round = 0; round < 8; ++round) {
        for (const int32_t type : types) {
            Bytes payload(static_cast<size_t>(random.Next(48)));
            for (uint8_t& value : payload) value = static_cast<uint8_t>(random.Next(256));
            if (payload.size() >= 5 && random.Next(3) != 0) {
                const Bytes id = ByteWriter{}.Int32(ids[random.Next(static_cast<int32_t>(std::size(ids)))]).Data();
                std::ranges::copy(id, payload.begin() + random.Next(2));
            }
            if (payload.size() > 8 && random.Next(2)) payload[8] = static_cast<uint8_t>(random.Next(3));
            peer.Send(0, type, payload);
        }
        Step(2 + random.Next(4));
        if (const CustomRoom::Room now = CustomRoom::Current()) {
            for (const CustomRoom::Member& member : now->AllPlayers()) ASSERT_TRUE(member);
            ASSERT_LE(now->AllPlayers().size(), 10u);
        }
    }
    // Some of them end the link on purpose. Afterwards the client joins a room as ever.
    net->ConnectionInit("again");
    ConnectionInfo::Init("again");
    net->serverIp = MatchPeer::Address;
    net->serverPort = peer.Port();
    Step(2);
    results.clear();
    Join(Listed(600));
    EXPECT_THAT(results, ElementsAre("ok"));
    room = CustomRoom::Current();
    ASSERT_TRUE(room);
    EXPECT_TRUE(Of(55) && Of(1001));
}

TEST_F(RoomMessagesTest, ListsPublicRoomsAndThenQueuesAsUsual) {
    peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != GetCustomRoomListReq) return false;
        peer.Send(client, GetCustomRoomListRes,
                  Hex("02 00 00 00"
                      "58 02 00 00 37 00 00 00 01 00 00 00 02 00 00 00 02 00 00 00 42 6F 03 00 00 00 31 2E 32"
                      "59 02 00 00 38 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
        return true;
    };
    std::vector<FCustomRoomInfo> listed;
    bool answered = false;
    net->ViewCusRoomList({Unowned, [&](std::vector<FCustomRoomInfo> rooms) {
                              listed = std::move(rooms);
                              answered = true;
                          }});
    Step(6);
    EXPECT_THAT(peer.ClientAt(0).Payloads(GetCustomRoomListReq), ElementsAre(Hex("E9 03 00 00")));
    ASSERT_TRUE(answered);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].RoomID, 600);
    EXPECT_EQ(listed[0].PlayerID, 55);
    EXPECT_EQ(listed[0].PlayerName, "Bo");
    EXPECT_EQ(listed[0].ServerIpAddress, "1.2");
    EXPECT_EQ(listed[0].ZarnQty, 1);
    EXPECT_EQ(listed[0].ChkQty, 2);
    EXPECT_EQ(listed[1].RoomID, 601);
    EXPECT_TRUE(listed[1].PlayerName.empty() && listed[1].ServerIpAddress.empty());

    // A count that the payload cannot hold answers nothing.
    answered = false;
    peer.Send(0, GetCustomRoomListRes, Hex("FF FF FF 7F 58 02 00 00"));
    Step(2);
    EXPECT_FALSE(answered);

    peer.intercept = {};
    Queue();
    Step(2);  // The list's link is hung up first.
    const auto queued = std::ranges::count_if(
        peer.Clients(), [](const MatchPeer::Client& one) { return !one.Payloads(ClientMatchReq).empty(); });
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(net->State(), FNetworkCtrl::Matching);
}

// A list and a room asked for one after the other while the server has not greeted either: once it greets, the
// link serves the one asked for last, whichever came first, and neither request's retry takes the link from the other.
TEST_F(RoomMessagesTest, TheLastOfAListAndARoomAskedForKeepsTheLink) {
    peer.intercept = [this](size_t client, const MatchPeer::Frame& frame) {
        if (frame.type != GetCustomRoomListReq) return false;
        peer.Send(client, GetCustomRoomListRes, Hex("00 00 00 00"));
        return true;
    };
    for (const bool roomLast : {true, false}) {
        SCOPED_TRACE(roomLast ? "the room asked for last" : "the list asked for last");
        net->ConnectionInit("again");
        ConnectionInfo::Init("again");
        net->serverIp = MatchPeer::Address;
        net->serverPort = peer.Port();
        Step(2);
        results.clear();
        bool listed = false;
        const auto list = [&] {
            net->ViewCusRoomList({Unowned, [&](std::vector<FCustomRoomInfo>) { listed = true; }});
        };
        const auto room = [&] {
            CustomRoom::JoinRoomReq(
                [this](const std::string& text, const CustomRoomInvitedInfo&) { results.push_back(text); },
                CustomRoom::NewRoom());
        };
        peer.silent = true;
        roomLast ? list() : room();
        Step(3);
        roomLast ? room() : list();
        Wait(4.5f);  // Past the wait of both for the greeting.
        peer.silent = false;
        Wait(3.0f);
        if (roomLast) {
            EXPECT_THAT(results, ElementsAre("ok"));
            EXPECT_TRUE(CustomRoom::Current());
        } else {
            EXPECT_TRUE(listed);
            EXPECT_FALSE(CustomRoom::Current());
        }
        if (const CustomRoom::Room made = CustomRoom::Current()) made->ExitRoom();
        Step(3);
    }
}

TEST_F(RoomMessagesTest, PutsARoomOnThePublicList) {
    Join(CustomRoom::NewRoom());
    const CustomRoom::Room room = CustomRoom::Current();
    ASSERT_TRUE(room);
    std::vector<bool> changes;
    room->onMakePublicEvent.Add(Unowned, [&](CustomRoom&, bool value) { changes.push_back(value); });
    room->SetRoomIsPublic(true);
    Step(2);
    room->SetRoomIsPublic(true);
    Step(2);
    EXPECT_THAT(peer.ClientAt(0).Payloads(MakeRoomPublicReq), ElementsAre(Hex("01"), Hex("01")));
    EXPECT_THAT(changes, ElementsAre(true));
    EXPECT_TRUE(peer.rooms.at(0).isPublic);
}

TEST_F(RoomMessagesTest, MakesARankedRoomForTheSeasonScreenOnASecondTry) {
    RoomsUI::WireRankedRoom();
    int creates = 0;
    peer.intercept = [&](size_t, const MatchPeer::Frame& frame) {
        return frame.type == CreateCustomRoomReq && ++creates == 1;  // The first request meets silence.
    };
    int ranked = 0;
    CustomRoom::onCreatRankRoomEvent().Add(Unowned, [&](CustomRoom&) { ++ranked; });
    const auto join = [&] {
        SeasonUI::RankedRoom().join(SeasonUI::RankRoomZarn,
                                    {Unowned, [&](const std::string& result) { results.push_back(result); }});
        Step(6);
    };
    join();
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(CustomRoom::Current());
    join();
    EXPECT_EQ(creates, 2);
    EXPECT_THAT(results, ElementsAre("ok"));
    EXPECT_EQ(ranked, 1);
    const CustomRoom::Room room = CustomRoom::Current();
    ASSERT_TRUE(room);
    EXPECT_EQ(room->roomType, CustomRoom::RoomType::rank_zarn);
    EXPECT_EQ(room->GetMatchType(), CustomRoom::MatchType::rank_zarn);

    // A ranked room searches with the battle request, and the server's answer shows the search.
    SeasonUI::RankedRoom().searchMatch();
    Step(3);
    EXPECT_EQ(peer.ClientAt(0).Payloads(BattleReq).size(), 1u);
    EXPECT_EQ(room->matchState, 1);
}

}  // namespace

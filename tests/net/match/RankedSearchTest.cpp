#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Bytes.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/FrameInbox.h"
#include "net/transport/MessagePack.h"
#include "peers/Road.h"
#include "support/AppTest.h"
#include "support/MatchPeer.h"

using testing::ElementsAre;

namespace {

constexpr int32_t GetIDReq = 0, GetIDRes = 160, ServerAsk = 1, CreateCustomRoomReq = 108, CreateCustomRoomRes = 109,
                  JoinCustomRoomReq = 118, JoinCustomRoomRes = 119, JoinRoomError = 140, CusMatchingReq = 147,
                  CusMatchingRes = 148, PlayerQuitCusMatchingRes = 149, CusMatchingPlayerMatchRes = 150,
                  PlayerLeave = 155, BattleReq = 252, ReconnectReq = 75, ReconnectRes = 76, GameRoomClosed = 179,
                  GameSettle = 223;
// What the tests' games send once their script is done with the match.
constexpr int32_t MatchDone = 9001;
constexpr int32_t NewRoom = -1;

// A player at the level of the wire who, as soon as it is greeted, makes a ranked room of its own on the given side or
// comes into the room given, and searches from it or leaves it when told to; or, coming back to a running match,
// asks to rejoin the match of that room. It keeps every frame that it receives.
class RankedPlayer {
public:
    enum class Greeting { Room, Rejoin };
    RankedPlayer(int port, uint8_t side, std::string name, int32_t room = NewRoom, Greeting greeting = Greeting::Room)
        : side(side), name(std::move(name)), room(room), greeting(greeting) {
        client.ClientProcessReceive = [this](DrelkClientLib::DrelkClient&,
                                             const DrelkClientLib::DrelkSocketEventArgs& args) {
            inbox.Append(args.ReceBuffer.Buffer);
        };
        client.Connect(MatchPeer::Address, port);
    }
    ~RankedPlayer() { client.Disconnect(); }

    void Step() {
        for (VyqMessagePack::MessagePack& frame : inbox.TakeAll()) {
            if (frame.InnerType == GetIDReq) Send(GetIDRes, ByteWriter{}.Int32(account).Data());
            if (frame.InnerType == ServerAsk && greeting == Greeting::Rejoin) {
                Send(ReconnectReq, ByteWriter{}.Int32(room).Data());
            } else if (frame.InnerType == ServerAsk) {
                ByteWriter request;
                if (room != NewRoom) request.Int32(room);
                request.UInt8(side).Int16(0).Int32(static_cast<int32_t>(name.size())).Text(name).Int32(2);
                Send(room == NewRoom ? CreateCustomRoomReq : JoinCustomRoomReq, request.Data());
            }
            received.push_back({frame.InnerType, std::move(frame.Data)});
        }
    }
    void Search() { Send(BattleReq, ByteWriter{}.UInt8(1).Data()); }
    // The search for a game of the room's own, whose other places strangers fill.
    void SearchRoomGame() { Send(CusMatchingReq, {}); }
    void SayMatchDone() { Send(MatchDone, {}); }
    void Leave() { Send(PlayerLeave, ByteWriter{}.UInt8(1).Data()); }
    // Whether the server has answered its room request, with a room or a refusal, or its rejoin.
    bool InRoom() const {
        return !Received(CreateCustomRoomRes).empty() || !Received(JoinCustomRoomRes).empty() ||
               !Received(JoinRoomError).empty() || !Received(ReconnectRes).empty() || !Received(GameRoomClosed).empty();
    }
    std::vector<Bytes> Received(int32_t type) const {
        std::vector<Bytes> payloads;
        for (const auto& [got, payload] : received) {
            if (got == type) payloads.push_back(payload);
        }
        return payloads;
    }
    const DrelkClientLib::DrelkClient* Client() const { return &client; }

private:
    void Send(int32_t type, const Bytes& payload) {
        client.SendAsync(VyqMessagePack::MessagePack::Serialize2(type, payload));
    }

    // A player's account goes with its name, so that a player who comes back on a new link is known again.
    static int32_t AccountOf(const std::string& name) {
        static std::map<std::string, int32_t> accounts;
        return accounts.try_emplace(name, 8001 + static_cast<int32_t>(accounts.size())).first->second;
    }

    const uint8_t side;
    const std::string name;
    const int32_t room;
    const Greeting greeting;
    const int32_t account = AccountOf(name);
    DrelkClientLib::DrelkClient client;
    FrameInbox inbox;
    std::vector<std::pair<int32_t, Bytes>> received;
};

// Reads a line-up: the match's room, then each seat's net id, side and name.
struct LineUp {
    int32_t room = 0;
    struct Entry {
        int32_t netId;
        uint8_t side;
        std::string name;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> seats;
    static LineUp Read(const Bytes& payload) {
        ByteReader in{payload};
        LineUp lineUp;
        lineUp.room = in.Int32();
        for (int32_t left = in.Int32(); left > 0; --left) {
            Entry entry{in.Int32(), in.UInt8(), {}};
            in.Int16();
            entry.name = in.Text(in.Int32());
            lineUp.seats.push_back(entry);
        }
        return lineUp;
    }
};

class RankedSearchTest : public AppTest {
protected:
    RankedSearchTest() {
        match.playersPerMatch = 2;
        match.fillSearch = [this](const std::vector<size_t>& searchers) {
            ++fills;
            FillRoomSearch(match, searchers);
        };
        match.KeepPaceWith([this] {
            std::vector<const DrelkClientLib::DrelkClient*> clients;
            for (const auto& player : players) clients.push_back(player->Client());
            return clients;
        });
    }

    RankedPlayer& Join(uint8_t side, std::string name, int32_t room = NewRoom,
                       RankedPlayer::Greeting greeting = RankedPlayer::Greeting::Room) {
        RankedPlayer& player =
            *players.emplace_back(std::make_unique<RankedPlayer>(match.Port(), side, name, room, greeting));
        EXPECT_TRUE(WaitUntil(
            [&] {
                player.Step();
                return player.InRoom();
            },
            5));
        return player;
    }
    // Its connection closes, as a cut leaves it.
    void Drop(RankedPlayer& player) {
        const auto found = std::ranges::find_if(players, [&](const auto& one) { return one.get() == &player; });
        ASSERT_NE(found, players.end());
        players.erase(found);
    }
    void StepAll(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            for (const auto& player : players) player->Step();
        }
    }

    MatchPeer match;
    std::vector<std::unique_ptr<RankedPlayer>> players;
    int fills = 0;
};

// Two players who search from ranked rooms of their own come into one match: the first search waits for the second,
// and then both rooms hear one line-up, under the first room's number, with the two of them and strangers in the
// places that they leave open.
TEST_F(RankedSearchTest, GathersTheSearchesOfTwoRoomsIntoOneMatch) {
    RankedPlayer& hunter = Join(0, "Speckle");
    RankedPlayer& chicken = Join(1, "Pepper");
    hunter.Search();
    StepAll(6);
    EXPECT_EQ(hunter.Received(CusMatchingRes).size(), 1u);
    EXPECT_TRUE(hunter.Received(CusMatchingPlayerMatchRes).empty()) << "a lone search started a match";
    EXPECT_EQ(fills, 0);

    chicken.Search();
    StepAll(6);
    EXPECT_EQ(fills, 1);
    const std::vector<Bytes> heard = hunter.Received(CusMatchingPlayerMatchRes);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(chicken.Received(CusMatchingPlayerMatchRes), ElementsAre(heard[0]));
    const LineUp lineUp = LineUp::Read(heard[0]);
    EXPECT_EQ(lineUp.room, match.rooms.at(0).id);
    EXPECT_EQ(match.roomId, lineUp.room);
    const int hunterId = match.ClientAt(0).netId, chickenId = match.ClientAt(1).netId;
    EXPECT_THAT(lineUp.seats, ElementsAre(LineUp::Entry{hunterId, 0, "Speckle"}, LineUp::Entry{chickenId, 1, "Pepper"},
                                          LineUp::Entry{3102, 1, "Eve"}, LineUp::Entry{3103, 1, "Ada"},
                                          LineUp::Entry{3104, 1, "Ivy"}));
    // A ranked match, in which each player came alone.
    EXPECT_EQ(match.settledKind, 1);
    EXPECT_EQ(match.ChickenGroups(), 0);
    EXPECT_EQ(match.AllSeats().size(), 5u);
}

// A player whose link is lost while its search waits is no longer one of the match's, also when a newcomer is greeted
// in its place and makes a room of its own: the newcomer's search waits on.
TEST_F(RankedSearchTest, ASearcherWhoLeavesNoLongerCounts) {
    Join(0, "Speckle").Search();
    StepAll(6);
    match.Cut(0);
    players.front().reset();
    players.erase(players.begin());
    StepAll(4);
    RankedPlayer& chicken = Join(1, "Pepper");
    chicken.Search();
    StepAll(6);
    EXPECT_EQ(fills, 0);
    EXPECT_TRUE(chicken.Received(CusMatchingPlayerMatchRes).empty());
}

// A searcher whose link is cut keeps its room and its search: the other player's search, which comes while it is
// away, waits for it, and once it is back in its room on a new link the two are gathered into one match.
TEST_F(RankedSearchTest, KeepsAWaitingSearchAcrossACutOfItsLink) {
    RankedPlayer& hunter = Join(0, "Speckle");
    const int32_t hunterRoom = match.rooms.at(0).id;
    const int hunterId = match.ClientAt(0).netId;
    RankedPlayer& chicken = Join(1, "Pepper");
    hunter.Search();
    StepAll(6);
    match.Cut(0);
    Drop(hunter);
    StepAll(4);

    chicken.Search();
    StepAll(6);
    EXPECT_EQ(fills, 0) << "a searcher whose link is down was counted";
    EXPECT_TRUE(chicken.Received(CusMatchingPlayerMatchRes).empty());

    RankedPlayer& back = Join(0, "Speckle", hunterRoom);
    StepAll(6);
    ASSERT_EQ(match.ClientAt(0).netId, hunterId) << "the hunter was not greeted in its old place";
    EXPECT_TRUE(back.Received(JoinRoomError).empty()) << "its room was given up while it was away";
    ASSERT_EQ(back.Received(JoinCustomRoomRes).size(), 1u);
    EXPECT_EQ(ByteReader{back.Received(JoinCustomRoomRes)[0]}.Int32(), hunterRoom);
    EXPECT_EQ(fills, 1);
    const std::vector<Bytes> heard = back.Received(CusMatchingPlayerMatchRes);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(chicken.Received(CusMatchingPlayerMatchRes), ElementsAre(heard[0]));
    const LineUp lineUp = LineUp::Read(heard[0]);
    EXPECT_EQ(lineUp.room, hunterRoom);
    ASSERT_GE(lineUp.seats.size(), 2u);
    EXPECT_EQ(lineUp.seats[0], (LineUp::Entry{hunterId, 0, "Speckle"}));
    EXPECT_EQ(lineUp.seats[1], (LineUp::Entry{match.ClientAt(1).netId, 1, "Pepper"}));
    EXPECT_EQ(match.settledKind, 1);
}

// A member who leaves a room whose search waits cancels that room's search: the room's other member hears that a
// player quit it, and the room no longer counts towards the match that the other rooms' searches gather.
TEST_F(RankedSearchTest, ACancelledSearchLeavesTheGathering) {
    match.playersPerMatch = 3;
    RankedPlayer& host = Join(1, "Pepper");
    const int32_t team = match.rooms.at(0).id;
    RankedPlayer& friendOfHost = Join(1, "Dotty", team);
    host.Search();
    StepAll(6);
    friendOfHost.Leave();
    StepAll(4);
    Drop(friendOfHost);
    StepAll(4);
    EXPECT_EQ(host.Received(PlayerQuitCusMatchingRes).size(), 1u);

    Join(0, "Speckle").Search();
    Join(1, "Ivy").Search();
    StepAll(6);
    EXPECT_EQ(fills, 0) << "the cancelled search still counted";
    for (const auto& player : players) EXPECT_TRUE(player->Received(CusMatchingPlayerMatchRes).empty());
}

// Two members of one room who came into the room's game together are one chicken group. When one member's link is cut
// in that game, it stays one of the match's players while it is away, whatever the other member sends meanwhile: the
// match waits for it to be done, its seat and its party hold, and once it is back on a new link it is told of its
// own seat, and the settlement names it and the group.
TEST_F(RankedSearchTest, AMemberCutInTheRoomsGameStaysInIt) {
    RankedPlayer& host = Join(1, "Pepper");
    const int32_t room = match.rooms.at(0).id;
    RankedPlayer& mate = Join(1, "Dotty", room);
    host.SearchRoomGame();
    StepAll(6);
    ASSERT_EQ(host.Received(CusMatchingPlayerMatchRes).size(), 1u);
    EXPECT_EQ(match.settledKind, 2);
    EXPECT_EQ(match.ChickenGroups(), 1);
    const int mateId = match.ClientAt(1).netId;
    match.StartGame();
    StepAll(2);

    match.Cut(1);
    Drop(mate);
    StepAll(4);
    host.SayMatchDone();
    StepAll(6);
    const auto seated = [&](int netId) {
        return std::ranges::any_of(match.AllSeats(),
                                   [netId](const MatchPeer::Seat& seat) { return seat.netId == netId; });
    };
    EXPECT_TRUE(seated(mateId)) << "the member who is away lost its seat";
    EXPECT_EQ(match.ChickenGroups(), 1);
    EXPECT_FALSE(match.AllDone()) << "the match would end without the member who is away";

    RankedPlayer& back = Join(1, "Dotty", room, RankedPlayer::Greeting::Rejoin);
    ASSERT_EQ(match.ClientAt(1).netId, mateId);
    const std::vector<Bytes> rejoined = back.Received(ReconnectRes);
    ASSERT_EQ(rejoined.size(), 1u);
    ByteReader states{rejoined[0]};
    std::vector<int32_t> told;
    for (int left = states.UInt8(); left > 0; --left) {
        told.push_back(states.Int32());
        states.Skip(19);
    }
    EXPECT_THAT(told, testing::Contains(mateId)) << "the member who came back was not told of its own seat";
    back.SayMatchDone();
    StepAll(6);
    EXPECT_TRUE(match.AllDone());

    match.Settle();
    StepAll(6);
    const std::vector<Bytes> settled = host.Received(GameSettle);
    ASSERT_EQ(settled.size(), 1u);
    ByteReader in{settled[0]};
    in.Skip(1 + 18);  // The room's kind, the hunter's record.
    std::vector<int32_t> chickens;
    for (int list = 0; list < 2; ++list) {
        for (int32_t left = in.Int32(); left > 0; --left) {
            chickens.push_back(in.Int32());
            in.Skip(14);
        }
    }
    EXPECT_THAT(chickens, testing::Contains(mateId)) << "the settlement left out the member who was cut";
    EXPECT_EQ(in.UInt8(), 1) << "the settlement's chicken groups";
}

// A room's game settles while one member's link is down, and the room's next game starts, under the same room id, with
// the members who stayed. The member who comes back asks for the match that it left: that one is over, and the
// running one is not its match, so the room is closed for it rather than the new game's players given as its own.
TEST_F(RankedSearchTest, AMemberBackAfterItsRoomsGameEndedFindsTheRoomClosed) {
    RankedPlayer& host = Join(1, "Pepper");
    const int32_t room = match.rooms.at(0).id;
    RankedPlayer& mate = Join(1, "Dotty", room);
    host.SearchRoomGame();
    StepAll(6);
    match.StartGame();
    StepAll(2);
    match.Cut(1);
    Drop(mate);
    StepAll(4);
    match.Settle();
    StepAll(4);

    // The room's next game, without the member who is away.
    Join(1, "Ginger");
    match.StartGame();
    StepAll(2);
    RankedPlayer& back = Join(1, "Dotty", match.roomId, RankedPlayer::Greeting::Rejoin);
    EXPECT_TRUE(back.Received(ReconnectRes).empty()) << "told the players of a match it is not in";
    EXPECT_EQ(back.Received(GameRoomClosed).size(), 1u);
}

}  // namespace

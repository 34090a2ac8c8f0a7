#include <set>
#include <thread>

#include "engine/core/Random.h"
#include "net/match/udp/RoomChannel.h"
#include "support/AppTest.h"
#include "support/RoomUdpPeer.h"
#include "support/ScriptedPeer.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

namespace {

// A room of three as the room model would keep it, with its filter of lines already shown.
class Room : public RoomMembers {
public:
    explicit Room(int32_t own) : own(own) {}

    int32_t OwnId() const override { return own; }
    std::vector<int32_t> MemberIds() const override { return ids; }
    std::optional<UdpEndPoint> EndPointOf(int32_t id) const override {
        const auto found = endPoints.find(id);
        return found == endPoints.end() ? std::nullopt : std::optional{found->second};
    }
    void SetEndPoint(int32_t id, UdpEndPoint endPoint) override {
        if (std::ranges::find(ids, id) != ids.end()) endPoints[id] = endPoint;
    }
    bool NotThrough(int32_t id) const override { return notThrough.contains(id); }
    void SetNotThrough(int32_t id) override { notThrough.insert(id); }
    void OnChat(const SMSInfo& chat) override {
        if (seen.insert({chat.Pid, chat.MsgID}).second) shown.push_back(chat.Msg);
    }

    int32_t own;
    std::vector<int32_t> ids{3, 5, 9};
    std::map<int32_t, UdpEndPoint> endPoints;
    std::set<int32_t> notThrough;
    std::set<std::pair<int32_t, int32_t>> seen;
    std::vector<std::string> shown;
};

class RoomChannelTest : public AppTest {
protected:
    struct Member {
        explicit Member(RoomChannelTest& test, int32_t id)
            : room(id),
              channel(client, [&test, id](int32_t type, Bytes payload) { test.ToMatchServer(id, type, payload); }) {
            channel.SetRoom(&room);
        }
        CustomRoomMsgClient client;
        Room room;
        RoomChannel channel;
        int endPointRequests = 0;
        int relayed = 0;
    };

    RoomChannelTest() {
        for (const int32_t id : {3, 5, 9}) {
            auto& member = *members.emplace(id, std::make_unique<Member>(*this, id)).first->second;
            EXPECT_TRUE(member.client.InitSocket(id, RoomUdpPeer::Address, peer.Port()));
            EXPECT_TRUE(member.client.Start());
        }
    }

    Member& At(int32_t id) { return *members.at(id); }

    // What the match server would do with the channel's messages over TCP.
    void ToMatchServer(int32_t from, int32_t type, const Bytes& payload) {
        if (type == RoomRelayMsg::SpecialPlayerEndPointReq) {
            ++At(from).endPointRequests;
            if (!answersEndPoints) return;
            At(from).channel.OnSpecialPlayerEndPoint(peer.SpecialEndPointAnswer(ByteReader{payload}.Int32()));
        } else if (type == RoomRelayMsg::TransferSMSReq) {
            ++At(from).relayed;
            const auto [to, answer] = peer.Relay(payload);
            if (members.contains(to)) At(to).channel.OnTransferSMSRes(answer);
        }
    }

    // Steps the game while the channels' threads work, for up to `seconds` of real time.
    bool PumpUntil(const std::function<bool()>& done, double seconds = 8) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>{seconds};
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Step();
            for (auto& [id, member] : members) member->channel.Step(Clock::Milliseconds());
            std::this_thread::sleep_for(std::chrono::milliseconds{5});
        }
        return true;
    }

    void Settle(double seconds) {
        PumpUntil([] { return false; }, seconds);
    }

    UdpEndPoint Local(int32_t id) {
        return {.address = UdpEndPoint::Loopback, .port = At(id).client.LocalEndPoint().port};
    }

    bool AllKnowEachOther() {
        for (const int32_t id : {3, 5, 9}) {
            if (At(id).room.endPoints.size() != 2) return false;
        }
        return true;
    }

    RoomUdpPeer peer;
    bool answersEndPoints = true;
    std::map<int32_t, std::unique_ptr<Member>> members;
};

TEST_F(RoomChannelTest, MembersLearnEachOthersEndPointsFromTheServer) {
    answersEndPoints = false;
    ASSERT_TRUE(PumpUntil([&] { return peer.Received(0) == 3 && peer.Received(2) == 3; }));
    EXPECT_THAT(At(3).room.endPoints, IsEmpty());
    // Over UDP, as a list for one member and as a single end point for another.
    At(3).client.RequestMemberEndPoints();
    peer.Announce(5, 9);
    ASSERT_TRUE(PumpUntil([&] { return At(3).room.endPoints.size() == 2 && At(5).room.endPoints.contains(9); }));
    EXPECT_EQ(At(3).room.endPoints.at(5), Local(5));
    EXPECT_EQ(At(3).room.endPoints.at(9), Local(9));
    EXPECT_EQ(At(5).room.endPoints.at(9), Local(9));
    // The rest through the match server, which the keep-in-touch step keeps asking for what is still unknown.
    EXPECT_GT(At(9).endPointRequests, 1);
    answersEndPoints = true;
    ASSERT_TRUE(PumpUntil([&] { return AllKnowEachOther(); }));
    EXPECT_EQ(At(9).room.endPoints.at(3), Local(3));
    // The first check and the list request were acknowledged, so nothing waits.
    EXPECT_TRUE(PumpUntil([&] { return At(3).client.AwaitingAcknowledgement() == 0; }));
}

TEST_F(RoomChannelTest, ChatGoesDirectlyAndIsAcknowledged) {
    ASSERT_TRUE(PumpUntil([&] { return AllKnowEachOther(); }));
    At(3).channel.SendChat("hello");
    At(9).channel.SendChat("hi all");
    // Each line reaches each other member on a datagram of its own, so every one of them is waited for.
    ASSERT_TRUE(PumpUntil(
        [&] { return At(5).room.shown.size() == 2 && !At(3).room.shown.empty() && !At(9).room.shown.empty(); }));
    EXPECT_THAT(At(5).room.shown, UnorderedElementsAre("hello", "hi all"));
    EXPECT_THAT(At(9).room.shown, ElementsAre("hello"));
    EXPECT_THAT(At(3).room.shown, ElementsAre("hi all"));
    ASSERT_TRUE(PumpUntil(
        [&] { return At(3).client.AwaitingAcknowledgement() == 0 && At(9).client.AwaitingAcknowledgement() == 0; }));
    // Acknowledged: no resend came, and nothing took the relay.
    Settle(1.5);
    EXPECT_THAT(At(5).room.shown, UnorderedElementsAre("hello", "hi all"));
    EXPECT_EQ(At(3).relayed + At(9).relayed, 0);
    EXPECT_EQ(peer.Received(184), 0);
}

TEST_F(RoomChannelTest, AnUnansweredLineTakesTheRelayOnceAndLaterOnesGoThereAtOnce) {
    // Member 5 seems to be where nothing answers.
    UdpSocket blackHole;
    blackHole.Open({.address = UdpEndPoint::Loopback, .port = 0});
    peer.ReportAs(5, blackHole.LocalEndPoint());
    ASSERT_TRUE(PumpUntil([&] { return AllKnowEachOther(); }));

    At(3).channel.SendChat("are you there");
    ASSERT_TRUE(PumpUntil([&] { return At(3).relayed > 0; }));
    // Four tries, then the relay with the same id.
    std::vector<int32_t> tries;
    while (const auto datagram = blackHole.Receive(0, 2048)) {
        ByteReader reader{datagram->bytes};
        reader.Skip(4);
        if (reader.Int32() == static_cast<int32_t>(UDPMsgType::SendMsgReq)) tries.push_back(reader.Int32());
    }
    ASSERT_EQ(tries.size(), 4u);
    EXPECT_THAT(tries, testing::Each(tries.front()));
    ASSERT_TRUE(PumpUntil([&] { return At(5).room.shown.size() == 1; }));
    EXPECT_THAT(At(5).room.shown, ElementsAre("are you there"));
    EXPECT_THAT(At(9).room.shown, ElementsAre("are you there"));
    EXPECT_EQ(At(3).relayed, 1);
    EXPECT_TRUE(At(3).room.NotThrough(5));
    EXPECT_FALSE(At(3).room.NotThrough(9));
    EXPECT_TRUE(At(5).room.seen.contains({3, tries.front()}));

    At(3).channel.SendChat("again");
    ASSERT_TRUE(PumpUntil([&] { return At(5).room.shown.size() == 2 && At(9).room.shown.size() == 2; }));
    EXPECT_EQ(At(3).relayed, 2);
}

// A fourth socket that knows the ids and the ports speaks for the server and for member 5.
TEST_F(RoomChannelTest, ForgedAndBrokenDatagramsChangeNothing) {
    UdpSocket blackHole;
    blackHole.Open({.address = UdpEndPoint::Loopback, .port = 0});
    peer.ReportAs(5, blackHole.LocalEndPoint());
    ASSERT_TRUE(PumpUntil([&] { return AllKnowEachOther(); }));
    const auto known = At(3).room.endPoints;

    UdpSocket mallory;
    mallory.Open({.address = UdpEndPoint::Loopback, .port = 0});
    const std::string there = mallory.LocalEndPoint().ToString();
    const auto datagram = [](UDPMsgType type, int32_t id, const Bytes& data) {
        return UdpMessage::Serialize(type, id, data);
    };
    const auto int32 = [](int32_t value) { return Bytes(ByteWriter{}.Int32(value).Data()); };

    At(3).channel.SendChat("for five");
    // The forger has overheard the line's id.
    int32_t pending = 0;
    ASSERT_TRUE(PumpUntil([&] {
        const auto overheard = blackHole.Receive(0, 2048);
        const auto parsed = overheard ? UdpMessage::Parse(overheard->bytes) : std::nullopt;
        if (parsed && parsed->type == UDPMsgType::SendMsgReq) pending = parsed->id;
        return pending != 0;
    }));
    const UdpEndPoint to = Local(3);
    mallory.SendTo(to, datagram(UDPMsgType::SendMsgRes, 1, int32(pending)));
    mallory.SendTo(to, datagram(UDPMsgType::FirstCheckRes, 1, int32(pending)));
    mallory.SendTo(
        to, datagram(UDPMsgType::OtherPlayerRemoteEndPointRes, 1, int32(0) + Utf8("5-" + there + "\n9-" + there)));
    mallory.SendTo(to, datagram(UDPMsgType::SpecialPlayerEndPointRes, 1, int32(0) + int32(9) + Utf8(there)));
    // Member 5's line from the wrong place, and from 5's place (as the server told it) but not for us.
    mallory.SendTo(to, datagram(UDPMsgType::SendMsgReq, 77, UdpMessage::ChatData(5, 3, "forged")));
    blackHole.SendTo(to, datagram(UDPMsgType::SendMsgReq, 79, UdpMessage::ChatData(5, 9, "not for you")));
    mallory.SendTo(to, datagram(UDPMsgType::PlayerKeepInTouchReq, 80, Hex("01")));
    // Broken ones: short, a length that lies, too long for the buffer, and from the server with bad end points.
    for (const Bytes& broken : {Hex("01"), Hex("0C000000 07000000"), Hex("10000000 07000000 01000000 05000000"),
                                Bytes(1500, 0x11), datagram(UDPMsgType::SendMsgReq, 78, Hex("05"))}) {
        mallory.SendTo(to, broken);
    }
    for (const char* text : {"9-nowhere", "x-127.0.0.1:80", "9-127.0.0.1:0", "9-127.0.0.1:99999", "9127.0.0.1:80"}) {
        peer.SendRaw(3, datagram(UDPMsgType::OtherPlayerRemoteEndPointRes, 1, int32(0) + Utf8(text)));
    }
    peer.SendRaw(3, datagram(UDPMsgType::SpecialPlayerEndPointRes, 1, int32(0) + int32(9) + Utf8("127.0.0.1")));
    peer.SendRaw(3, datagram(UDPMsgType::SpecialPlayerEndPointRes, 1, int32(0)));
    At(3).channel.OnSpecialPlayerEndPoint(int32(9));
    At(3).channel.OnSpecialPlayerEndPoint(int32(9) + Utf8("127.0.0.1:"));
    At(3).channel.OnTransferSMSRes(Hex("01000000 05000000"));
    std::vector<std::string> reports;
    At(3).channel.ReportException = [&](const std::string& report) { reports.push_back(report); };
    At(3).channel.OnSpecialPlayerEndPoint(int32(9) + Utf8("127.0.0.1:x"));
    EXPECT_THAT(reports, ElementsAre("SpecialPlayerEndPointRes:no end point,127.0.0.1:x"));

    // The line still took the relay, since no forged acknowledgement counted.
    ASSERT_TRUE(PumpUntil([&] { return At(5).room.shown.size() == 1; }));
    EXPECT_EQ(At(3).relayed, 1);
    EXPECT_EQ(At(3).room.endPoints, known);
    EXPECT_THAT(At(3).room.shown, IsEmpty());
    // Nobody answered the forger, nor acknowledged the line that was not for us.
    EXPECT_FALSE(mallory.Receive(200, 2048).has_value());
    while (const auto answer = blackHole.Receive(0, 2048)) {
        ByteReader reader{answer->bytes};
        reader.Skip(4);
        EXPECT_NE(reader.Int32(), static_cast<int32_t>(UDPMsgType::SendMsgRes));
    }
    // And the channel still works.
    At(9).channel.SendChat("still here");
    ASSERT_TRUE(PumpUntil([&] { return At(3).room.shown.size() == 1; }));
}

// Datagrams of every type with their fields changed or noise in them, from a stranger and from the server, and
// relayed messages of any bytes: the members from elsewhere change nothing, and the channel still carries a line.
TEST_F(RoomChannelTest, SurvivesMutatedDatagramsAndRelayedMessages) {
    ASSERT_TRUE(PumpUntil([&] { return AllKnowEachOther(); }));
    const auto known = At(3).room.endPoints;
    UdpSocket mallory;
    mallory.Open({.address = UdpEndPoint::Loopback, .port = 0});
    const std::string there = mallory.LocalEndPoint().ToString();
    SeededRandom random{5};
    const auto noise = [&](int most) {
        Bytes bytes(static_cast<size_t>(random.Next(most)));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random.Next(256));
        return bytes;
    };
    const auto int32 = [](int32_t value) { return Bytes(ByteWriter{}.Int32(value).Data()); };
    // Sound payloads of each kind, then changed.
    const std::vector<Bytes> payloads{UdpMessage::ChatData(5, 3, "forged"),
                                      UdpMessage::ChatData(9, 3, std::string(300, 'x')),
                                      int32(3),
                                      int32(0) + Utf8("5-" + there + "\n9-" + there),
                                      int32(0) + int32(5) + Utf8(there),
                                      Hex("01"),
                                      Bytes{}};
    const auto mutated = [&] {
        Bytes payload = payloads[static_cast<size_t>(random.Next(static_cast<int32_t>(payloads.size())))];
        if (random.Next(3) == 0) return noise(80);
        if (!payload.empty() && random.Next(2))
            payload.resize(static_cast<size_t>(random.Next(static_cast<int32_t>(payload.size()))));
        for (int count = random.Next(3); count > 0 && !payload.empty(); --count) {
            payload[static_cast<size_t>(random.Next(static_cast<int32_t>(payload.size())))] =
                static_cast<uint8_t>(random.Next(256));
        }
        return payload;
    };
    const UdpEndPoint to = Local(3);
    for (int round = 0; round < 40; ++round) {
        for (int count = 0; count < 10; ++count) {
            const auto type = static_cast<UDPMsgType>(random.Next(-1, 12));
            Bytes datagram = UdpMessage::Serialize(type, random.Next(), mutated());
            if (random.Next(5) == 0)
                datagram.resize(static_cast<size_t>(random.Next(static_cast<int32_t>(datagram.size()))));
            mallory.SendTo(to, random.Next(8) == 0 ? noise(1600) : datagram);
            if (round % 4 == 0) peer.SendRaw(3, UdpMessage::Serialize(type, random.Next(), noise(80)));
        }
        // What the match server relays is trusted, so it is noise here, not a forged line.
        At(3).channel.OnTransferSMSRes(noise(40));
        At(3).channel.OnSpecialPlayerEndPoint(random.Next(2) ? noise(40) : int32(9) + noise(30));
        Settle(0.02);
    }
    // Nothing from the stranger was shown or learnt. The server may have told of other end points, so it tells again.
    EXPECT_EQ(std::ranges::count(At(3).room.shown, "forged"), 0);
    At(3).room.endPoints = known;
    At(9).channel.SendChat("still here");
    ASSERT_TRUE(PumpUntil([&] { return std::ranges::count(At(3).room.shown, "still here") == 1; }));
    EXPECT_FALSE(mallory.Receive(0, 2048).has_value()) << "nobody answers a stranger";
}

TEST_F(RoomChannelTest, StopEndsTheThreadsAndClosesTheSocketSoThatARestartRunsOnce) {
    ASSERT_TRUE(PumpUntil([&] { return peer.Received(2) == 3; }));
    CustomRoomMsgClient& client = At(3).client;
    for (int restart = 0; restart < 5; ++restart) {
        const UdpEndPoint old = Local(3);
        client.Stop();
        EXPECT_FALSE(client.IsRunning());
        EXPECT_FALSE(client.Start());  // No net id any more.
        // The old port is free again, so its socket is closed.
        UdpSocket reuse;
        EXPECT_NO_THROW(reuse.Open(old));
        reuse.Close();
        ASSERT_TRUE(client.InitSocket(3, RoomUdpPeer::Address, peer.Port()));
        ASSERT_TRUE(client.Start());
        EXPECT_TRUE(client.Start());
    }
    EXPECT_FALSE(client.InitSocket(3, "nowhere", peer.Port()));
    EXPECT_FALSE(client.InitSocket(3, RoomUdpPeer::Address, 0));
    EXPECT_FALSE(client.Start());

    // One end-point thread: one check at its start, the next only after ten seconds.
    Settle(0.3);
    const int checks = peer.Received(2);
    ASSERT_TRUE(client.InitSocket(3, RoomUdpPeer::Address, peer.Port()));
    ASSERT_TRUE(client.Start());
    Settle(2);
    EXPECT_EQ(peer.Received(2), checks + 1);
    EXPECT_EQ(peer.EndPointOf(3), Local(3));
}

}  // namespace

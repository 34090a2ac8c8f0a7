#include <gmock/gmock.h>

#include <thread>

#include "devtools/p2p/P2PClient.h"
#include "engine/core/Random.h"
#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

namespace {

using VyqMessagePack::MessagePack;

struct P2PClientTest : AppTest {
    ScriptedPeer peer;

    bool Eventually(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 5000 && !condition(); ++tries) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        return condition();
    }
};

TEST_F(P2PClientTest, SignsInLearnsThePlayersAndSendsAtMost1024BytesAFrame) {
    peer.greeting.reset();
    peer.When(TCPMsgType::SignInReq).Answer(TCPMsgType::SignInRes, Hex("05 00 00 00"));
    peer.When(TCPMsgType::PlayerListReq).Answer(TCPMsgType::PlayerListRes, Hex("02 00 00 00 03 00 00 00 FF FF"));
    P2PClient client(ScriptedPeer::Address, peer.Port());
    client.SignIn();
    EXPECT_EQ(client.Caption(), "Waiting");
    ASSERT_TRUE(Eventually([&] {
        client.Step();
        return client.Others().size() == 2;
    }));
    EXPECT_EQ(client.Caption(), "QUIT");
    EXPECT_EQ(client.MyId(), 5);
    EXPECT_THAT(client.Others(), testing::ElementsAre(2, 3));
    const Bytes& stream = peer.Stream();
    ASSERT_GE(stream.size(), 9u);
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 9), Hex("09 00 00 00 00 00 00 00 01"));

    peer.Send(TCPMsgType::PlayerListRes, Hex("07 00 00 00 02 00 00 00 08 00 00 00"));  // 2 again stops the rest.
    peer.Send(TCPMsgType::NewPlayerEnter, Hex("09 00 00 00"));
    ASSERT_TRUE(Eventually([&] {
        client.Step();
        return client.Others().size() == 4;
    }));
    EXPECT_THAT(client.Others(), testing::ElementsAre(2, 3, 7, 9));

    client.QueueRaw(Bytes(2500, 0));
    std::vector<size_t> sent;
    for (int i = 0; i < 3; ++i) {
        client.Step();
        sent.push_back(client.LastSent());
    }
    EXPECT_EQ(sent, (std::vector<size_t>{1024, 1024, 452}));
}

TEST_F(P2PClientTest, ASignInWithNoServerFailsAfterFifteenSeconds) {
    peer.ShutDown();
    P2PClient client(ScriptedPeer::Address, peer.Port());
    ExpectError("Login Failed");
    client.SignIn();
    for (int i = 0; i < 16 * 60 && client.Caption() != "QUIT"; ++i) {
        Step();
        client.Step();
    }
    EXPECT_EQ(client.Caption(), "QUIT");
    EXPECT_TRUE(client.ButtonEnabled());
}

// Noise, and frames and datagrams of every type that are cut short, garbled or given lengths at extremes, all from
// one seed.
struct Garbler {
    SeededRandom random{23};

    Bytes Noise(int most) {
        Bytes bytes(static_cast<size_t>(random.Next(most)));
        for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random.Next(256));
        return bytes;
    }
    // A sound payload, cut or with a few bytes changed, or noise.
    Bytes Mutated() {
        static const std::vector<Bytes> sound{Hex("05 00 00 00"), Hex("02 00 00 00 03 00 00 00 FF FF"), Utf8("ok"),
                                              Bytes{}};
        if (random.Next(4) == 0) return Noise(60);
        Bytes payload = sound[static_cast<size_t>(random.Next(static_cast<int32_t>(sound.size())))];
        if (!payload.empty() && random.Next(3) == 0) {
            payload.resize(static_cast<size_t>(random.Next(static_cast<int32_t>(payload.size()))));
        }
        for (int count = random.Next(3); count > 0 && !payload.empty(); --count) {
            payload[static_cast<size_t>(random.Next(static_cast<int32_t>(payload.size())))] =
                static_cast<uint8_t>(random.Next(256));
        }
        return payload;
    }
    Bytes Frame() {
        Bytes framed = MessagePack::Serialize2(random.Next(-1, 10), Mutated());
        switch (random.Next(6)) {
            case 0: framed.resize(static_cast<size_t>(random.Next(static_cast<int32_t>(framed.size()) + 1))); break;
            case 1: {
                // A length at an extreme, or just around a header's.
                const int32_t lengths[] = {0,
                                           -1,
                                           INT32_MAX,
                                           INT32_MIN,
                                           7,
                                           8,
                                           9,
                                           MessagePack::MaxAwaitedLength,
                                           MessagePack::MaxAwaitedLength + 1};
                const int32_t length = lengths[random.Next(static_cast<int32_t>(std::size(lengths)))];
                for (int byte = 0; byte < 4; ++byte) framed[byte] = static_cast<uint8_t>(length >> (8 * byte));
                break;
            }
            case 2: framed = Noise(40); break;
            default: break;
        }
        return framed;
    }
    Bytes Datagram() {
        Bytes datagram =
            P2PDatagram{random.Next(), random.Next(-1, 6), random.Next(2) ? Utf8("ok") : Mutated()}.Serialize();
        if (random.Next(4) == 0) datagram.resize(static_cast<size_t>(random.Next(P2PDatagram::HeaderSize + 4)));
        return random.Next(8) == 0 ? Noise(1500) : datagram;
    }
};

// Frames of every type with noisy payloads, cut short, with lengths at extremes, split anywhere and garbled, and
// datagrams of every type from a stranger, cut and noisy. Afterwards the client still echoes, signs in again on a fresh
// connection and learns a new player.
TEST_F(P2PClientTest, SurvivesMutatedFramesAndDatagrams) {
    peer.greeting.reset();
    peer.When(TCPMsgType::SignInReq).Answer(TCPMsgType::SignInRes, Hex("05 00 00 00"));
    UdpSocket stranger;
    stranger.Open({UdpEndPoint::Loopback, 0});
    P2PClient client(ScriptedPeer::Address, peer.Port());
    client.SignIn();
    ASSERT_TRUE(Eventually([&] {
        client.Step();
        return client.MyId() == 5;
    }));

    Garbler garbler;
    SeededRandom& random = garbler.random;
    const UdpEndPoint clientPoint{UdpEndPoint::Loopback, client.UdpPort()};
    for (int round = 0; round < 40; ++round) {
        Bytes stream;
        for (int count = 0; count < 12; ++count) {
            stream = stream + garbler.Frame();
            stranger.SendTo(clientPoint, garbler.Datagram());
        }
        // Split anywhere, so that the frames arrive in pieces.
        for (size_t at = 0; at < stream.size();) {
            const size_t piece = std::min(stream.size() - at, static_cast<size_t>(random.Next(1, 300)));
            peer.SendRaw(Bytes(stream.begin() + at, stream.begin() + at + piece));
            at += piece;
            Step();
            client.Step();
        }
        for (int frame = random.Next(1, 6); frame > 0; --frame) {
            Step();
            client.Step();
        }
    }
    while (stranger.Receive(20, 2048)) {
    }

    // The noise leaves the stream out of step, so the player signs out and in again.
    peer.When(TCPMsgType::SignInReq).Answer(TCPMsgType::SignInRes, Hex("09 00 00 00"));
    client.SignIn();
    EXPECT_EQ(client.Caption(), "SIGN IN");
    client.SignIn();
    ASSERT_TRUE(Eventually([&] {
        client.Step();
        return client.MyId() == 9;
    }));
    peer.Send(TCPMsgType::NewPlayerEnter, Hex("40 42 0F 00"));
    ASSERT_TRUE(Eventually([&] {
        client.Step();
        return std::ranges::count(client.Others(), 1'000'000) == 1;
    }));
    stranger.SendTo(clientPoint, P2PDatagram{1, 0, Utf8("still here")}.Serialize());
    // Echoes of the noise may still be on their way; the one that counts is the echo of this datagram.
    std::optional<UdpSocket::Datagram> echo;
    for (int i = 0; i < 200 && !(echo && echo->bytes == Utf8("still here")); ++i) {
        client.Step();
        echo = stranger.Receive(10, 2048);
    }
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->bytes, Utf8("still here"));
}

TEST(P2PFrameCutterTest, CutsWholeFramesHoweverTheyArriveAndSkipsImplausibleLengths) {
    const Bytes one = MessagePack::Serialize2(1, Hex("05 00 00 00")), two = MessagePack::Serialize2(8, Hex("01"));
    FrameCutter cutter;
    EXPECT_EQ(cutter.Add(one + two).size(), 2u);
    EXPECT_TRUE(cutter.Add(Bytes(one.begin(), one.begin() + 3)).empty());
    EXPECT_TRUE(cutter.Add(Bytes(one.begin() + 3, one.begin() + 9)).empty());
    const auto last = cutter.Add(Bytes(one.begin() + 9, one.end()));
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].Data, Hex("05 00 00 00"));
    // A length shorter than a header loses its bytes and ends the pass; the next chunk goes on.
    EXPECT_TRUE(cutter.Add(Hex("05 00 00 00 00") + two).empty());
    EXPECT_EQ(cutter.Add({}).size(), 1u);
    // Lengths of 0 and of 70000 are no frames: they go a byte at a time.
    EXPECT_TRUE(FrameCutter{}.Add(Hex("00 00 00 00 70 11 01 00")).empty());
}

TEST(P2PDatagramTest, ReadsTheHeaderAndDropsShortOnes) {
    EXPECT_FALSE(P2PDatagram::Parse(Hex("01 00 00 00 00 00 00")));
    const auto datagram = P2PDatagram::Parse(Hex("02 00 00 00 00 00 00 00") + Utf8("ok"));
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->id, 2);
    EXPECT_EQ(datagram->data, Utf8("ok"));
    const int32_t first = NextDatagramId();
    EXPECT_EQ(NextDatagramId(), first + 1);
}

TEST_F(P2PClientTest, EchoesTestDatagramsWithoutTheHeader) {
    UdpSocket server;
    server.Open({UdpEndPoint::Loopback, 0});
    P2PClient client("127.0.0.1", server.LocalEndPoint().port);
    const auto hello = server.Receive(2000, 1024);
    ASSERT_TRUE(hello);
    EXPECT_EQ(P2PDatagram::Parse(hello->bytes)->data, Utf8("ok"));
    server.SendTo(hello->from, Hex("01 00"));  // Short: dropped.
    server.SendTo(hello->from, P2PDatagram{9, 0, Utf8("ping")}.Serialize());
    std::optional<UdpSocket::Datagram> echo;
    for (int i = 0; i < 200 && !echo; ++i) {
        client.Step();
        echo = server.Receive(10, 1024);
    }
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->bytes, Utf8("ping"));
}

TEST(P2PRendezvousTest, PunchesThroughALoopbackRendezvousAndObeysOnlyTheServer) {
    UdpSocket server, impostor;
    server.Open({UdpEndPoint::Loopback, 0});
    impostor.Open({UdpEndPoint::Loopback, 0});
    const UdpEndPoint serverPoint{UdpEndPoint::Loopback, server.LocalEndPoint().port};
    P2PRendezvous first(serverPoint), second(serverPoint);
    std::vector<UdpEndPoint> clients;
    while (clients.size() < 2) {
        const auto hi = server.Receive(2000, 1024);
        ASSERT_TRUE(hi);
        EXPECT_EQ(hi->bytes, Hex("00 00 00 00") + Utf8("hi"));
        clients.push_back(hi->from);
    }
    const auto tell = [](UdpSocket& from, const UdpEndPoint& to, int type, const UdpEndPoint& other) {
        from.SendTo(to, Bytes{static_cast<uint8_t>(type), 0, 0, 0} + Utf8(other.ToString()));
    };
    tell(impostor, clients[0], 3, {UdpEndPoint::Loopback, impostor.LocalEndPoint().port});
    impostor.SendTo(clients[0], Hex("01"));
    server.SendTo(clients[0], Hex("01 00 00 00 07"));
    tell(server, clients[0], 3, clients[1]);
    tell(server, clients[1], 2, clients[0]);

    const auto waitFor = [](const P2PRendezvous& client, const std::string& text) {
        for (int i = 0; i < 300 && client.LogText().find(text) == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return client.LogText();
    };
    EXPECT_THAT(waitFor(second, "sucessfule:4"), testing::HasSubstr("sucessfule:4," + clients[0].ToString()));
    EXPECT_THAT(waitFor(first, "sucessfule:5"), testing::HasSubstr("sucessfule:5," + clients[1].ToString()));
    EXPECT_THAT(first.LogText(), testing::HasSubstr("1:7"));
    EXPECT_THAT(first.LogText(), testing::Not(testing::HasSubstr(std::to_string(impostor.LocalEndPoint().port))));
    EXPECT_FALSE(impostor.Receive(50, 1024));
}

}  // namespace

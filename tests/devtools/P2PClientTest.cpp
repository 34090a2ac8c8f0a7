#include <gmock/gmock.h>

#include <thread>

#include "devtools/p2p/P2PClient.h"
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

/*
 * Runs a DrelkClient against a ScriptedPeer and checks what arrives on each side and which result
 * flags the client's handlers get. Handlers may run on the client's own thread, so they record
 * into one Seen under a mutex, and tests read it through the copy that SoFar makes. Settings of
 * the peer such as enciphers and greeting are made before Connect, because they shape the start of
 * the connection. Step moves the game on, and Eventually repeats it for results that depend on the
 * client's thread.
 */
#include "net/transport/DrelkClient.h"

#include <thread>

#include "support/AppTest.h"
#include "support/ScriptedPeer.h"

using namespace DrelkClientLib;
using testing::ElementsAre;
using testing::IsEmpty;
using enum ResultFlag;

namespace {

// Both frames begin with their own total length, lowest byte first: 0C is 12 bytes and 09 is 9.
// The byte counts expected below rest on these sizes.
const Bytes greeting = Hex("0C 00 00 00 00 00 00 00 07 00 00 00");
const Bytes request = Hex("09 00 00 00 01 00 00 00 01");

class DrelkClientTest : public AppTest {
protected:
    struct Seen {
        std::vector<ResultFlag> connects, disconnects, sends;
        Bytes received;
    };

    DrelkClientTest() {
        client.ClientConnected = Recording(&Seen::connects);
        client.ClientDisconnected = Recording(&Seen::disconnects);
        client.ClientSent = Recording(&Seen::sends);
        client.ClientProcessReceive = [this](DrelkClient&, const DrelkSocketEventArgs& args) {
            const std::scoped_lock lock{mutex};
            // Appended, so the result is the same however the stream was cut into pieces.
            seen.received = seen.received + args.ReceBuffer.Buffer;
        };
        peer.KeepPaceWith([this] { return &client; });
    }

    // The pointer to member picks the list, so one handler body serves all three events and keeps
    // their flags in order of arrival.
    DrelkClient::Handler Recording(std::vector<ResultFlag> Seen::*list) {
        return [this, list](DrelkClient&, const DrelkSocketEventArgs& args) {
            const std::scoped_lock lock{mutex};
            (seen.*list).push_back(args.Flag);
        };
    }

    Seen SoFar() {
        const std::scoped_lock lock{mutex};
        return seen;
    }

    void Connect() {
        client.Connect(ScriptedPeer::Address, peer.Port());
        Step();
    }

    // For what only the client's thread can bring about. The limit is real time.
    bool Eventually(const std::function<bool()>& condition) {
        for (int tries = 0; tries < 20'000 && !condition(); ++tries) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds{1});
        }
        // Asked once more, so a condition that the last step fulfilled still counts.
        return condition();
    }

    bool AFailedSend() { return std::ranges::count(SoFar().sends, Failed) > 0; }

    std::mutex mutex;
    Seen seen;
    ScriptedPeer peer;
    // Declared last and therefore destroyed first, while the mutex and the record that its
    // handlers use still exist.
    DrelkClient client;
};

TEST_F(DrelkClientTest, CarriesBothDirectionsPlainOrEncipheredAndHoweverSplit) {
    for (const bool enciphers : {false, true}) {
        for (const size_t bytesPerStep : {0, 1, 5}) {
            peer.enciphers = enciphers;
            peer.bytesPerStep = bytesPerStep;
            Connect();
            // At one byte per step, a key offer of 17 bytes and the greeting of 12 make 29, which
            // fit into 30 steps.
            Step(30);
            EXPECT_TRUE(client.HandshakePass());
            EXPECT_EQ(client.RC4Enabled(), enciphers);

            client.SendAsync(request);
            client.SendAsync(request);
            Step();
            EXPECT_EQ(peer.Stream(), request + request);
            EXPECT_EQ(SoFar().received, greeting);
            // Both directions count: the greeting's 12 and two requests of 9 make 30, and a key
            // exchange adds 17 each way, which makes 64.
            EXPECT_EQ(client.DataAmount(), 12 + 18 + (enciphers ? 2 * 17 : 0));

            client.Disconnect();
            client.ResetDataAmount();
            peer.ForgetReceived();
            // Needs no lock, since no handler runs after Disconnect has returned. Without these
            // resets the next round would count this one's bytes.
            seen = {};
        }
    }
}

TEST_F(DrelkClientTest, KeepsTheOrderOfPiecesLargerThanTheSocketTakes) {
    Connect();
    Bytes expected;
    for (uint8_t fill = 1; fill <= 3; ++fill) {
        // The length 08 00 40 00 is 0x400008: 8 bytes of header and 0x400000 of payload. Each
        // frame has its own fill value, so mixed pieces would show.
        const Bytes frame = Hex("08 00 40 00 01 00 00 00") + Bytes(0x40'0000, fill);
        client.SendAsync(frame);
        expected = std::move(expected) + frame;
    }
    Step();
    EXPECT_TRUE(peer.Stream() == expected);
}

TEST_F(DrelkClientTest, SendDataWritesBeforeItReturns) {
    // With a key exchange the client's reply would be listed among the sends too.
    peer.enciphers = false;
    Connect();
    client.SendData(request);
    // Checked before any Step, so the send has to be reported by the time SendData returns.
    EXPECT_THAT(SoFar().sends, ElementsAre(Succeed));
    Step();
    EXPECT_EQ(peer.Stream(), request);
}

TEST_F(DrelkClientTest, IgnoresAnAddressThatItCannotUse) {
    client.Connect("", peer.Port());
    client.Connect("localhost", peer.Port());
    client.Connect(ScriptedPeer::Address, 1023);
    // Cut to 16 bits this would be the peer's real port, and the connection count below would show
    // it.
    client.Connect(ScriptedPeer::Address, 65536 + peer.Port());
    // The ignored calls have left no address that a connect without arguments could use.
    EXPECT_THROW(client.Connect(), std::system_error);
    client.SendAsync(request);
    client.Disconnect();
    Step();

    EXPECT_EQ(peer.ConnectionCount(), 0);
    EXPECT_THAT(SoFar().connects, IsEmpty());
    EXPECT_THAT(SoFar().sends, ElementsAre(Failed));
    EXPECT_THAT(SoFar().disconnects, ElementsAre(Failed));
}

TEST_F(DrelkClientTest, ReportsARefusedConnect) {
    peer.ShutDown();
    Connect();
    EXPECT_THAT(SoFar().connects, ElementsAre(Failed));
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(DrelkClientTest, DropsWhatIsSentAheadOfTheServersFirstFrame) {
    peer.enciphers = false;
    // Without this frame the client cannot know whether the server wants encryption, so a request
    // is reported as failed and not a byte of it is written.
    peer.greeting.reset();
    Connect();
    client.SendAsync(request);
    ASSERT_TRUE(Eventually([&] { return AFailedSend(); }));
    EXPECT_THAT(peer.Stream(), IsEmpty());
}

// Once, however much is sent afterwards, and only until the next connection.
TEST_F(DrelkClientTest, AServerThatEndsTheStreamIsReportedLostOnce) {
    Connect();
    ASSERT_TRUE(client.IsConnected());
    peer.DropConnection();
    ASSERT_TRUE(Eventually([&] { return !SoFar().disconnects.empty(); }));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_TRUE(client.IsLost());
    client.SendAsync(request);
    Step(3);
    EXPECT_THAT(SoFar().disconnects, ElementsAre(Failed));
    EXPECT_THAT(SoFar().sends, ElementsAre(Succeed, Failed));  // The key reply, then the request.
    EXPECT_EQ(SoFar().received, greeting);

    client.ResetDataAmount();
    Connect();
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.IsLost());
}

TEST_F(DrelkClientTest, APieceThatWaitsTooLongEndsTheConnectionInsteadOfLeavingAHole) {
    peer.enciphers = false;
    Connect();
    peer.reads = false;
    const int64_t start = Clock::Milliseconds();
    // A frame of 0x2000008 bytes, 8 of header and 32 MiB of payload, meant to outgrow what the
    // sockets hold while the peer reads nothing. The request after it has to wait behind it.
    client.SendAsync(Hex("08 00 00 02 01 00 00 00") + Bytes(0x200'0000));
    client.SendAsync(request);
    ASSERT_TRUE(Eventually([&] { return SoFar().sends.size() == 2; }));
    EXPECT_GE(Clock::Milliseconds() - start, 2000);

    // Part of the large frame may already be on its way, and the peer would take any later bytes
    // as its continuation. So even now that the peer reads again, a new request must fail.
    peer.reads = true;
    client.SendAsync(request);
    ASSERT_TRUE(Eventually([&] { return SoFar().sends.size() == 3; }));
    EXPECT_THAT(SoFar().sends, ElementsAre(Failed, Failed, Failed));
    EXPECT_THAT(peer.Frames(), IsEmpty());
    // Given up by this side, it is lost all the same.
    EXPECT_THAT(SoFar().disconnects, ElementsAre(Failed));
    EXPECT_TRUE(client.IsLost());
}

// Only a call that closes a socket succeeds: a second one finds none.
TEST_F(DrelkClientTest, DisconnectSucceedsOnlyWhenItClosesASocket) {
    Connect();
    ASSERT_TRUE(Eventually([this] { return client.IsConnected(); }));
    client.Disconnect();
    client.Disconnect();
    EXPECT_THAT(SoFar().disconnects, ElementsAre(Succeed, Failed));
}

TEST_F(DrelkClientTest, NoHandlerRunsOnceDisconnectHasReturned) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Not the fixture's Connect, whose Step would give the connection time to finish. The
        // pause grows from 0 to 245 microseconds, so that Disconnect strikes at different moments
        // of connecting.
        client.Connect(ScriptedPeer::Address, peer.Port());
        std::this_thread::sleep_for(std::chrono::microseconds{attempt * 5});
        client.Disconnect();
        const size_t connects = seen.connects.size();  // Without the lock: ThreadSanitizer sees a late handler.
        Step();
        EXPECT_EQ(seen.connects.size(), connects);
        EXPECT_FALSE(client.IsConnected());
    }
}

TEST_F(DrelkClientTest, AHandlerMayDisconnect) {
    // This replaces the recording handler, and the greeting sets it off. Disconnect lets no
    // handler run past its return, yet called from inside one it must not wait for that same
    // handler to end.
    client.ClientProcessReceive = [](DrelkClient& sender, const DrelkSocketEventArgs&) { sender.Disconnect(); };
    Connect();
    EXPECT_TRUE(Eventually([&] { return SoFar().disconnects.size() == 1; }));
    EXPECT_FALSE(client.IsConnected());
}

}  // namespace

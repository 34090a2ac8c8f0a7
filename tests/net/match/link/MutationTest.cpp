#include <algorithm>
#include <random>

#include "net/match/ConnectionInfo.h"
#include "net/match/link/NetMatchTest.h"
#include "net/transport/DrelkClient.h"

namespace {

// Frames of every type, valid-looking or not, cut into pieces of any size, garbled and reordered: the client must
// neither crash nor hang nor grow without bound, and must still take up a link afterwards.
class MutationTest : public NetMatchTest, public testing::WithParamInterface<uint32_t> {};

Bytes RandomPayload(std::mt19937& random) {
    std::uniform_int_distribution<int> length{0, 48};
    std::uniform_int_distribution<int> byte{0, 255};
    Bytes payload(static_cast<size_t>(length(random)));
    for (uint8_t& value : payload) value = static_cast<uint8_t>(byte(random));
    // Small counts now and then, so that the readers get past their first field.
    if (!payload.empty() && random() % 2) payload[0] = static_cast<uint8_t>(random() % 3);
    // Floats and halves that no place, time or speed can be, and counts that the rest cannot hold, anywhere.
    static const Bytes Extremes[] = {
        Hex("0000C07F"), Hex("0000807F"), Hex("000080FF"), Hex("FFFF7F7F"), Hex("FFFF7FFF"),
        Hex("00409C45"), Hex("007E"),     Hex("007C"),     Hex("00FC"),     Hex("FF7B"),
        Hex("FFFFFF7F"), Hex("FFFFFFFF"), Hex("FF"),
    };
    for (int count = static_cast<int>(random() % 4); count > 0 && !payload.empty(); --count) {
        const Bytes& extreme = Extremes[random() % std::size(Extremes)];
        const size_t at = random() % payload.size();
        std::copy_n(extreme.begin(), std::min(extreme.size(), payload.size() - at), payload.begin() + at);
    }
    return payload;
}

TEST_P(MutationTest, SurvivesAnyStream) {
    WriteAsset("Scenes/Empty.xml", "<Scene/>");
    net->GameSceneName = "Empty";
    std::mt19937 random{GetParam()};
    Queue();

    for (int round = 0; round < 60; ++round) {
        // Each round on a fresh stream, since the first frame that is cut short leaves the rest of a stream noise.
        net->ConnectionInit("round");
        ConnectionInfo::Init("round");
        net->serverIp = MatchPeer::Address;
        net->serverPort = peer.Port();
        peer.bytesPerWrite = 0;
        peer.Garble(0, 0);
        Step(2);
        Queue();
        peer.bytesPerWrite = 1 + random() % 700;
        peer.Garble(round % 3 == 0 ? 0.01 : 0, GetParam() + round);
        std::vector<std::pair<int32_t, Bytes>> frames;
        for (int count = 0; count < 30; ++count) {
            frames.emplace_back(static_cast<int32_t>(random() % 300), RandomPayload(random));
        }
        std::shuffle(frames.begin(), frames.end(), random);
        for (const auto& [type, payload] : frames) {
            if (random() % 10 == 0) {
                // A frame that is cut short in the middle of the stream.
                Bytes framed = PeerWire::Framed(type, payload);
                framed.resize(framed.size() / 2);
                peer.SendRaw(peer.Clients().size() - 1, framed);
            } else {
                peer.Send(peer.Clients().size() - 1, type, payload);
            }
        }
        if (round % 7 == 6) net->state = FNetworkCtrl::InMatch;
        Step(2 + static_cast<int>(random() % 20));
        if (round % 11 == 10) peer.Cut(peer.Clients().size() - 1);
    }
    peer.bytesPerWrite = 0;
    peer.Garble(0, 0);

    // Afterwards a fresh queue works as ever.
    net->ConnectionInit("test");
    ConnectionInfo::Init("test");
    net->serverIp = MatchPeer::Address;
    net->serverPort = peer.Port();
    Step(2);
    for (MatchPeer::Client& client : peer.Clients()) client.received.clear();
    Queue();
    ASSERT_EQ(net->Myself().NetId, peer.Clients().back().netId);
    EXPECT_EQ(peer.Clients().back().Payloads(36).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MutationTest, testing::Values(1u, 2u, 3u, 4u));

}  // namespace

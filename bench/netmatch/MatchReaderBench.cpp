/*
 * Times the match client's network path over loopback in both directions: bursts of move messages
 * read into player records, and one large queued message sent out in pieces. Both benchmarks build
 * a GreetedClient before the timed loop, so connecting and greeting are not measured. Inside the
 * loop the engine's steps drive the client, while the peer sends raw bytes or records what
 * arrived.
 */
#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "net/match/FNetworkCtrl.h"
#include "net/transport/DrelkClient.h"
#include "support/BenchApp.h"
#include "support/MatchPeer.h"

namespace {

constexpr int32_t ClientMatchReq = 36, OtherPlayerMoveRes = 11;
constexpr int Players = 4;

// A match client that has been greeted over an enciphered loopback connection, and knows four other players.
struct GreetedClient {
    GreetedClient() {
        peer.intercept = [](size_t, const MatchPeer::Frame& frame) { return frame.type == ClientMatchReq; };
        peer.heartbeatMs = 0;
        peer.KeepPaceWith([this] { return std::vector{net->GetClient()}; });
        net->serverIp = MatchPeer::Address;
        net->serverPort = peer.Port();
        app.engine.Step();
        // Needs the address and port set above. The greeting comes in as the engine steps, so the
        // loop below steps until a positive NetId shows it.
        net->MatchConnect();
        while (net->Myself().NetId <= 0) app.engine.Step();
        // The same ids 1 to 4 that ReadOtherPlayerMoves writes into its message.
        for (int id = 1; id <= Players; ++id) net->otherPlayers[id].NetId = id;
    }

    // Members are built in this order, so the engine is up before net's initialiser creates its
    // scene object, and it is destroyed last.
    BenchApp app;
    MatchPeer peer;
    Ref<FNetworkCtrl> net = SceneObject::Create("NetControl")->Add<FNetworkCtrl>();
};

// From the socket through the reader to the players' records: one message moves four players.
void ReadOtherPlayerMoves(benchmark::State& state) {
    constexpr int MessagesPerStep = 1000;
    GreetedClient client;
    ByteWriter move;
    // These values are exact in half precision, so the check after the loop can compare 10.5 with
    // !=.
    for (int id = 1; id <= Players; ++id) move.Int32(id).Half(10.5f).Half(-3.25f).Half(1).Half(0);
    Bytes burst;
    for (int count = 0; count < MessagesPerStep; ++count) {
        const Bytes frame = PeerWire::Framed(OtherPlayerMoveRes, move.Data());
        burst.insert(burst.end(), frame.begin(), frame.end());
    }

    for (auto _ : state) {
        client.peer.SendRaw(0, burst);
        client.app.engine.Step();
    }
    if (client.net->OtherPlayers().at(Players).Position.x != 10.5f) state.SkipWithError("the moves were not applied");
    // An item is one message, not one player's move.
    state.SetItemsProcessed(state.iterations() * MessagesPerStep);
}
BENCHMARK(ReadOtherPlayerMoves)->UseRealTime()->Unit(benchmark::kMillisecond);

// A step sends at most one read's worth: 1500 queued bytes leave as 1024 and then 476.
void FlushAFullQueue(benchmark::State& state) {
    GreetedClient client;
    std::vector<size_t> pieces;
    for (auto _ : state) {
        // Marks where this iteration's exchanges begin, so pieces from earlier iterations are not
        // counted again.
        const size_t before = client.peer.ClientAt(0).bytesPerExchange.size();
        // The payload is 1492 bytes, leaving 8 for the framing, which makes 1500 in all.
        client.net->SendData(FMsgType::ChangeSkinsReq, Bytes(1500 - 8, 7));
        for (int step = 0; step < 4; ++step) client.app.engine.Step();
        const auto& arrived = client.peer.ClientAt(0).bytesPerExchange;
        pieces.clear();
        std::copy_if(arrived.begin() + static_cast<std::ptrdiff_t>(before), arrived.end(), std::back_inserter(pieces),
                     [](size_t count) { return count > 0; });
    }
    state.counters["first_piece"] = !pieces.empty() ? static_cast<double>(pieces[0]) : 0;
    state.counters["second_piece"] = pieces.size() > 1 ? static_cast<double>(pieces[1]) : 0;
    state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(FlushAFullQueue)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

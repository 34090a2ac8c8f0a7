#include <chrono>

#include "backend/DBClient.h"
#include "support/BenchApp.h"
#include "support/ScriptedPeer.h"

namespace {

// An app whose backend client has been greeted over an enciphered loopback connection.
struct ConnectedApp {
    explicit ConnectedApp(ScriptedPeer& peer) {
        db->ServerPort = peer.Port();
        peer.KeepPaceWith([db = db] { return db ? db->GetClient() : nullptr; });
        while (!db->IsReady()) app.engine.Step();
    }

    BenchApp app;
    Ref<DBClient> db = SceneObject::Create()->Add<DBClient>();
};

// From the socket to the callback. The peer's own enciphering is part of the time.
void ReceiveAndDispatchSmallFrames(benchmark::State& state) {
    constexpr int FramesPerStep = 2000;
    ScriptedPeer peer;
    ConnectedApp connected{peer};
    int64_t dispatched = 0;
    connected.db->GetCurrency(0, {Unowned, [&](int32_t) { ++dispatched; }});

    const Bytes frame = Hex("0C000000 A6000000 05000000");
    Bytes burst;
    for (int count = 0; count < FramesPerStep; ++count) burst = std::move(burst) + frame;

    for (auto _ : state) {
        peer.SendRaw(burst);
        connected.app.engine.Step();
    }
    if (dispatched != state.iterations() * FramesPerStep) state.SkipWithError("frames were lost");
    state.SetItemsProcessed(dispatched);
}
BENCHMARK(ReceiveAndDispatchSmallFrames)->UseRealTime()->Unit(benchmark::kMillisecond);

// The server holds the connection open and takes nothing, so that sends have piled up when the app quits. It quits
// before the transport gives the stalled connection up, which would leave it nothing to wait for.
void QuitWithADeadServer(benchmark::State& state) {
    constexpr size_t Backlog = 16 << 20;
    // The socket's thread gets its time between two steps, as it does in the game.
    constexpr std::chrono::milliseconds StepPause{10};
    constexpr std::chrono::milliseconds Piling{DrelkClientLib::DrelkClient::SendSlotTimeoutMs / 2};
    for (auto _ : state) {
        ScriptedPeer peer;
        std::optional<ConnectedApp> connected{std::in_place, peer};
        peer.reads = false;
        connected->db->SendExceptionData(std::string(Backlog, 'x'));
        for (const auto begin = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - begin < Piling;) {
            connected->app.engine.Step();
            std::this_thread::sleep_for(StepPause);
        }

        const auto start = std::chrono::steady_clock::now();
        connected.reset();
        state.SetIterationTime(std::chrono::duration<double>{std::chrono::steady_clock::now() - start}.count());
    }
}
BENCHMARK(QuitWithADeadServer)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

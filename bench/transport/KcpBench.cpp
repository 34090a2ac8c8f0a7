#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Services.h"
#include "net/transport/kcp/KcpClient.h"
#include "support/SmokeRun.h"
#include "support/UdpLink.h"

namespace {

using Steady = std::chrono::steady_clock;

// Two endpoints over a loopback link that plays the server, on the real clock, with a thread that updates both
// every millisecond as an owner would.
struct KcpPair {
    explicit KcpPair(double loss) : link(7, {.loss = loss}) {
        Detail::RestartTime(false);
        link.prefix = 1;
        const auto local = [](const KcpClient& client) {
            return UdpEndPoint{.address = UdpEndPoint::Loopback, .port = client.LocalEndPoint().port};
        };
        link.Connect(local(a), local(b));
        updater = std::thread{[this] {
            while (running) {
                a.HandleKcpConn();
                b.HandleKcpConn();
                std::this_thread::sleep_for(std::chrono::milliseconds{1});
            }
        }};
    }
    ~KcpPair() {
        running = false;
        updater.join();
    }

    UdpLink link;
    KcpClient a{1, "127.0.0.1", link.SideFor(0).port};
    KcpClient b{1, "127.0.0.1", link.SideFor(1).port};
    std::atomic<bool> running = true;
    std::thread updater;
};

bool WaitFor(const std::atomic<int64_t>& value, int64_t target) {
    const auto end = Steady::now() + std::chrono::seconds{30};
    while (value < target) {
        if (Steady::now() > end) return false;
        std::this_thread::yield();
    }
    return true;
}

// One way, 64 messages of 1 KB each at a time; the argument is the loss in percent. Congestion control opens the
// window slowly, so the first iterations are slower than the rest.
void KcpThroughput(benchmark::State& state) {
    constexpr int Messages = 64;
    constexpr size_t Size = 1024;
    KcpPair pair{static_cast<double>(state.range(0)) / 100};
    std::atomic<int64_t> received = 0;
    pair.b.AddOnData([&](ByteView data) { received += static_cast<int64_t>(data.size()); });
    const Bytes message(Size, 0x5A);
    int64_t expected = 0;
    for (auto _ : state) {
        for (int count = 0; count < Messages; ++count) pair.a.Send(message);
        expected += Messages * static_cast<int64_t>(Size);
        if (!WaitFor(received, expected)) return state.SkipWithError("messages were lost");
    }
    state.SetBytesProcessed(received);
    state.counters["resends"] =
        benchmark::Counter(static_cast<double>(pair.a.Retransmissions()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(KcpThroughput)
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(Iterations(40))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The round trip of a 16-byte message that the other end sends straight back; the argument is the loss in percent.
void KcpRoundTrip(benchmark::State& state) {
    KcpPair pair{static_cast<double>(state.range(0)) / 100};
    std::atomic<int64_t> echoed = 0;
    pair.b.AddOnData([&](ByteView data) { pair.b.Send(data); });
    pair.a.AddOnData([&](ByteView) { ++echoed; });
    const Bytes message(16, 1);
    int64_t expected = 0;
    for (auto _ : state) {
        pair.a.Send(message);
        if (!WaitFor(echoed, ++expected)) return state.SkipWithError("the echo was lost");
    }
}
// A lost message waits for its timeout, at least 30 ms, so the mean over many trips is what counts.
BENCHMARK(KcpRoundTrip)
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->Iterations(Iterations(400))
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

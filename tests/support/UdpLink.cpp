/*
 * Forwards datagrams between two end points with one thread per direction, each drawing from its
 * own generator, so that the timing of one way does not disturb the draws of the other. What
 * arrives at one side leaves through the other, so the receiver sees it come from the very address
 * it sends to. SideFor can be used right after construction; forwarding starts with Connect.
 */
#include "support/UdpLink.h"

#include <optional>
#include <utility>

namespace {

constexpr int PollMs = 20;
constexpr size_t Capacity = 65536;

}  // namespace

UdpLink::UdpLink(uint32_t seed) : UdpLink(seed, Impairments{}) {}

UdpLink::UdpLink(uint32_t seed, Impairments impairments)
    : random{std::mt19937{seed}, std::mt19937{seed + 1}}, impairments(impairments) {
    for (UdpSocket& side : sides) side.Open({.address = UdpEndPoint::Loopback, .port = 0});
}

UdpLink::~UdpLink() {
    running = false;
    for (std::thread& thread : threads) {
        if (thread.joinable()) thread.join();
    }
}

UdpEndPoint UdpLink::SideFor(int end) const {
    return sides[end].LocalEndPoint();
}

void UdpLink::Connect(UdpEndPoint first, UdpEndPoint second) {
    // Written before the threads start, since they read the end points without a lock. Connect
    // must run once: assigning to a thread that is still joinable terminates the program.
    ends[0] = first;
    ends[1] = second;
    for (int from = 0; from < 2; ++from) threads[from] = std::thread{[this, from] { Run(from); }};
}

void UdpLink::Run(int from) {
    UdpSocket& in = sides[from];
    UdpSocket& out = sides[1 - from];
    const UdpEndPoint to = ends[1 - from];
    std::bernoulli_distribution lose{impairments.loss};
    std::bernoulli_distribution doubles{impairments.duplication};
    std::bernoulli_distribution holds{impairments.reordering};
    std::optional<Bytes> heldBack;

    while (running) {
        auto datagram = in.Receive(PollMs, Capacity);
        if (!datagram) {
            // Nothing came to overtake it.
            if (heldBack) out.SendTo(to, *std::exchange(heldBack, std::nullopt));
            continue;
        }
        Bytes bytes = std::move(datagram->bytes);
        if (prefix) bytes.insert(bytes.begin(), *prefix);
        if (lose(random[from])) {
            ++dropped;
            continue;
        }
        const int copies = doubles(random[from]) ? 2 : 1;
        // One datagram is held at a time: with A held, B goes out first and A right after it. If B
        // is lost, A stays held until the next one or a quiet poll.
        if (!heldBack && holds(random[from])) {
            heldBack = std::move(bytes);
            continue;
        }
        for (int copy = 0; copy < copies; ++copy) out.SendTo(to, bytes);
        passed += copies;
        if (heldBack) out.SendTo(to, *std::exchange(heldBack, std::nullopt));
    }
}

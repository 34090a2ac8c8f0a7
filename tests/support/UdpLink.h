#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "net/transport/UdpSocket.h"

// A bad network between two UDP end points on loopback, with a thread for each way. Each end sends to its own side
// of the link, which passes the datagram on to the other end, maybe losing, doubling or holding it back behind the
// next one. The draws come from the seed, so a run's impairments are the same each time, given the same datagrams.
class UdpLink {
public:
    struct Impairments {
        double loss = 0;
        double duplication = 0;
        double reordering = 0;
    };

    explicit UdpLink(uint32_t seed);
    UdpLink(uint32_t seed, Impairments impairments);
    ~UdpLink();

    // Where each end sends to.
    UdpEndPoint SideFor(int end) const;
    // Where each end receives; set both before anything is sent.
    void Connect(UdpEndPoint first, UdpEndPoint second);
    // Bytes put in front of every datagram passed on.
    std::optional<uint8_t> prefix;

    int64_t Passed() const { return passed; }
    int64_t Dropped() const { return dropped; }

private:
    void Run(int from);

    std::atomic<bool> running = true;
    UdpSocket sides[2];
    UdpEndPoint ends[2];
    std::mt19937 random[2];
    Impairments impairments;
    std::atomic<int64_t> passed = 0;
    std::atomic<int64_t> dropped = 0;
    std::thread threads[2];
};

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Bytes.h"

// The control block of one conversation of the reliable-datagram protocol: it cuts messages into numbered segments,
// acknowledges and resends them, and puts received segments back in order. It owns no socket and no clock: the owner
// hands in received packets and the time, and takes the packets to send through `Output`.
//
// Every segment starts with a header of 24 bytes, little-endian:
//
//     conv u32 | command u8 | fragment u8 | window u16 | timestamp u32 | serial number u32 | unacknowledged u32 |
//     length u32 | data
//
// Not thread-safe: the owner serialises every call.
class KcpControl {
public:
    using Output = std::function<void(ByteView packet)>;

    static constexpr int HeaderSize = 24;
    static constexpr int DefaultMtu = 1400;
    // A receive window holds at least this many segments, so that the largest message, of one segment less, can always
    // be put together; a smaller window is raised to it.
    static constexpr int MessageWindow = 128;
    static constexpr int MaxMessageSegments = MessageWindow - 1;

    enum Command : uint8_t { Push = 81, Ack = 82, WindowAsk = 83, WindowTell = 84 };

    enum class InputResult { Taken, TooShort, OtherConversation, Truncated, UnknownCommand };

    KcpControl(uint32_t conv, Output output);

    // Queues a message of up to `MaxMessageSegments` segments; an empty one goes as one empty segment. False for a
    // larger one, which the peer could not put together.
    bool Send(ByteView message);
    // Takes one packet of the peer; it may hold several segments.
    InputResult Input(ByteView packet);
    // The next whole message, or false when none is complete yet.
    bool Receive(Bytes& message);
    // The size of the next whole message, or -1.
    int PeekSize() const;

    // Call every few milliseconds with the current time; it sends what is due once per interval.
    void Update(uint32_t now);
    // The time at which Update has something to do next.
    uint32_t Check(uint32_t now) const;
    // Sends acknowledgements, window probes and the segments that are due now.
    void Flush();

    // `noDelay` 1 or 2 resends sooner; `fastResend` resends a segment after that many later ones were acknowledged
    // (0: never); `noCongestion` ignores the congestion window. Intervals run from 10 to 5000 ms.
    void SetNoDelay(int noDelay, int interval, int fastResend, bool noCongestion);
    // In segments; a receive window below `MessageWindow` is raised to it.
    void SetWindows(int sendWindow, int receiveWindow);
    // False for an MTU that cannot hold a header and a byte.
    bool SetMtu(int mtu);

    uint32_t Conv() const { return conv; }
    // The most bytes that one message may hold.
    int LargestMessage() const { return MaxMessageSegments * mss; }
    // Messages queued or in flight, not yet acknowledged.
    int WaitingToSend() const { return static_cast<int>(sendQueue.size() + sendBuffer.size()); }
    uint32_t RoundTripTimeout() const { return rto; }
    // Transmissions beyond the first, over the conversation's life.
    uint64_t Retransmissions() const { return retransmissions; }
    // True once a segment has been sent `DeadLink` times without an acknowledgement.
    bool IsDead() const { return dead; }
    static constexpr uint32_t DeadLink = 20;

private:
    struct Segment {
        uint8_t command = Push;
        uint8_t fragment = 0;
        uint16_t window = 0;
        uint32_t timestamp = 0;
        uint32_t serial = 0;
        uint32_t unacknowledged = 0;
        uint32_t resendAt = 0;
        uint32_t timeout = 0;
        uint32_t fastAcks = 0;
        uint32_t transmissions = 0;
        Bytes data;
    };

    void AcknowledgeUpTo(uint32_t serial);
    void Acknowledge(uint32_t serial);
    void CountSkippedAcks(uint32_t serial, uint32_t timestamp);
    void ShrinkSendBuffer();
    void MeasureRoundTrip(uint32_t sample);
    void Store(Segment segment);
    void MoveReadyToQueue();
    void GrowCongestionWindow();
    uint16_t UnusedWindow() const;
    void Write(Bytes& packet, const Segment& segment);
    void FlushAcks(Bytes& packet, Segment& control);
    void FlushProbes(Bytes& packet, Segment& control);
    void FlushData(Bytes& packet, uint16_t window);
    void Emit(Bytes& packet, size_t room);

    uint32_t conv;
    Output output;
    int mtu = DefaultMtu;
    int mss = DefaultMtu - HeaderSize;

    uint32_t sendUna = 0;
    uint32_t sendNext = 0;
    uint32_t receiveNext = 0;

    uint32_t ssthresh = 2;
    int32_t rttVariance = 0;
    int32_t smoothedRtt = 0;
    uint32_t rto = 200;
    uint32_t minRto = 100;

    uint32_t sendWindow = 32;
    uint32_t receiveWindow = 128;
    uint32_t remoteWindow = 128;
    uint32_t congestionWindow = 0;
    uint32_t increment = 0;

    uint32_t probe = 0;
    uint32_t probeWait = 0;
    uint32_t probeAt = 0;

    uint32_t current = 0;
    uint32_t interval = 100;
    uint32_t flushAt = 100;
    bool updated = false;

    int noDelay = 0;
    uint32_t fastResend = 0;
    bool noCongestion = false;
    bool dead = false;
    uint64_t retransmissions = 0;

    std::deque<Segment> sendQueue;
    std::deque<Segment> sendBuffer;
    std::deque<Segment> receiveBuffer;
    std::deque<Segment> receiveQueue;
    std::vector<std::pair<uint32_t, uint32_t>> pendingAcks;  // Serial number and timestamp.
};

#include "net/transport/kcp/KcpControl.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint32_t MaxRto = 60000;
constexpr uint32_t NoDelayMinRto = 30;
constexpr uint32_t NormalMinRto = 100;
constexpr uint32_t FirstProbeWait = 5000;
constexpr uint32_t LongestProbeWait = 120000;
constexpr uint32_t FastResendLimit = 5;
constexpr int32_t ClockJump = 10000;

constexpr uint32_t AskSend = 1;  // Ask the peer for its window.
constexpr uint32_t AskTell = 2;  // Tell the peer ours.

// Serial numbers and times wrap, so they are compared by their signed distance.
int32_t Distance(uint32_t later, uint32_t earlier) {
    return static_cast<int32_t>(later - earlier);
}

}  // namespace

KcpControl::KcpControl(uint32_t conv, Output output) : conv(conv), output(std::move(output)) {}

bool KcpControl::Send(ByteView message) {
    const size_t count = std::max<size_t>((message.size() + mss - 1) / mss, 1);
    if (count > MaxMessageSegments) return false;
    for (size_t index = 0; index < count; ++index) {
        const ByteView piece = message.subspan(index * mss, std::min<size_t>(mss, message.size() - index * mss));
        sendQueue.push_back({.fragment = static_cast<uint8_t>(count - index - 1), .data{piece.begin(), piece.end()}});
    }
    return true;
}

KcpControl::InputResult KcpControl::Input(ByteView packet) {
    if (packet.size() < HeaderSize) return InputResult::TooShort;
    const uint32_t unaBefore = sendUna;
    bool acknowledged = false;
    uint32_t newestAck = 0;
    uint32_t newestAckTime = 0;

    ByteReader reader{packet};
    while (reader.Remaining() >= HeaderSize) {
        if (reader.UInt32() != conv) return InputResult::OtherConversation;
        Segment segment{.command = reader.UInt8(), .fragment = reader.UInt8(), .window = reader.UInt16()};
        segment.timestamp = reader.UInt32();
        segment.serial = reader.UInt32();
        segment.unacknowledged = reader.UInt32();
        const uint32_t length = reader.UInt32();
        if (length > reader.Remaining()) return InputResult::Truncated;
        if (segment.command < Push || segment.command > WindowTell) return InputResult::UnknownCommand;
        const ByteView data = reader.Take(length);

        remoteWindow = segment.window;
        AcknowledgeUpTo(segment.unacknowledged);
        ShrinkSendBuffer();

        if (segment.command == Ack) {
            // The echo of our own send time. One from the future, or from longer ago than any segment waits for its
            // acknowledgement, was damaged on the way and says nothing of the round trip.
            const int32_t age = Distance(current, segment.timestamp);
            if (age >= 0 && age <= static_cast<int32_t>(MaxRto)) MeasureRoundTrip(static_cast<uint32_t>(age));
            Acknowledge(segment.serial);
            ShrinkSendBuffer();
            // The newest acknowledgement of the packet counts for quick resends: a higher serial number that echoes an
            // older send time acknowledges a segment that was overtaken itself, and says less about the others.
            if (!acknowledged ||
                (Distance(segment.serial, newestAck) > 0 && Distance(segment.timestamp, newestAckTime) > 0)) {
                newestAck = segment.serial;
                newestAckTime = segment.timestamp;
            }
            acknowledged = true;
        } else if (segment.command == Push) {
            // A segment of a message longer than any that may be sent was damaged: it is neither acknowledged, so
            // that the true one comes again, nor kept, since it could never be put together and would block every
            // message behind it.
            if (segment.fragment >= MaxMessageSegments) continue;
            if (Distance(segment.serial, receiveNext + receiveWindow) < 0) {
                pendingAcks.emplace_back(segment.serial, segment.timestamp);
                if (Distance(segment.serial, receiveNext) >= 0) {
                    segment.data.assign(data.begin(), data.end());
                    Store(std::move(segment));
                }
            }
        } else if (segment.command == WindowAsk) {
            probe |= AskTell;
        }
    }

    if (acknowledged) CountSkippedAcks(newestAck, newestAckTime);
    if (Distance(sendUna, unaBefore) > 0 && congestionWindow < remoteWindow) GrowCongestionWindow();
    return InputResult::Taken;
}

void KcpControl::AcknowledgeUpTo(uint32_t serial) {
    while (!sendBuffer.empty() && Distance(serial, sendBuffer.front().serial) > 0) sendBuffer.pop_front();
}

void KcpControl::Acknowledge(uint32_t serial) {
    if (Distance(serial, sendUna) < 0 || Distance(serial, sendNext) >= 0) return;
    const auto found = std::ranges::find(sendBuffer, serial, &Segment::serial);
    if (found != sendBuffer.end()) sendBuffer.erase(found);
}

// A segment that later ones overtook was probably lost: enough of those and it goes again before its timeout.
void KcpControl::CountSkippedAcks(uint32_t serial, uint32_t timestamp) {
    if (Distance(serial, sendUna) < 0 || Distance(serial, sendNext) >= 0) return;
    for (Segment& segment : sendBuffer) {
        if (Distance(serial, segment.serial) <= 0) break;
        if (Distance(timestamp, segment.timestamp) >= 0) ++segment.fastAcks;
    }
}

void KcpControl::ShrinkSendBuffer() {
    sendUna = sendBuffer.empty() ? sendNext : sendBuffer.front().serial;
}

// A sample is at most `MaxRto`, which keeps the sums below far from overflowing.
void KcpControl::MeasureRoundTrip(uint32_t sample) {
    const auto rtt = static_cast<int32_t>(sample);
    if (smoothedRtt == 0) {
        smoothedRtt = rtt;
        rttVariance = rtt / 2;
    } else {
        const int32_t delta = rtt > smoothedRtt ? rtt - smoothedRtt : smoothedRtt - rtt;
        rttVariance = (3 * rttVariance + delta) / 4;
        smoothedRtt = std::max((7 * smoothedRtt + rtt) / 8, 1);
    }
    const auto candidate =
        static_cast<uint32_t>(smoothedRtt) + std::max(interval, 4 * static_cast<uint32_t>(rttVariance));
    rto = std::clamp(candidate, minRto, MaxRto);
}

void KcpControl::Store(Segment segment) {
    // Newer segments usually arrive last, so the place is searched from the back.
    auto place = receiveBuffer.end();
    while (place != receiveBuffer.begin()) {
        const auto before = std::prev(place);
        if (before->serial == segment.serial) return;  // A duplicate.
        if (Distance(segment.serial, before->serial) > 0) break;
        place = before;
    }
    receiveBuffer.insert(place, std::move(segment));
    MoveReadyToQueue();
}

void KcpControl::MoveReadyToQueue() {
    while (!receiveBuffer.empty() && receiveBuffer.front().serial == receiveNext &&
           receiveQueue.size() < receiveWindow) {
        receiveQueue.push_back(std::move(receiveBuffer.front()));
        receiveBuffer.pop_front();
        ++receiveNext;
    }
}

void KcpControl::GrowCongestionWindow() {
    const uint32_t segmentSize = mss;
    if (congestionWindow < ssthresh) {
        ++congestionWindow;
        increment += segmentSize;
    } else {
        increment = std::max(increment, segmentSize);
        increment += (segmentSize * segmentSize) / increment + segmentSize / 16;
        if ((congestionWindow + 1) * segmentSize <= increment) {
            congestionWindow = (increment + segmentSize - 1) / segmentSize;
        }
    }
    if (congestionWindow > remoteWindow) {
        congestionWindow = remoteWindow;
        increment = remoteWindow * segmentSize;
    }
}

int KcpControl::PeekSize() const {
    if (receiveQueue.empty()) return -1;
    const size_t fragments = receiveQueue.front().fragment + 1u;
    if (receiveQueue.size() < fragments) return -1;
    size_t size = 0;
    for (size_t index = 0; index < fragments; ++index) size += receiveQueue[index].data.size();
    return static_cast<int>(size);
}

bool KcpControl::Receive(Bytes& message) {
    const int size = PeekSize();
    if (size < 0) return false;
    const bool wasFull = receiveQueue.size() >= receiveWindow;
    message.clear();
    message.reserve(static_cast<size_t>(size));
    // A message is as many segments as its first one announces. A peer whose later segments count down wrongly
    // cannot make the reading run past them.
    const size_t fragments = receiveQueue.front().fragment + 1u;
    for (size_t taken = 0; taken < fragments; ++taken) {
        const Segment& segment = receiveQueue.front();
        message.insert(message.end(), segment.data.begin(), segment.data.end());
        const bool last = segment.fragment == 0;
        receiveQueue.pop_front();
        if (last) break;
    }
    MoveReadyToQueue();
    // The peer stopped at our full window; it learns at once that there is room again.
    if (wasFull && receiveQueue.size() < receiveWindow) probe |= AskTell;
    return true;
}

uint16_t KcpControl::UnusedWindow() const {
    const size_t used = receiveQueue.size();
    return static_cast<uint16_t>(used < receiveWindow ? receiveWindow - used : 0);
}

void KcpControl::Update(uint32_t now) {
    current = now;
    if (!updated) {
        updated = true;
        flushAt = current;
    }
    int32_t slap = Distance(current, flushAt);
    if (slap >= ClockJump || slap < -ClockJump) {
        flushAt = current;
        slap = 0;
    }
    if (slap >= 0) {
        flushAt += interval;
        if (Distance(current, flushAt) >= 0) flushAt = current + interval;
        Flush();
    }
}

uint32_t KcpControl::Check(uint32_t now) const {
    if (!updated) return now;
    uint32_t due = flushAt;
    if (Distance(now, due) >= ClockJump || Distance(now, due) < -ClockJump) due = now;
    if (Distance(now, due) >= 0) return now;

    uint32_t wait = static_cast<uint32_t>(Distance(due, now));
    for (const Segment& segment : sendBuffer) {
        const int32_t untilResend = Distance(segment.resendAt, now);
        if (untilResend <= 0) return now;
        wait = std::min(wait, static_cast<uint32_t>(untilResend));
    }
    return now + std::min(wait, interval);
}

void KcpControl::Write(Bytes& packet, const Segment& segment) {
    ByteWriter header;
    header.UInt32(conv).UInt8(segment.command).UInt8(segment.fragment).UInt16(segment.window);
    header.UInt32(segment.timestamp).UInt32(segment.serial).UInt32(segment.unacknowledged);
    header.UInt32(static_cast<uint32_t>(segment.data.size()));
    packet.insert(packet.end(), header.Data().begin(), header.Data().end());
    packet.insert(packet.end(), segment.data.begin(), segment.data.end());
}

// Sends what the packet holds when `room` more bytes would not fit in one MTU.
void KcpControl::Emit(Bytes& packet, size_t room) {
    if (packet.empty() || packet.size() + room <= static_cast<size_t>(mtu)) return;
    output(packet);
    packet.clear();
}

void KcpControl::Flush() {
    if (!updated) return;
    Segment control{.command = Ack, .window = UnusedWindow(), .unacknowledged = receiveNext};
    Bytes packet;
    packet.reserve(static_cast<size_t>(mtu));
    FlushAcks(packet, control);
    FlushProbes(packet, control);
    FlushData(packet, control.window);
    Emit(packet, static_cast<size_t>(mtu));
}

void KcpControl::FlushAcks(Bytes& packet, Segment& control) {
    for (const auto& [serial, timestamp] : pendingAcks) {
        Emit(packet, HeaderSize);
        control.serial = serial;
        control.timestamp = timestamp;
        Write(packet, control);
    }
    pendingAcks.clear();
}

// A peer that has shown a closed window is asked, ever less often, whether it has opened it.
void KcpControl::FlushProbes(Bytes& packet, Segment& control) {
    if (remoteWindow == 0) {
        if (probeWait == 0) {
            probeWait = FirstProbeWait;
            probeAt = current + probeWait;
        } else if (Distance(current, probeAt) >= 0) {
            probeWait = std::min(std::max(probeWait, FirstProbeWait) * 3 / 2, LongestProbeWait);
            probeAt = current + probeWait;
            probe |= AskSend;
        }
    } else {
        probeWait = probeAt = 0;
    }
    control.serial = control.timestamp = 0;
    for (const auto& [flag, command] : {std::pair{AskSend, WindowAsk}, std::pair{AskTell, WindowTell}}) {
        if ((probe & flag) == 0) continue;
        control.command = command;
        Emit(packet, HeaderSize);
        Write(packet, control);
    }
    probe = 0;
}

void KcpControl::FlushData(Bytes& packet, uint16_t window) {
    const uint32_t flightWindow =
        noCongestion ? std::min(sendWindow, remoteWindow) : std::min({sendWindow, remoteWindow, congestionWindow});
    while (Distance(sendNext, sendUna + flightWindow) < 0 && !sendQueue.empty()) {
        Segment segment = std::move(sendQueue.front());
        sendQueue.pop_front();
        segment.command = Push;
        segment.serial = sendNext++;
        segment.timeout = rto;
        sendBuffer.push_back(std::move(segment));
    }

    const uint32_t resendAfter = fastResend > 0 ? fastResend : std::numeric_limits<uint32_t>::max();
    const uint32_t extraFirstWait = noDelay == 0 ? rto >> 3 : 0;
    bool lost = false;
    bool fastResent = false;
    for (Segment& segment : sendBuffer) {
        bool due = false;
        if (segment.transmissions == 0) {
            due = true;
            segment.timeout = rto;
            segment.resendAt = current + segment.timeout + extraFirstWait;
        } else if (Distance(current, segment.resendAt) >= 0) {
            due = lost = true;
            ++retransmissions;
            const uint32_t step =
                noDelay == 0 ? std::max(segment.timeout, rto) : (noDelay < 2 ? segment.timeout : rto) / 2;
            segment.timeout += step;
            segment.resendAt = current + segment.timeout;
        } else if (segment.fastAcks >= resendAfter && segment.transmissions <= FastResendLimit) {
            due = fastResent = true;
            ++retransmissions;
            segment.fastAcks = 0;
            segment.resendAt = current + segment.timeout;
        }
        if (!due) continue;
        ++segment.transmissions;
        segment.timestamp = current;
        segment.window = window;
        segment.unacknowledged = receiveNext;
        Emit(packet, HeaderSize + segment.data.size());
        Write(packet, segment);
        if (segment.transmissions >= DeadLink) dead = true;
    }

    // Back off: halve the threshold after a quick resend, and start again from one segment after a timeout, with half
    // the window that this flush began with as the threshold.
    if (fastResent) {
        ssthresh = std::max<uint32_t>((sendNext - sendUna) / 2, 2);
        congestionWindow = ssthresh + resendAfter;
        increment = congestionWindow * mss;
    }
    if (lost) {
        ssthresh = std::max<uint32_t>(flightWindow / 2, 2);
        congestionWindow = 1;
        increment = mss;
    }
    if (congestionWindow < 1) {
        congestionWindow = 1;
        increment = mss;
    }
}

void KcpControl::SetNoDelay(int newNoDelay, int newInterval, int newFastResend, bool newNoCongestion) {
    noDelay = std::max(newNoDelay, 0);
    minRto = noDelay > 0 ? NoDelayMinRto : NormalMinRto;
    interval = static_cast<uint32_t>(std::clamp(newInterval, 10, 5000));
    fastResend = static_cast<uint32_t>(std::max(newFastResend, 0));
    noCongestion = newNoCongestion;
}

void KcpControl::SetWindows(int newSendWindow, int newReceiveWindow) {
    if (newSendWindow > 0) sendWindow = static_cast<uint32_t>(newSendWindow);
    if (newReceiveWindow > 0) receiveWindow = static_cast<uint32_t>(std::max(newReceiveWindow, MessageWindow));
}

bool KcpControl::SetMtu(int newMtu) {
    if (newMtu <= HeaderSize + 1) return false;
    mtu = newMtu;
    mss = mtu - HeaderSize;
    return true;
}

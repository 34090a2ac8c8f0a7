/*
 * Receives datagrams on its own thread, where Handle notes the sender's end point, acknowledges
 * checks and lists the other members. The public methods look up the same maps from the caller's
 * thread, so the maps, the counts and the last id are guarded by one mutex. That mutex is not
 * recursive: EndPointOf and Send lock it themselves and must be called without it.
 */
#include "support/RoomUdpPeer.h"

#include <cstring>
#include <string>

namespace {

constexpr int PollMs = 20;
constexpr size_t Capacity = 4096;

int32_t Read32(const Bytes& bytes, size_t at) {
    // Stays 0 when fewer than four bytes are left at that place.
    int32_t value = 0;
    if (bytes.size() >= at + 4) std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

void Put32(Bytes& bytes, int32_t value) {
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void PutText(Bytes& bytes, const std::string& text) {
    bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

RoomUdpPeer::RoomUdpPeer(UdpEndPoint local) {
    // The socket has to be open before the thread starts to receive on it.
    socket.Open(local);
    thread = std::thread{[this] { Run(); }};
}

RoomUdpPeer::~RoomUdpPeer() {
    running = false;
    // The thread uses the other members, so it must end before they are destroyed. It sees the
    // flag once its current receive returns.
    thread.join();
}

std::optional<UdpEndPoint> RoomUdpPeer::EndPointOf(int32_t pid) {
    const std::scoped_lock lock{mutex};
    // A reported end point hides the one really heard, also for where this peer itself sends.
    if (const auto found = reported.find(pid); found != reported.end()) return found->second;
    if (const auto found = heard.find(pid); found != heard.end()) return found->second;
    return std::nullopt;
}

void RoomUdpPeer::ReportAs(int32_t pid, UdpEndPoint endPoint) {
    const std::scoped_lock lock{mutex};
    reported[pid] = endPoint;
}

void RoomUdpPeer::Announce(int32_t to, int32_t about) {
    const auto where = EndPointOf(to);
    const auto what = EndPointOf(about);
    if (!where || !what) return;
    Bytes data;
    Put32(data, 0);
    Put32(data, about);
    PutText(data, what->ToString());
    Send(*where, 10, data);
}

void RoomUdpPeer::SendRaw(int32_t to, const Bytes& bytes) {
    if (const auto where = EndPointOf(to)) socket.SendTo(*where, bytes);
}

Bytes RoomUdpPeer::SpecialEndPointAnswer(int32_t memberId) {
    Bytes payload;
    Put32(payload, memberId);
    if (const auto where = EndPointOf(memberId)) PutText(payload, where->ToString());
    return payload;
}

std::pair<int32_t, Bytes> RoomUdpPeer::Relay(const Bytes& request) {
    {
        const std::scoped_lock lock{mutex};
        // A relayed request does not pass through Handle, so it is counted here for Received.
        ++counts[184];
    }
    return {Read32(request, 8), request};
}

int RoomUdpPeer::Received(int32_t type) {
    const std::scoped_lock lock{mutex};
    return counts[type];
}

void RoomUdpPeer::Run() {
    while (running) {
        if (const auto datagram = socket.Receive(PollMs, Capacity)) Handle(*datagram);
    }
}

void RoomUdpPeer::Handle(const UdpSocket::Datagram& datagram) {
    const Bytes& bytes = datagram.bytes;
    // The header is four numbers: length, type, id and net id. A datagram whose length field
    // differs from its real size is dropped uncounted.
    if (bytes.size() < 16 || Read32(bytes, 0) != static_cast<int32_t>(bytes.size())) return;
    const int32_t type = Read32(bytes, 4);
    const int32_t id = Read32(bytes, 8);
    const int32_t pid = Read32(bytes, 12);
    std::string others;
    {
        const std::scoped_lock lock{mutex};
        ++counts[type];
        // Other types are counted, but neither remembered nor answered. Type 2 is remembered
        // without an answer.
        if (type != 0 && type != 2 && type != 3) return;
        heard[pid] = datagram.from;
        // Members come from those heard, so a net id that was merely reported is not listed. Each
        // line reads like "7-address:port".
        for (const auto& [other, where] : heard) {
            const auto said = reported.find(other);
            if (other != pid)
                others +=
                    std::to_string(other) + "-" + (said != reported.end() ? said->second : where).ToString() + "\n";
        }
    }
    Bytes acknowledgement;
    Put32(acknowledgement, id);
    if (type == 0) Send(datagram.from, 1, acknowledgement);
    if (type == 3) {
        PutText(acknowledgement, others);
        Send(datagram.from, 4, acknowledgement);
    }
}

void RoomUdpPeer::Send(const UdpEndPoint& to, int32_t type, const Bytes& data) {
    Bytes frame;
    int32_t id = 0;
    {
        const std::scoped_lock lock{mutex};
        id = ++lastId;
    }
    // Frames going out carry no net id, so their header is 12 bytes: a 4-byte acknowledgement
    // makes 16.
    Put32(frame, static_cast<int32_t>(12 + data.size()));
    Put32(frame, type);
    Put32(frame, id);
    frame.insert(frame.end(), data.begin(), data.end());
    socket.SendTo(to, frame);
}

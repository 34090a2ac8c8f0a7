#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "net/transport/UdpSocket.h"

// The match server's side of a room's UDP channel, on a loopback socket with a thread of its own: it acknowledges
// checks, remembers where each net id's datagrams come from, tells members about each other, and relays chat. Its
// framing is its own, so that it cannot share a mistake with the client.
class RoomUdpPeer {
public:
    // On any free port of 127.0.0.1, or where it is told.
    explicit RoomUdpPeer(UdpEndPoint local = {UdpEndPoint::Loopback, 0});
    ~RoomUdpPeer();

    UdpEndPoint EndPoint() const { return socket.LocalEndPoint(); }
    static constexpr const char* Address = "127.0.0.1";
    int Port() const { return EndPoint().port; }

    // Where the net id was last heard from, or where it is said to be.
    std::optional<UdpEndPoint> EndPointOf(int32_t pid);
    // Tells everybody else that the net id is there, for a path that goes nowhere.
    void ReportAs(int32_t pid, UdpEndPoint endPoint);
    // Sends an end point over UDP: where `about` is, to `to`.
    void Announce(int32_t to, int32_t about);
    // Any bytes, from the server's own socket.
    void SendRaw(int32_t to, const Bytes& bytes);

    // The match server's answer to an end point request, [int32 member id]["address:port"], as it would go over TCP.
    Bytes SpecialEndPointAnswer(int32_t memberId);
    // The relay: a request's payload gives the answer's payload and its receiver, the id that the sender named.
    std::pair<int32_t, Bytes> Relay(const Bytes& request);

    // How many datagrams of the type have arrived, and from which net ids' end points.
    int Received(int32_t type);

private:
    void Run();
    void Handle(const UdpSocket::Datagram& datagram);
    void Send(const UdpEndPoint& to, int32_t type, const Bytes& data);

    UdpSocket socket;
    std::atomic<bool> running = true;
    std::mutex mutex;
    std::map<int32_t, UdpEndPoint> heard;
    std::map<int32_t, UdpEndPoint> reported;
    std::map<int32_t, int> counts;
    int32_t lastId = 1000000;
    std::thread thread;
};

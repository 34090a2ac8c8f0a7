#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/Bytes.h"
#include "net/transport/MessagePack.h"
#include "net/transport/UdpSocket.h"

namespace DrelkClientLib {
class DrelkClient;
}

// A trial of direct play between devices, apart from the game's match connection: it signs in to a small server over
// TCP, learns the players signed in, and answers test datagrams on UDP. Its owner calls Step once a frame.
enum class TCPMsgType : int32_t {
    SignInReq,
    SignInRes,
    KeepALiveReq,
    KeepALiveRes,
    NatThroughReq,
    NatThroughRes,
    PlayerListReq,
    PlayerListRes,
    NewPlayerEnter
};
enum class UMsgType : int32_t { TestReq, TestRes, MsgConfirm, ConnectToOtherClientReq, ConnectToOtherClientRes };

// [int32 id][int32 type][payload], little-endian.
struct P2PDatagram {
    static constexpr size_t HeaderSize = 8;
    int32_t id = 0;
    int32_t type = 0;
    Bytes data;
    Bytes Serialize() const;
    static std::optional<P2PDatagram> Parse(ByteView bytes);  // None when shorter than the header.
};
int32_t NextDatagramId();  // 1, 2, ... and 1 again after the largest int32.

// Cuts a TCP stream into frames: a length below 1 or above the longest awaited drops one byte, a short one is lost.
class FrameCutter {
public:
    std::vector<VyqMessagePack::MessagePack> Add(ByteView chunk);

private:
    Bytes held;
};

class P2PClient {
public:
    P2PClient(std::string ip = "127.0.0.1", int port = 7093);  // Sends the UDP test datagram "ok" at once.
    ~P2PClient();  // Stops the receive thread, closes the socket and the connection.

    void SignIn();  // Signs in, or quits when connected.
    void Step();

    int32_t MyId() const { return myId; }
    std::vector<int32_t> Others() const;
    const std::string& Caption() const { return caption; }
    bool ButtonEnabled() const { return buttonEnabled; }
    // For tests: bytes waiting to go, and how many left in the last step.
    void QueueRaw(const Bytes& bytes);
    size_t LastSent() const { return lastSent; }
    uint16_t UdpPort() const;

private:
    void SendData(TCPMsgType type, const Bytes& payload);
    void HandleFrame(const VyqMessagePack::MessagePack& frame);
    void ReceiveLoop();

    std::string ip;
    int port;
    UdpEndPoint server;
    UdpSocket udp;
    std::atomic<bool> running{true};
    std::thread receiver;
    std::unique_ptr<DrelkClientLib::DrelkClient> tcp;

    std::mutex datagramLock, frameLock, sendLock;
    std::deque<std::pair<P2PDatagram, UdpEndPoint>> datagrams;
    std::deque<VyqMessagePack::MessagePack> frames;
    Bytes sendList;
    size_t lastSent = 0;

    int32_t myId = -1;
    std::map<int32_t, bool> others;
    int64_t lastKeepAlive = 0;
    std::optional<int64_t> signInStarted;
    std::string caption = "SIGN IN";
    bool buttonEnabled = true;
};

// The hole-punching trial: announces itself to a rendezvous server, keeps its mapping alive once a second, and greets
// the other client whose public end point the server names. Only the configured server may name one.
class P2PRendezvous {
public:
    explicit P2PRendezvous(UdpEndPoint server);
    ~P2PRendezvous();  // Stops the thread and closes the socket.

    void Step();  // The keep-alive, when due.
    std::string LogText() const;
    uint16_t Port() const;

private:
    void ReceiveLoop();
    void Handle(const UdpSocket::Datagram& datagram);
    void Send(const UdpEndPoint& to, int32_t type, ByteView payload);
    void Log(const std::string& line);

    UdpEndPoint server;
    UdpSocket socket;
    std::atomic<bool> running{true};
    std::thread receiver;
    uint32_t lastKeepAlive = 0;
    mutable std::mutex logLock;
    std::string log;
    std::optional<std::pair<std::chrono::steady_clock::time_point, UdpEndPoint>> delayedReply;  // Receive thread's.
};

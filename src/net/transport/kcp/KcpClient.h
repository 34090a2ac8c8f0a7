#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/transport/UdpSocket.h"
#include "net/transport/kcp/KcpControl.h"

// A reliable-datagram endpoint on one UDP socket, beside a raw path for unreliable datagrams.
//
// What arrives starts with a path byte: its low bit set, the rest of the datagram is a packet of the reliable
// conversation; clear, the rest is handed over at once as it stands. What leaves is the conversation's packets alone,
// with no path byte.
//
// The socket's own thread receives, and `OnData`'s handlers run on it, outside the lock of the control block. The
// owner calls Update or HandleKcpConn every few milliseconds, from any thread.
class KcpClient {
public:
    using DataHandler = std::function<void(ByteView data)>;
    using HandlerId = int;

    // Throws std::system_error when the address is no IPv4 literal or no socket can be opened.
    KcpClient(uint32_t conv, const std::string& address, int port);
    ~KcpClient();
    KcpClient(const KcpClient&) = delete;
    KcpClient& operator=(const KcpClient&) = delete;

    uint32_t Conv() const { return conv; }
    UdpEndPoint LocalEndPoint() const { return socket.LocalEndPoint(); }

    // Queues a message, updates the conversation and sends what is due. False when the message cannot be queued.
    bool Send(ByteView data);
    void Update();
    // The time of the next needed update, on the network clock's low 32 bits.
    uint32_t Check();
    // Updates, and remembers when the next update is needed.
    void HandleKcpConn(bool isForce = false);
    uint32_t NextUpdate() const { return nextUpdate; }

    HandlerId AddOnData(DataHandler handler);
    void RemoveOnData(HandlerId id);

    // For measurements: the control block's resends so far.
    uint64_t Retransmissions();

private:
    using Handlers = std::vector<std::pair<HandlerId, DataHandler>>;

    void ReceiveLoop();
    void Take(ByteView datagram);
    void Deliver(ByteView data);

    const uint32_t conv;
    UdpEndPoint remote;
    UdpSocket socket;

    std::mutex controlMutex;
    KcpControl control;
    std::atomic<uint32_t> nextUpdate = 0;

    std::mutex handlersMutex;
    std::shared_ptr<const Handlers> handlers = std::make_shared<Handlers>();
    HandlerId lastHandlerId = 0;

    std::atomic<bool> running = true;
    std::thread receiver;
};

#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/Bytes.h"
#include "engine/core/Describe.h"

namespace DrelkClientLib {

enum class ResultFlag { Succeed, Failed };
ENUM_NAMES(ResultFlag, Succeed, Failed)

struct ReceiveBuffer {
    Bytes Buffer;  // One chunk of the stream, deciphered.
};

struct DrelkSocketEventArgs {
    ResultFlag Flag = ResultFlag::Succeed;
    ReceiveBuffer ReceBuffer;  // On a receive.
    Bytes Data;                // On a send.
};

// A TCP client that carries a byte stream, enciphered when the server asks for it. It knows nothing of frames.
//
// Each connection has a thread of its own, and the handlers run on it: they must leave game state and Refs alone, and
// may neither connect nor destroy the client. Once Disconnect, the next Connect or the destructor has returned, no
// handler of the old connection runs any more.
//
// A connection that ends without the owner's asking (the server ends the stream, a read or write fails, the server
// takes nothing for too long, or the key exchange fails) is lost: it is logged once, IsConnected and IsLost tell, and
// ClientDisconnected is raised with Failed on the connection's thread.
class DrelkClient {
public:
    using Handler = std::function<void(DrelkClient& sender, const DrelkSocketEventArgs& args)>;

    // How long a piece may wait behind one that the peer does not take, before the connection is given up.
    static constexpr int SendSlotTimeoutMs = 2000;

    DrelkClient();
    // Stays without an address unless `ip` is a literal one and the port is 1024 or more.
    DrelkClient(const std::string& ip, int port);
    ~DrelkClient();

    // Set these before connecting.
    Handler ClientConnected;
    Handler ClientDisconnected;
    Handler ClientSent;
    Handler ClientProcessReceive;

    // The size of one read, and of the largest piece that owners hand over at once.
    int ReceiveBufferSize() const { return receiveBufferSize; }
    void SetReceiveBufferSize(int size) { receiveBufferSize = size; }

    // Reports through ClientConnected. Throws std::system_error without an address or when no socket can be opened.
    void Connect();
    // Does nothing, and raises nothing, for an address that the constructor would refuse.
    void Connect(const std::string& ip, int port);
    void Disconnect(std::string_view debugStr = "Nothing");

    // From any thread; pieces leave in the order of the calls. One sent before the server's first frame is dropped.
    void SendAsync(Bytes data);
    // From the owner's thread. Waits until the bytes are written, and never enciphers them.
    void SendData(Bytes data);

    // From Connect until ClientConnected has been raised.
    bool IsConnecting() const { return isConnecting; }
    bool IsConnected() const { return isConnected; }
    // The last connection was lost; false again from the next Connect.
    bool IsLost() const { return isLost; }
    bool HandshakePass() const { return handshakePass; }
    bool RC4Enabled() const { return rc4Enabled; }
    const std::string& ServerIP() const { return serverIp; }
    int ServerPort() const { return serverPort; }
    static std::string HostName();

    // Bytes sent or on their way, and bytes received and handled.
    int64_t BytesSent() const { return bytesSent; }
    int64_t BytesReceived() const { return bytesReceived; }
    int64_t DataAmount() const { return bytesSent + bytesReceived; }
    void ResetDataAmount();

private:
    class Connection;

    bool SetAddress(const std::string& ip, int port);
    std::shared_ptr<Connection> CurrentConnection();
    std::shared_ptr<Connection> ConnectionFor(const Bytes& data);
    void Raise(const Handler& handler, const DrelkSocketEventArgs& args);

    std::string serverIp;
    int serverPort = 0;
    int receiveBufferSize = 1024;

    std::atomic<bool> isConnecting = false;
    std::atomic<bool> isConnected = false;
    std::atomic<bool> isLost = false;
    std::atomic<bool> handshakePass = false;
    std::atomic<bool> rc4Enabled = true;
    std::atomic<int64_t> bytesSent = 0;
    std::atomic<int64_t> bytesReceived = 0;

    std::mutex connectionMutex;
    std::shared_ptr<Connection> connection;
};

// The first address of a host, as the literal text that DrelkClient takes. Waits for the lookup.
std::optional<std::string> ResolveHost(const std::string& name);

}  // namespace DrelkClientLib

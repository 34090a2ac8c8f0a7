#include "devtools/p2p/P2PClient.h"

#include "engine/core/Log.h"
#include "net/transport/DrelkClient.h"
#include "net/transport/NetworkClock.h"

using VyqMessagePack::MessagePack;

namespace {

void PutInt(Bytes& bytes, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

int32_t GetInt(ByteView bytes, size_t at) {
    if (bytes.size() < at + 4) throw std::out_of_range("A payload too short for its number");
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(bytes[at + i]) << (8 * i);
    return static_cast<int32_t>(value);
}

std::atomic<int32_t> datagramCounter{0};

}  // namespace

Bytes P2PDatagram::Serialize() const {
    Bytes bytes;
    PutInt(bytes, id);
    PutInt(bytes, type);
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::optional<P2PDatagram> P2PDatagram::Parse(ByteView bytes) {
    if (bytes.size() < HeaderSize) return std::nullopt;
    return P2PDatagram{GetInt(bytes, 0), GetInt(bytes, 4), Bytes(bytes.begin() + HeaderSize, bytes.end())};
}

int32_t NextDatagramId() {
    int32_t current = datagramCounter.load();
    int32_t next = 0;
    do {
        next = current == INT32_MAX ? 1 : current + 1;
    } while (!datagramCounter.compare_exchange_weak(current, next));
    return next;
}

std::vector<MessagePack> FrameCutter::Add(ByteView chunk) {
    std::vector<MessagePack> out;
    held.insert(held.end(), chunk.begin(), chunk.end());
    while (held.size() >= 4) {
        const int32_t length = GetInt(held, 0);
        if (length < 1 || length > MessagePack::MaxAwaitedLength) {
            held.erase(held.begin());
        } else if (static_cast<size_t>(length) <= held.size()) {
            const Bytes frame(held.begin(), held.begin() + length);
            held.erase(held.begin(), held.begin() + length);
            if (length < MessagePack::HeaderSize) break;  // Too short to be a frame: its bytes are lost.
            out.push_back(MessagePack::Deserialize2(frame));
        } else {
            break;
        }
    }
    return out;
}

P2PClient::P2PClient(std::string ipText, int portNumber) : ip(std::move(ipText)), port(portNumber) {
    server = UdpEndPoint::Parse(ip, std::to_string(port)).value_or(UdpEndPoint{});
    udp.Open();
    if (server.IsKnown()) {
        udp.SendTo(server,
                   P2PDatagram{NextDatagramId(), static_cast<int32_t>(UMsgType::TestReq), {'o', 'k'}}.Serialize());
    } else {
        Log::Warning("P2P: no server at {}:{}", ip, port);
    }
    receiver = std::thread([this] { ReceiveLoop(); });
}

P2PClient::~P2PClient() {
    running = false;
    if (receiver.joinable()) receiver.join();
    udp.Close();
    if (tcp) tcp->Disconnect();
    tcp.reset();
}

uint16_t P2PClient::UdpPort() const {
    return udp.LocalEndPoint().port;
}

void P2PClient::ReceiveLoop() {
    while (running) {
        try {
            auto datagram = udp.Receive(50, 1024);
            if (!datagram) continue;
            auto parsed = P2PDatagram::Parse(datagram->bytes);
            if (!parsed) continue;  // Shorter than the header.
            const std::scoped_lock lock{datagramLock};
            datagrams.emplace_back(std::move(*parsed), datagram->from);
        } catch (const std::exception& error) {
            Log::Warning("P2P: {}", error.what());
        }
    }
}

void P2PClient::SignIn() {
    if (tcp && tcp->IsConnected()) {
        tcp->Disconnect();
        caption = "SIGN IN";
        return;
    }
    if (tcp) tcp->Disconnect();
    tcp = std::make_unique<DrelkClientLib::DrelkClient>(ip, port);
    tcp->SetReceiveBufferSize(1024);
    tcp->ClientConnected = [](auto&, const auto& args) { Log::Info("P2P connected: {}", EnumName(args.Flag)); };
    tcp->ClientDisconnected = [](auto&, const auto& args) { Log::Info("P2P disconnected: {}", EnumName(args.Flag)); };
    // Each connection's stream is cut from its first byte: what an earlier one left half read is no part of it.
    tcp->ClientProcessReceive = [this, cutter = std::make_shared<FrameCutter>()](
                                    auto&, const DrelkClientLib::DrelkSocketEventArgs& args) {
        if (args.Flag != DrelkClientLib::ResultFlag::Succeed) return;
        try {
            auto cut = cutter->Add(args.ReceBuffer.Buffer);
            const std::scoped_lock lock{frameLock};
            for (auto& frame : cut) frames.push_back(std::move(frame));
        } catch (const std::exception&) {
        }
    };
    buttonEnabled = false;
    caption = "Waiting";
    try {
        tcp->Connect();
    } catch (const std::exception& error) {
        Log::Warning("P2P: {}", error.what());
    }
    signInStarted = Clock::iclock64();
}

std::vector<int32_t> P2PClient::Others() const {
    std::vector<int32_t> ids;
    for (const auto& [id, _] : others) ids.push_back(id);
    return ids;
}

void P2PClient::QueueRaw(const Bytes& bytes) {
    const std::scoped_lock lock{sendLock};
    sendList.insert(sendList.end(), bytes.begin(), bytes.end());
}

void P2PClient::SendData(TCPMsgType type, const Bytes& payload) {
    if (!tcp || !tcp->IsConnected()) return;
    QueueRaw(MessagePack::Serialize2(static_cast<int32_t>(type), payload));
}

void P2PClient::HandleFrame(const MessagePack& frame) {
    switch (static_cast<TCPMsgType>(frame.InnerType)) {
        case TCPMsgType::SignInRes:
            myId = GetInt(frame.Data, 0);
            Log::Info("P2P: signed in as {}", myId);
            SendData(TCPMsgType::PlayerListReq, {0x01});
            break;
        case TCPMsgType::PlayerListRes:
            for (size_t i = 0; i + 4 <= frame.Data.size(); i += 4) {
                if (!others.emplace(GetInt(frame.Data, i), true).second) {
                    throw std::invalid_argument("The player is already known");
                }
            }
            break;
        case TCPMsgType::NewPlayerEnter:
            if (!others.emplace(GetInt(frame.Data, 0), true).second) {
                throw std::invalid_argument("The player is already known");
            }
            break;
        default: break;
    }
}

void P2PClient::Step() {
    decltype(datagrams) arrived;
    {
        const std::scoped_lock lock{datagramLock};
        arrived.swap(datagrams);
    }
    for (const auto& [datagram, from] : arrived) {
        if (datagram.type == static_cast<int32_t>(UMsgType::TestReq)) {
            Log::Info("P2P test: {}", std::string(datagram.data.begin(), datagram.data.end()));
            udp.SendTo(from, datagram.data);
        }
    }
    decltype(frames) received;
    {
        const std::scoped_lock lock{frameLock};
        received.swap(frames);
    }
    for (const auto& frame : received) {
        try {
            HandleFrame(frame);
        } catch (const std::exception& error) {
            Log::Warning("P2P: {}", error.what());
        }
    }
    // The connection takes data once the server's first frame has settled how it is enciphered; what is sent before
    // is dropped. Read once, so that the sign-in goes before anything else this step sends.
    const bool connected = tcp && tcp->IsConnected() && tcp->HandshakePass();
    if (signInStarted) {
        if (connected || Clock::iclock64() - *signInStarted >= 15000) {
            if (connected) {
                SendData(TCPMsgType::SignInReq, {0x01});
            } else {
                Log::Error("Login Failed");
            }
            signInStarted.reset();
            caption = "QUIT";
            buttonEnabled = true;
        }
    }
    {
        const std::scoped_lock lock{sendLock};
        lastSent = 0;
        if (tcp && !sendList.empty()) {
            lastSent = std::min<size_t>(sendList.size(), 1024);
            tcp->SendAsync(Bytes(sendList.begin(), sendList.begin() + lastSent));
            sendList.erase(sendList.begin(), sendList.begin() + lastSent);
        }
    }
    if (connected && Clock::iclock64() - lastKeepAlive >= 5000) {
        lastKeepAlive = Clock::iclock64();
        SendData(TCPMsgType::KeepALiveReq, {0x01});
    }
}

P2PRendezvous::P2PRendezvous(UdpEndPoint serverEndPoint) : server(serverEndPoint) {
    socket.Open();
    Send(server, 0, Bytes{'h', 'i'});
    lastKeepAlive = Clock::iclock32();
    receiver = std::thread([this] { ReceiveLoop(); });
}

P2PRendezvous::~P2PRendezvous() {
    Log("Stop Receive");
    running = false;
    if (receiver.joinable()) receiver.join();
    socket.Close();
}

uint16_t P2PRendezvous::Port() const {
    return socket.LocalEndPoint().port;
}

std::string P2PRendezvous::LogText() const {
    const std::scoped_lock lock{logLock};
    return log;
}

void P2PRendezvous::Log(const std::string& line) {
    Log::Info("{}", line);
    const std::scoped_lock lock{logLock};
    log += line + "\n";
}

void P2PRendezvous::Send(const UdpEndPoint& to, int32_t type, ByteView payload) {
    Bytes bytes;
    PutInt(bytes, type);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    socket.SendTo(to, bytes);
}

void P2PRendezvous::Step() {
    const uint32_t now = Clock::iclock32();
    if (now - lastKeepAlive > 999) {
        lastKeepAlive = now;
        Send(server, 1024, Bytes{0x01});
    }
}

void P2PRendezvous::ReceiveLoop() {
    while (running) {
        try {
            if (delayedReply && std::chrono::steady_clock::now() >= delayedReply->first) {
                const auto to = delayedReply->second;
                delayedReply.reset();
                const auto text = to.ToString();
                Send(to, 5, Bytes(text.begin(), text.end()));
            }
            if (auto datagram = socket.Receive(20, 1024)) Handle(*datagram);
        } catch (const std::exception& error) {
            Log::Warning("Rendezvous: {}", error.what());
        }
    }
}

void P2PRendezvous::Handle(const UdpSocket::Datagram& datagram) {
    if (datagram.bytes.size() < 4) return;
    const int32_t type = GetInt(datagram.bytes, 0);
    const Bytes payload(datagram.bytes.begin() + 4, datagram.bytes.end());
    const bool fromServer = datagram.from == server;
    if (type >= 1 && type <= 3 && !fromServer) return;  // Only the server names peers.
    if (type == 1 && !payload.empty()) {
        Log(fmt::format("{}:{}", type, payload[0]));
    } else if (type == 2 || type == 3) {
        const auto other =
            UdpEndPoint::Parse(std::string_view(reinterpret_cast<const char*>(payload.data()), payload.size()));
        if (!other || !other->IsKnown()) return;
        Log(fmt::format("{}.Other Client:{}", type, other->ToString()));
        if (type == 3) {
            const auto text = other->ToString();
            Send(*other, 4, Bytes(text.begin(), text.end()));
        } else {
            delayedReply = std::pair{std::chrono::steady_clock::now() + std::chrono::seconds(1), *other};
        }
    } else if (type == 4 || type == 5) {
        Log(fmt::format("sucessfule:{},{}", type, datagram.from.ToString()));
    }
}

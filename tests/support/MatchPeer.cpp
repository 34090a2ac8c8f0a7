#include "support/MatchPeer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "net/transport/DrelkClient.h"

using PeerWire::CutFrame;
using PeerWire::Framed;
using PeerWire::KeyStream;

namespace {

// The numbers that it speaks, written out here rather than taken from the client.
namespace Msg {
constexpr int32_t GetIDReq = 0, GetIDRes = 160, ServerAsk = 1, GameStart = 4, GetTimeTickReq = 7, GetTimeTickRes = 8,
                  PlayerMoveReq = 9, OtherPlayerMoveRes = 11, DayChanged = 24, ClientMatchReq = 36, ClientMatchRes = 37,
                  ClientConfirmRes = 38, IAmConfirm = 39, AllConfirmRes = 41, FinalConfirmReq = 42,
                  ChangeCharIdReq = 43, ChangeCharIdRes = 44, ReconnectReq = 75, ReconnectRes = 76,
                  CheckMatchingPlayerOnlineRes = 79, ChangeSkinsReq = 85, ChangeSkinsRes = 86, ChangedMyItemReq = 114,
                  ChangedMyItemRes = 115, FinalConfirmRes = 157, DataRequestReq = 180, DataRequestRes = 181,
                  IAmConfirmRes = 221, AIGameConfigRes = 254, AI_PlayerMoveReq = 290, PlayerOffline = 88,
                  SelectionReconnectReq = 177, SelectionReconnectRes = 178, GameRoomClosed = 179,
                  OtherPlayerReconnectRes = 222, CreateCustomRoomReq = 108, JoinCustomRoomReq = 118;
}

constexpr size_t PlayerStateSize = 23;
constexpr std::chrono::seconds Patience{20};
constexpr std::chrono::microseconds Nap{20};

std::vector<MatchPeer*> livePeers;

const FrameHook hook{FramePhase::Input, [] {
                         for (MatchPeer* peer : livePeers) peer->Exchange();
                     }};

}  // namespace

struct MatchPeer::Session {
    static constexpr size_t Unplaced = SIZE_MAX;

    explicit Session(int socket) : socket(socket) {}
    ~Session() { close(socket); }

    const int socket;
    size_t client = Unplaced;  // Until it has said who it is.
    bool awaitsKey = false;
    std::optional<KeyStream> inward, outward;
    Bytes uncut, unenciphered, unsent;
    std::multimap<int64_t, Bytes> delayed;
    int64_t bytesSent = 0, bytesReceived = 0;
    int64_t bytesQueued = 0;          // Of every frame that has been put out, sent or not.
    std::optional<int64_t> cutOutAt;  // After this many bytes sent, the connection is dropped.
    size_t receivedNow = 0;
    bool dropped = false;
    bool inMatch = false;  // Seated in the running match: at its start, or once it has come back to it.
};

std::vector<Bytes> MatchPeer::Client::Payloads(int32_t type) const {
    std::vector<Bytes> payloads;
    for (const Frame& frame : received) {
        if (frame.type == type) payloads.push_back(frame.payload);
    }
    return payloads;
}

MatchPeer::MatchPeer(int wanted, const std::string& host)
    : listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(wanted)), .sin_addr = {}};
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127) {
        throw std::invalid_argument{"not a loopback address: " + host};
    }
    const int reuse = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener, generic, size) || listen(listener, SOMAXCONN) || getsockname(listener, generic, &size)) {
        throw std::system_error{errno, std::generic_category(), "cannot listen on loopback"};
    }
    port = ntohs(address.sin_port);
    livePeers.push_back(this);
}

std::string MatchPeer::FreeHost(int port, const std::string& prefix, unsigned pick) {
    constexpr unsigned First = 2, Count = 250;
    for (unsigned tried = 0; tried < Count; ++tried) {
        std::string host = prefix + std::to_string(First + (pick + tried) % Count);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
        if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1)
            throw std::invalid_argument{"not an address: " + host};
        const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int reuse = 1;
        setsockopt(probe, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
        const bool free = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(probe);
        if (free) return host;
    }
    throw std::runtime_error{"no free loopback address under " + prefix};
}

MatchPeer::~MatchPeer() {
    std::erase(livePeers, this);
    ShutDown();
}

void MatchPeer::ShutDown() {
    sessions.clear();
    if (listener >= 0) close(std::exchange(listener, -1));
}

MatchPeer::Session* MatchPeer::SessionOf(size_t client) {
    for (const auto& session : sessions) {
        if (session->client == client && !session->dropped) return session.get();
    }
    return nullptr;
}

void MatchPeer::Send(size_t client, int32_t type, const Bytes& payload) {
    ++sent[client][type];
    if (damage) {
        Bytes damaged = payload;
        damage(client, type, damaged);
        return SendRaw(client, Framed(type, damaged));
    }
    SendRaw(client, Framed(type, payload));
}

// Once the match runs, what goes to everybody goes to those seated in it: not to a client that is still greeting.
void MatchPeer::SendAll(int32_t type, const Bytes& payload) {
    for (size_t client = 0; client < clients.size(); ++client) {
        const Session* session = SessionOf(client);
        if (!gameStarted || (session && session->inMatch)) Send(client, type, payload);
    }
}

void MatchPeer::SendOthers(size_t client, int32_t type, const Bytes& payload) {
    for (size_t other = 0; other < clients.size(); ++other) {
        const Session* seated = SessionOf(other);
        if (other != client && seated && seated->inMatch) Send(other, type, payload);
    }
}

void MatchPeer::SendRaw(size_t client, const Bytes& bytes) {
    Session* session = SessionOf(client);
    if (!session) return;
    if (delayMs > 0) {
        session->delayed.emplace(Clock::Milliseconds() + delayMs, bytes);
        return;
    }
    Queue(*session, bytes);
}

// Counts a frame that goes out, places a cut that falls in it, and puts it out.
void MatchPeer::Queue(Session& session, const Bytes& bytes) {
    const auto size = static_cast<int64_t>(bytes.size());
    if (IsCutIn(session)) {
        int32_t type = PeerWire::NoFrame;
        if (bytes.size() >= PeerWire::HeaderSize) {
            ByteReader header{bytes};
            header.Skip(4);
            type = header.Int32();
        }
        if (session.bytesQueued == 0 && session.awaitsKey) type = KeyExchange;
        if (const std::optional<int64_t> byte = cutter.PlaceOut(type, size)) {
            session.cutOutAt = session.bytesQueued + *byte;
        }
    }
    session.bytesQueued += size;
    if (session.bytesQueued == size && session.awaitsKey) {
        session.unsent.insert(session.unsent.end(), bytes.begin(), bytes.end());  // The key offer goes out plain.
    } else {
        session.unenciphered.insert(session.unenciphered.end(), bytes.begin(), bytes.end());
    }
}

void MatchPeer::CutAt(const PeerWire::Cut& cut, std::optional<size_t> client) {
    cutter.Arm(cut);
    cutClient = client;
}

bool MatchPeer::IsCutIn(const Session& session) const {
    return cutter.IsWaiting() && (!cutClient || session.client == *cutClient);
}

void MatchPeer::Garble(double chance, uint32_t seed) {
    garbleChance = chance;
    garbler.seed(seed);
}

void MatchPeer::Cut(size_t client) {
    for (const auto& session : sessions) {
        if (session->client == client && !session->dropped) NoticeDrop(*session);
    }
    std::erase_if(sessions, [&](const auto& session) { return session->client == client; });
}

void MatchPeer::KeepPaceWith(std::function<std::vector<const DrelkClientLib::DrelkClient*>()> paced) {
    findClients = std::move(paced);
}

void MatchPeer::Exchange() {
    const int64_t now = Clock::Milliseconds();
    serverTime += static_cast<uint32_t>(now - std::exchange(lastClock, now));
    for (const auto& session : sessions) session->receivedNow = 0;
    if (!silent) {
        Heartbeat();
        StepMatch();
    }

    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (true) {
        bool connecting = false;
        if (findClients) {
            for (const auto* client : findClients()) connecting = connecting || (client && client->IsConnecting());
        }
        // What came in is read before new connections are greeted: a client that hangs up and connects again in one
        // go, as a game does each time it asks for the room list, has its hang-up seen first and keeps its place
        // among the clients, instead of taking a new one beside a place that stays empty.
        if (!silent) {
            for (size_t index = 0; index < sessions.size(); ++index) Read(*sessions[index]);
        } else {
            for (const auto& session : sessions) NoticeClose(*session);
        }
        Accept();
        if (!silent) {
            for (const auto& session : sessions) Write(*session);
        }
        std::erase_if(sessions, [](const auto& session) { return session->dropped; });
        if (!connecting && InStep()) break;
        if (std::chrono::steady_clock::now() > deadline) {
            findClients = {};
            Log::Error("The match peer and its clients never got into step");
            break;
        }
        std::this_thread::sleep_for(Nap);
    }
    for (const auto& session : sessions) {
        if (session->client < clients.size()) clients[session->client].bytesPerExchange.push_back(session->receivedNow);
    }
}

// Every live connection is matched by a client that has all of its bytes and has had all of its own counted. A
// client whose connection was cut has nothing to match, and is left out.
bool MatchPeer::InStep() const {
    if (!findClients) return true;
    std::vector<const DrelkClientLib::DrelkClient*> unmatched;
    for (const auto* client : findClients()) {
        if (client && client->IsConnected()) unmatched.push_back(client);
    }
    for (const auto& session : sessions) {
        if (!silent && !session->unsent.empty() && bytesPerWrite == 0) return false;
        const auto match = std::ranges::find_if(unmatched, [&](const auto* client) {
            return client->BytesReceived() == session->bytesSent &&
                   (silent || client->BytesSent() == session->bytesReceived);
        });
        if (match == unmatched.end()) return false;
        unmatched.erase(match);
    }
    return true;
}

void MatchPeer::Accept() {
    for (int socket; (socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto session = std::make_unique<Session>(socket);
        ++connectionCount;
        session->awaitsKey = enciphers;
        Session& added = *sessions.emplace_back(std::move(session));
        if (enciphers) Queue(added, PeerWire::KeyOffer());
        Queue(added, Framed(Msg::GetIDReq, ByteWriter{}.Text(roomServer).Data()));
    }
}

// A client that comes back is greeted under its old id, as a server that knows it would: the first client of its
// account that is away. Any other takes a new place, so that a place never goes to another client while its own is
// away, and games that share an account, as tests' games may, each keep one of their own.
void MatchPeer::Place(Session& session, const Frame& answer) {
    if (answer.type != Msg::GetIDRes || answer.payload.size() < 4) return;
    ByteReader in{answer.payload};
    const int32_t account = in.Int32();
    size_t index = 0;
    while (index < clients.size() && (clients[index].account != account || SessionOf(index))) ++index;
    if (index == clients.size()) clients.push_back({.netId = nextNetId++, .account = account});
    session.client = index;
    Bytes greeting = ByteWriter{}.Int32(clients[index].netId).Data();
    if (damage) damage(index, Msg::ServerAsk, greeting);
    Queue(session, Framed(Msg::ServerAsk, greeting));
}

void MatchPeer::Read(Session& session) {
    std::array<uint8_t, 65536> buffer;
    ssize_t count = 0;
    while (!session.dropped && (count = recv(session.socket, buffer.data(), buffer.size(), 0)) > 0) {
        session.bytesReceived += count;
        session.receivedNow += static_cast<size_t>(count);
        Bytes bytes{buffer.begin(), buffer.begin() + count};
        if (cutter.Waits(Way::In) && IsCutIn(session)) {
            TakeUpToCut(session, bytes);
        } else {
            Take(session, std::move(bytes));
        }
    }
    if (!session.dropped && (count == 0 || (count < 0 && errno != EAGAIN))) NoticeDrop(session);
}

void MatchPeer::Take(Session& session, Bytes bytes) {
    if (session.awaitsKey) bytes = TakeKeyReply(session, bytes);
    if (session.inward) bytes = session.inward->Apply(std::move(bytes));
    TakePlain(session, bytes);
}

// Answers the bytes that follow the reply, still enciphered.
Bytes MatchPeer::TakeKeyReply(Session& session, const Bytes& bytes) {
    session.uncut.insert(session.uncut.end(), bytes.begin(), bytes.end());
    const std::optional<Frame> reply = CutFrame(session.uncut);
    if (!reply) return {};
    session.inward = session.outward = KeyStream{PeerWire::SecretFrom(*reply)};
    session.awaitsKey = false;
    if (IsCutIn(session)) cutter.CountIn(KeyExchange);
    return std::exchange(session.uncut, {});
}

void MatchPeer::TakePlain(Session& session, const Bytes& bytes) {
    session.uncut.insert(session.uncut.end(), bytes.begin(), bytes.end());
    while (!session.awaitsKey && !session.dropped) {
        std::optional<Frame> frame = CutFrame(session.uncut);
        if (!frame) break;
        if (IsCutIn(session)) cutter.CountIn(frame->type);
        Handle(session, std::move(*frame));
    }
}

// Takes the bytes one at a time, so that the connection drops before the byte at which the cut falls.
void MatchPeer::TakeUpToCut(Session& session, const Bytes& bytes) {
    size_t next = 0;
    for (; next < bytes.size() && session.awaitsKey; ++next) {  // The key reply is not enciphered.
        if (IsCutBefore(session, {})) return;
        Take(session, {bytes[next]});
    }
    if (next == bytes.size()) return;
    const Bytes rest{bytes.begin() + static_cast<std::ptrdiff_t>(next), bytes.end()};
    const Bytes plain = session.inward ? session.inward->Apply(rest) : rest;
    for (size_t index = 0; index < plain.size() && !session.dropped; ++index) {
        if (!cutter.Waits(Way::In) || !IsCutIn(session)) {
            return TakePlain(session, {plain.begin() + static_cast<std::ptrdiff_t>(index), plain.end()});
        }
        if (IsCutBefore(session, {plain.data() + index, plain.size() - index})) return;
        TakePlain(session, {plain[index]});
    }
}

bool MatchPeer::IsCutBefore(Session& session, ByteView ahead) {
    if (!cutter.FallsBefore(session.uncut, ahead, session.awaitsKey)) return false;
    NoticeDrop(session);
    return true;
}

// While silent it reads nothing, but still sees a client hang up.
void MatchPeer::NoticeClose(Session& session) {
    pollfd watched{.fd = session.socket, .events = POLLRDHUP};
    if (poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR))) NoticeDrop(session);
}

// A player whose link breaks in a running match is offline for the others; when it hosted the bots, the first other
// connected client takes them over.
void MatchPeer::NoticeDrop(Session& session) {
    session.dropped = true;
    if (!gameStarted || matchSettled || session.client >= clients.size()) return;
    ByteWriter notice;
    notice.Int32(clients[session.client].netId);
    if (static_cast<size_t>(botHostIndex) == session.client && !bots.empty()) {
        for (size_t other = 0; other < clients.size(); ++other) {
            if (other == session.client || !SessionOf(other)) continue;
            botHostIndex = static_cast<int>(other);
            notice.UInt8(1).Int32(clients[other].netId);
            break;
        }
    }
    SendOthers(session.client, Msg::PlayerOffline, notice.Data());
}

void MatchPeer::Handle(Session& session, Frame frame) {
    if (session.client == Session::Unplaced) return Place(session, frame);
    const size_t index = session.client;
    clients[index].received.push_back(frame);
    if (intercept && intercept(index, frame)) return;
    Play(index, frame);
}

void MatchPeer::Write(Session& session) {
    if (session.dropped) return;  // A cut one is sent nothing more.
    auto& delayed = session.delayed;
    while (!delayed.empty() && delayed.begin()->first <= Clock::Milliseconds()) {
        Queue(session, delayed.extract(delayed.begin()).mapped());
    }
    if (!session.awaitsKey && !session.unenciphered.empty()) {
        Bytes ready = std::exchange(session.unenciphered, {});
        if (garbleChance > 0) {
            std::bernoulli_distribution flip{garbleChance};
            for (uint8_t& byte : ready) {
                if (flip(garbler)) byte ^= static_cast<uint8_t>(garbler() | 1);
            }
        }
        if (session.outward) ready = session.outward->Apply(std::move(ready));
        session.unsent.insert(session.unsent.end(), ready.begin(), ready.end());
    }
    size_t allowance = bytesPerWrite > 0 ? bytesPerWrite : SIZE_MAX;
    if (session.cutOutAt) {
        const int64_t left = *session.cutOutAt - session.bytesSent;
        if (left <= 0) return NoticeDrop(session);
        allowance = std::min(allowance, static_cast<size_t>(left));
    }
    if (session.unsent.empty()) return;
    const ssize_t count =
        send(session.socket, session.unsent.data(), std::min(session.unsent.size(), allowance), MSG_NOSIGNAL);
    if (count <= 0) return;
    session.unsent.erase(session.unsent.begin(), session.unsent.begin() + count);
    session.bytesSent += count;
    if (session.cutOutAt && session.bytesSent >= *session.cutOutAt) NoticeDrop(session);
}

// ---- The server's script. ----

// Every seat's state as a reconnect answer gives it: health, where it last moved, whether it is in a box.
Bytes MatchPeer::PlayerStates() const {
    ByteWriter states;
    const std::vector<Seat> seats = AllSeats();
    states.UInt8(static_cast<uint8_t>(seats.size()));
    for (const Seat& seat : seats) {
        const auto place = lastPlaces.find(seat.netId);
        const auto [x, z] = place == lastPlaces.end() ? std::array<float, 2>{} : place->second;
        states.Int32(seat.netId).UInt8(HealthOf(seat.netId)).UInt8(0).Float(0).Float(x).Float(z).Int32(0).UInt8(0);
    }
    return states.Data();
}

// A player comes back: in the match under its id and room, or from the lobby with the room it saved. A room that is
// not running, or no longer, is closed for it; so is the running match of a room when the player is not one of its
// players, as after a room's game that ended while the player was away and the room's next game under the same id.
void MatchPeer::Rejoin(size_t index, const Frame& frame) {
    ByteReader in{frame.payload};
    const bool fromLobby = frame.type == Msg::SelectionReconnectReq;
    const bool known = in.Remaining() >= 4 && in.Int32() == roomId;
    if (!known || !gameStarted || matchSettled || !Plays(index)) return Send(index, Msg::GameRoomClosed, {});
    if (!fromLobby) {
        Send(index, Msg::ReconnectRes, PlayerStates());
    } else {
        const Bytes states = PlayerStates();
        ByteWriter answer;
        answer.Int32(area).Int32(area).UInt32(serverTime).UInt8(states.front());
        ByteReader each{ByteView{states}.subspan(1)};
        for (const Seat& seat : AllSeats()) {
            answer.Append(each.Take(PlayerStateSize));
            answer.UInt8(seat.side).Int16(seat.charId).UInt8(1).Int16(0).Int16(0);
            answer.Int32(static_cast<int32_t>(seat.name.size())).Text(seat.name);
            const size_t skins = std::min<size_t>(seat.skins.size(), UINT8_MAX);
            answer.UInt8(static_cast<uint8_t>(skins));
            for (size_t skin = 0; skin < skins; ++skin) answer.Int16(seat.skins[skin][0]).Int16(seat.skins[skin][1]);
        }
        Send(index, Msg::SelectionReconnectRes, answer.Data());
    }
    if (Session* session = SessionOf(index)) session->inMatch = true;
    SendOthers(index, Msg::OtherPlayerReconnectRes, ByteWriter{}.Int32(clients[index].netId).Data());
}

Bytes MatchPeer::LineUp(const Seat& seat) const {
    return ByteWriter{}
        .Int32(seat.netId)
        .UInt8(seat.side)
        .Int16(seat.charId)
        .Int32(static_cast<int32_t>(seat.name.size()))
        .Text(seat.name)
        .Int16(seat.avatar)
        .Data();
}

void MatchPeer::FormMatch() {
    if (fillsWithBots) FillSeats();
    matchFormed = true;
    const Frame lineUp = LineUpFrame();
    SendAll(lineUp.type, lineUp.payload);
}

// The match's players as the confirmation shows them: the clients, and the bots with the client that hosts them.
MatchPeer::Frame MatchPeer::LineUpFrame() const {
    ByteWriter humans;
    humans.Int32(roomId).Int32(static_cast<int32_t>(clients.size()));
    for (const Client& client : clients) humans.Append(LineUp(client.seat));
    if (bots.empty()) return {Msg::ClientConfirmRes, humans.Data()};
    if (fillsWithStandIns) {
        const std::vector<Seat> seats = AllSeats();
        ByteWriter everybody;
        everybody.Int32(roomId).Int32(static_cast<int32_t>(seats.size()));
        for (const Seat& seat : seats) everybody.Append(LineUp(seat));
        return {Msg::ClientConfirmRes, everybody.Data()};
    }
    humans.Int32(clients.at(static_cast<size_t>(botHostIndex)).netId).UInt8(static_cast<uint8_t>(bots.size()));
    for (const Seat& bot : bots) humans.Append(LineUp(bot));
    return {Msg::AIGameConfigRes, humans.Data()};
}

// A player whose link was lost while its match formed, and who queues again, comes back to that match: it is shown
// the line-up again and, once everybody has confirmed, that the match goes on, while the others wait for it.
void MatchPeer::RejoinFormingMatch(size_t index) {
    Send(index, Msg::ClientMatchRes, {});
    const Frame lineUp = LineUpFrame();
    Send(index, lineUp.type, lineUp.payload);
    const bool allConfirmed =
        std::ranges::all_of(clients, [&](const Client& one) { return !one.queued || one.confirmed; });
    if (allConfirmed) Send(index, Msg::AllConfirmRes, {});
}

void MatchPeer::StartGame() {
    gameStarted = true;
    for (const auto& session : sessions) session->inMatch = true;
    if (clockFromStart) serverTime = 0;
    ByteWriter start;
    start.UInt8(static_cast<uint8_t>(clients.size() + bots.size()));
    int index = 0;
    const auto seat = [&](int netId) {
        const auto [x, z] = startPlace ? startPlace(index) : std::array<float, 2>{2.0f * index, 2.0f * index};
        start.Int32(netId).Float(x).Float(z);
        ++index;
    };
    for (const Client& client : clients) seat(client.netId);
    for (const Seat& bot : bots) seat(bot.netId);
    start.Int32(area).UInt32(stamp).UInt8(static_cast<uint8_t>(bombPiles.size()));
    for (int pile = 0; const auto& [x, z] : bombPiles) start.Int32(pile++).Half(x).Half(z);
    start.UInt8(static_cast<uint8_t>(gears.size()));
    for (const auto& [x, y, z] : gears) start.Half(x).Half(y).Half(z);
    SendAll(Msg::GameStart, start.Data());
}

void MatchPeer::NextMatch() {
    matchSettled = gameStarted = matchFormed = false;
    for (Client& client : clients) {
        client.seat = {.netId = client.netId};
        client.queued = client.confirmed = client.ready = false;
        client.matchFrom = client.received.size();
    }
    for (const auto& session : sessions) session->inMatch = false;
    if (std::exchange(seatsFilled, false)) bots.clear();
    rooms.clear();
    parties.clear();
    roomOpponents.clear();
    searchingRooms.clear();
    settledKind = 0;
    handedOut.clear();
    allInMapAt = 0;
    gearsOpened = false;
    timers.clear();
    openGears.clear();
    gearOpeners.clear();
    bombedGears.clear();
    lastPlaces.clear();
    health.clear();
    hooks.clear();
    cures.clear();
    eggs.clear();
    traps.clear();
    birds.clear();
    bombs.clear();
    birdChases.clear();
    rushes.clear();
    cooked.clear();
    escaped.clear();
    brokenObstacles.clear();
    finishedGears.clear();
    bombCarriers.clear();
    spells.clear();
    casts.clear();
    dogHp = 100;
    dog = {};
    ashSpots.clear();
    pileReadyAt.clear();
    charges.clear();
    slotUses.clear();
    brokenBoxes = 0;
    dogId = 0;
    dogClient = 0;
}

void MatchPeer::Heartbeat() {
    if (heartbeatMs <= 0 || Clock::Milliseconds() - lastHeartbeat < heartbeatMs) return;
    lastHeartbeat = Clock::Milliseconds();
    if (!gameStarted) return SendAll(Msg::CheckMatchingPlayerOnlineRes, {});
    SendAll(Msg::DayChanged, ByteWriter{}.UInt8(0).Int32(area).Data());
    // Once the match is settled, a client that has come back to the lobby on a new link hears from the server as it
    // would before a match.
    if (!matchSettled) return;
    for (size_t client = 0; client < clients.size(); ++client) {
        const Session* session = SessionOf(client);
        if (session && !session->inMatch) Send(client, Msg::CheckMatchingPlayerOnlineRes, {});
    }
}

namespace {

// A skin list of whole entries of six bytes (the wearer's character, the kind of skin and its index) becomes what the
// seat wears; any other leaves it as it was. The list is passed on to the others as it came.
ByteView KeepSkins(MatchPeer::Seat& seat, ByteView payload) {
    if (payload.size() % 6 != 0) return payload;
    seat.skins.clear();
    for (ByteReader in{payload}; !in.AtEnd();) {
        in.Int16();
        const int16_t kind = in.Int16();
        seat.skins.push_back({kind, in.Int16()});
    }
    return payload;
}

}  // namespace

bool MatchPeer::AllPlayers(bool Client::*flag) const {
    for (size_t other = 0; other < clients.size(); ++other) {
        if (Plays(other) && !(clients[other].*flag)) return false;
    }
    return true;
}

void MatchPeer::TakeQueueing(size_t index, ByteReader& in) {
    Client& client = clients[index];
    if (matchFormed && !gameStarted && client.queued) return RejoinFormingMatch(index);
    client.seat = {client.netId, in.UInt8(), in.Int16(), in.Text(in.Int32()), in.Int16()};
    if (!characters.empty()) client.seat.charId = HandOut(client.seat.side);
    client.queued = true;
    Send(index, Msg::ClientMatchRes, {});
    const auto queued = std::ranges::count_if(clients, [](const Client& one) { return one.queued; });
    if (static_cast<size_t>(queued) == playersPerMatch) FormMatch();
}

void MatchPeer::TakeConfirmation(size_t index) {
    Client& client = clients[index];
    const Bytes echo = ByteWriter{}.Int32(client.netId).Data();
    // Again, from a player who came back to the match: the others have heard it.
    if (client.confirmed) {
        Send(index, Msg::IAmConfirmRes, echo);
        if (AllPlayers(&Client::confirmed)) Send(index, Msg::AllConfirmRes, {});
        return;
    }
    client.confirmed = true;
    SendAll(Msg::IAmConfirmRes, echo);
    if (AllPlayers(&Client::confirmed)) SendAll(Msg::AllConfirmRes, {});
}

void MatchPeer::Play(size_t index, const Frame& frame) {
    Client& client = clients[index];
    ByteReader in{frame.payload};
    const auto withId = [&](ByteView rest) { return ByteWriter{}.Int32(client.netId).Append(rest).Data(); };
    // Queueing, or making or joining a room, after a settlement begins the next match.
    if (matchSettled && (frame.type == Msg::ClientMatchReq || frame.type == Msg::CreateCustomRoomReq ||
                         frame.type == Msg::JoinCustomRoomReq)) {
        NextMatch();
    }
    switch (frame.type) {
        case Msg::ClientMatchReq: TakeQueueing(index, in); break;
        case Msg::IAmConfirm: TakeConfirmation(index); break;
        case Msg::ChangeCharIdReq:
            if (characters.empty()) {
                client.seat.charId = in.Int16();
                SendAll(Msg::ChangeCharIdRes, withId(frame.payload));
                break;
            }
            // The character that it was handed stays; the choice only tells that its screen shows the seats.
            SendAll(Msg::ChangeCharIdRes,
                    ByteWriter{}.Int32(client.netId).Int16(client.seat.charId).Int16(seatLevel).Data());
            AnnounceLevels(index);
            break;
        case Msg::ChangeSkinsReq: SendAll(Msg::ChangeSkinsRes, withId(KeepSkins(client.seat, frame.payload))); break;
        case Msg::ChangedMyItemReq: SendAll(Msg::ChangedMyItemRes, withId(frame.payload)); break;
        case Msg::FinalConfirmReq:
            client.ready = true;
            SendAll(Msg::FinalConfirmRes, ByteWriter{}.Int32(client.netId).UInt8(1).Data());
            if (startsWhenReady && !gameStarted && AllPlayers(&Client::ready)) StartGame();
            break;
        case Msg::GetTimeTickReq: Send(index, Msg::GetTimeTickRes, ByteWriter{}.UInt32(serverTime).Data()); break;
        case Msg::PlayerMoveReq:
        case Msg::AI_PlayerMoveReq: {
            const ByteView taken = in.Take(frame.type == Msg::PlayerMoveReq ? 8 : 12);
            const Bytes move = frame.type == Msg::PlayerMoveReq ? withId(taken) : Bytes{taken.begin(), taken.end()};
            ByteReader moved{move};
            const int mover = moved.Int32();
            const float x = moved.Half();
            lastPlaces[mover] = {x, moved.Half()};
            CountAnswer(index, frame);
            Watch(mover);
            SendOthers(index, Msg::OtherPlayerMoveRes, move);
            break;
        }
        case Msg::ReconnectReq:
        case Msg::SelectionReconnectReq: Rejoin(index, frame); break;
        case Msg::DataRequestReq: Send(index, Msg::DataRequestRes, ObjectStates(index)); break;
        default:
            if (!PlayRoom(index, frame)) Confirm(index, frame);
            break;
    }
}

/*
 * Runs a TCP server on loopback inside the test process and keeps it in step with the client. A
 * frame hook calls Exchange on each live peer in the Input phase, which accepts, reads and writes
 * until both sides have counted the same bytes, with exceptions for silent or throttled
 * connections. Incoming bytes pass through decipherment and frame cutting to Handle, which records
 * each frame and queues the answers of its rule; Write sends those that are due. What belongs to
 * one connection lives in its Session and goes with it. A cut can end the Session inside Read or
 * Write, so it must be checked again after them.
 */
#include "support/ScriptedPeer.h"

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <thread>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "net/transport/DrelkClient.h"
#include "support/PeerWire.h"

namespace {

constexpr int32_t GreetingType = 0;

// Bounds one Exchange in real time, so that a mismatch ends in a logged error and not in a hang.
constexpr std::chrono::seconds Patience{20};
constexpr std::chrono::microseconds Nap{20};

using PeerWire::CutFrame;
using PeerWire::Framed;
using PeerWire::KeyStream;

std::vector<ScriptedPeer*> livePeers;

// The type in a frame's header.
int32_t TypeOf(ByteView header) {
    // Skips the four bytes before the type, so the header must hold at least eight.
    ByteReader reader{header};
    reader.Skip(4);
    return reader.Int32();
}

// Walks the list itself, so no peer may be made or destroyed from inside an Exchange, for instance
// by a rule's handler.
const FrameHook hook{FramePhase::Input, [] {
                         for (ScriptedPeer* peer : livePeers) peer->Exchange();
                     }};

}  // namespace

// Owns its socket. Outgoing frames move from `delayed` to `unenciphered` to `unsent`; incoming
// plain bytes wait in `uncut` until they make a whole frame.
struct ScriptedPeer::Session {
    explicit Session(int socket) : socket(socket) {}
    ~Session() { close(socket); }

    const int socket;
    bool isSilent = false;
    bool isSignedIn = false;
    bool awaitsKey = false;
    // Both stay empty while bytes go in the clear, and are set together from one secret when the
    // key reply is in.
    std::optional<KeyStream> inward;
    std::optional<KeyStream> outward;
    Bytes uncut;
    Bytes unenciphered;  // Held back while the key is not agreed.
    Bytes unsent;
    // Keyed by the time due in milliseconds. Equal keys keep their order of insertion, so answers
    // due together leave in the order they were made.
    std::multimap<int64_t, Bytes> delayed;
    int64_t bytesSent = 0;
    int64_t bytesReceived = 0;
    int64_t bytesQueued = 0;          // Of every frame that has been put out, sent or not.
    std::optional<int64_t> cutOutAt;  // After this many bytes sent, the connection is dropped.
};

ScriptedPeer::Rule& ScriptedPeer::Rule::Answer(Type type, Bytes payload) {
    return AnswerWith(type, [payload = std::move(payload)](const Bytes&) { return payload; });
}

// Adds to the answers already there: one request gets them all, in this order, followed by those
// of AnswerFrame.
ScriptedPeer::Rule& ScriptedPeer::Rule::AnswerWith(Type type, std::function<Bytes(const Bytes&)> makePayload) {
    answers.emplace_back(type.number, std::move(makePayload));
    return *this;
}

ScriptedPeer::Rule& ScriptedPeer::Rule::AnswerFrame(std::function<Frame(const Bytes&)> makeFrame) {
    frameAnswers.push_back(std::move(makeFrame));
    return *this;
}

// One delay holds for all answers of the rule, added before or after this call. Fractions of a
// millisecond are cut off: 0.25 gives 250, 0.0005 gives 0.
ScriptedPeer::Rule& ScriptedPeer::Rule::After(double seconds) {
    delayMs = static_cast<int64_t>(seconds * 1000);
    return *this;
}

ScriptedPeer::ScriptedPeer(int port, const std::string& host)
    : listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port)), .sin_addr = {}};
    // Only the top byte is compared, so the whole 127 block passes. Malformed text fails in
    // inet_pton first.
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127) {
        throw std::invalid_argument{"not a loopback address: " + host};
    }
    auto* const generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    // getsockname writes back the bound address, so with port 0 the number that the system chose
    // ends up in `port`.
    if (bind(listener, generic, size) || listen(listener, SOMAXCONN) || getsockname(listener, generic, &size)) {
        throw std::system_error{errno, std::generic_category(), "cannot listen on loopback"};
    }
    this->port = ntohs(address.sin_port);
    // Comes last, so a constructor that throws leaves no dangling pointer in the list.
    livePeers.push_back(this);
}

ScriptedPeer::~ScriptedPeer() {
    std::erase(livePeers, this);
    ShutDown();
}

// Drops the earlier answers and delay of this type. Without a following Answer the type goes
// unanswered.
ScriptedPeer::Rule& ScriptedPeer::When(Type request) {
    return rules[request.number] = {};
}

void ScriptedPeer::Send(Type type, const Bytes& payload) {
    SendRaw(Framed(type.number, payload));
}

void ScriptedPeer::SendRaw(const Bytes& bytes) {
    if (!session) throw std::logic_error{"the peer has no connection to send on"};
    if (session->isSilent) return;
    // Must see the plain bytes, because it reads the frame's type from the header.
    Queue(bytes);
    session->unenciphered.insert(session->unenciphered.end(), bytes.begin(), bytes.end());
}

// Counts a frame that goes out, and places a cut that falls in it.
void ScriptedPeer::Queue(Bytes bytes) {
    const auto size = static_cast<int64_t>(bytes.size());
    // The first bytes queued while a key is awaited are the key offer, counted as KeyExchange
    // whatever they hold. A raw piece shorter than a header has no type to read.
    const int32_t type = session->bytesQueued == 0 && session->awaitsKey ? KeyExchange
                         : bytes.size() >= PeerWire::HeaderSize          ? TypeOf(bytes)
                                                                         : NoFrame;
    // The cutter counts within this frame: byte 12 of a frame queued after 100 bytes puts the cut
    // at 112.
    if (const std::optional<int64_t> byte = cutter.PlaceOut(type, size))
        session->cutOutAt = session->bytesQueued + *byte;
    session->bytesQueued += size;
}

bool ScriptedPeer::IsConnected() const {
    return session != nullptr;
}

void ScriptedPeer::DropConnection() {
    session.reset();
}

// The socket stays open, so the client sees no end of the connection, only that nothing more
// comes.
void ScriptedPeer::GoSilent() {
    if (!session) throw std::logic_error{"the peer has no connection to silence"};
    session->isSilent = true;
    session->unenciphered.clear();
    session->unsent.clear();
    session->delayed.clear();
}

void ScriptedPeer::ShutDown() {
    DropConnection();
    // The exchange leaves -1 behind, so the destructor does not close the descriptor again after a
    // test has called this.
    if (listener >= 0) close(std::exchange(listener, -1));
}

std::vector<Bytes> ScriptedPeer::Payloads(Type type) const {
    std::vector<Bytes> payloads;
    for (const Frame& frame : frames) {
        if (frame.type == type.number) payloads.push_back(frame.payload);
    }
    return payloads;
}

std::vector<std::string> ScriptedPeer::Texts(Type type) const {
    std::vector<std::string> texts;
    for (const Bytes& payload : Payloads(type)) texts.emplace_back(AsText(payload));
    return texts;
}

// Clears the record only. A half-arrived frame stays in the session and is recorded once it is
// whole.
void ScriptedPeer::ForgetReceived() {
    stream.clear();
    frames.clear();
}

void ScriptedPeer::Exchange() {
    // The allowance is for the whole call, not for each pass: at 10 bytes a step, 25 unsent bytes
    // need three calls.
    allowance = bytesPerStep > 0 ? bytesPerStep : SIZE_MAX;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (true) {
        // Asked first: a connect that has completed by now is in the listener's queue.
        const DrelkClientLib::DrelkClient* client = findClient ? findClient() : nullptr;
        const bool isConnecting = client && client->IsConnecting();
        Accept();
        if (session && !session->isSilent) {
            if (reads) Read();
            if (session) Write();
        }
        // With no client to compare with, one pass is enough. A client that was connecting when
        // the pass began needs another.
        if (!isConnecting && (!client || IsInStepWith(*client))) return;
        if (std::chrono::steady_clock::now() > deadline) {
            // Without this, each later frame would wait out the full patience again. From here on
            // a call makes a single pass.
            findClient = {};
            return Log::Error("The peer and its client never got into step");
        }
        std::this_thread::sleep_for(Nap);
    }
}

bool ScriptedPeer::IsInStepWith(const DrelkClientLib::DrelkClient& client) const {
    // A connection that the peer has closed is done with once the client has seen it end, and nothing more moves on a
    // silent one.
    if (!session) return !client.IsConnected();
    if (session->isSilent || !client.IsConnected()) return true;
    // In this order: what the client has sent in answer is counted by the time it counts what it received.
    return (session->unsent.empty() || allowance == 0) && client.BytesReceived() == session->bytesSent &&
           (!reads || client.BytesSent() == session->bytesReceived);
}

void ScriptedPeer::Accept() {
    // Takes every connection that waits. Each replaces the session before it, so only the newest
    // stays open.
    for (int socket; (socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;) {
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        session = std::make_unique<Session>(socket);
        session->isSignedIn = !signInFirst;
        ++connectionCount;
        session->awaitsKey = enciphers;
        if (enciphers) {
            // The offer goes straight to `unsent`, since it must leave in the clear. The greeting
            // below is held back until the key is agreed.
            session->unsent = keyOffer ? *keyOffer : PeerWire::KeyOffer();
            Queue(session->unsent);
        }
        if (greeting) Send(GreetingType, ByteWriter{}.Int32(*greeting).Data());
    }
}

void ScriptedPeer::Read() {
    std::array<uint8_t, 65536> buffer;
    ssize_t count = 0;
    while ((count = recv(session->socket, buffer.data(), buffer.size(), 0)) > 0) {
        session->bytesReceived += count;
        Bytes bytes{buffer.begin(), buffer.begin() + count};
        if (cutter.Waits(Way::In)) {
            TakeUpToCut(bytes);
        } else {
            Take(std::move(bytes));
        }
        // The cut may have dropped the session, and its socket with it.
        if (!session) return;
    }
    // Zero means that the client closed. EAGAIN only means that nothing more has arrived yet; any
    // other error ends the connection too.
    if (count == 0 || errno != EAGAIN) DropConnection();
}

void ScriptedPeer::Take(Bytes bytes) {
    // One read can hold the end of the key reply and enciphered bytes after it. Those come back
    // from here and are deciphered by the next line, as `inward` is set by then.
    if (session->awaitsKey) bytes = TakeKeyReply(bytes);
    if (session->inward) bytes = session->inward->Apply(std::move(bytes));
    TakePlain(bytes);
}

void ScriptedPeer::TakePlain(const Bytes& bytes) {
    // `stream` keeps all plain bytes for the test, while `uncut` keeps only those not yet cut into
    // frames. Handlers run in this loop and must leave the session standing, because it is used
    // after them.
    stream = std::move(stream) + bytes;
    session->uncut = std::move(session->uncut) + bytes;
    while (!session->awaitsKey) {
        std::optional<PeerWire::Frame> frame = CutFrame(session->uncut);
        if (!frame) break;
        cutter.CountIn(frame->type);
        Handle({frame->type, std::move(frame->payload)});
    }
}

// Takes the bytes one at a time, so that the connection drops before the byte at which the cut falls.
void ScriptedPeer::TakeUpToCut(const Bytes& bytes) {
    size_t next = 0;
    for (; next < bytes.size() && session->awaitsKey; ++next) {  // The key reply is not enciphered.
        if (IsCutBefore({})) return;
        Take({bytes[next]});
    }
    if (next == bytes.size()) return;
    const Bytes rest{bytes.begin() + static_cast<std::ptrdiff_t>(next), bytes.end()};
    // Deciphered here in one go and then passed to TakePlain, not Take, which would apply the key
    // stream a second time.
    const Bytes plain = session->inward ? session->inward->Apply(rest) : rest;
    for (size_t index = 0; index < plain.size(); ++index) {
        if (!cutter.Waits(Way::In)) return TakePlain({plain.begin() + static_cast<std::ptrdiff_t>(index), plain.end()});
        if (IsCutBefore({plain.data() + index, plain.size() - index})) return;
        TakePlain({plain[index]});
    }
}

// Drops the connection when the next byte of the frame that is arriving is the one at which the cut falls.
bool ScriptedPeer::IsCutBefore(ByteView ahead) {
    if (!cutter.FallsBefore(session->uncut, ahead, session->awaitsKey)) return false;
    DropConnection();
    return true;
}

// Answers the bytes that follow the reply.
Bytes ScriptedPeer::TakeKeyReply(const Bytes& bytes) {
    session->uncut = std::move(session->uncut) + bytes;
    const std::optional<PeerWire::Frame> reply = CutFrame(session->uncut);
    if (!reply) return {};
    session->inward = session->outward = KeyStream{PeerWire::SecretFrom(*reply)};
    session->awaitsKey = false;
    cutter.CountIn(KeyExchange);
    // Empties `uncut` too: what is left there is still enciphered, and TakePlain will add it again
    // in the clear.
    return std::exchange(session->uncut, {});
}

void ScriptedPeer::Handle(Frame frame) {
    // Recorded before the sign-in check, so Payloads and Texts also show frames that came too
    // early.
    frames.push_back(frame);
    if (signInFirst && !session->isSignedIn) {
        const auto names = [&frame](const std::vector<int32_t>& types) {
            return std::ranges::find(types, frame.type) != types.end();
        };
        // The sign-in frame itself goes on to its rule. A type in `open` is answered without
        // signing in, and any other is set aside unanswered.
        if (names(signInFirst->signIns)) {
            session->isSignedIn = true;
        } else if (!names(signInFirst->open)) {
            unsignedFrames.push_back(std::move(frame));
            return;
        }
    }
    const Rule rule = rules[frame.type];  // A copy: an answer may change the rules.
    for (const auto& [type, makePayload] : rule.answers) {
        // The payload is made now and only its sending waits, so a handler's changes take effect
        // when the request arrives. With a delay of 250, a request at 1000 is answered at 1250.
        session->delayed.emplace(Clock::Milliseconds() + rule.delayMs, Framed(type, makePayload(frame.payload)));
    }
    for (const auto& makeFrame : rule.frameAnswers) {
        const Frame answer = makeFrame(frame.payload);
        if (answer.type == NoFrame) continue;
        session->delayed.emplace(Clock::Milliseconds() + rule.delayMs, Framed(answer.type, answer.payload));
    }
}

void ScriptedPeer::Write() {
    auto& delayed = session->delayed;
    while (!delayed.empty() && delayed.begin()->first <= Clock::Milliseconds()) {
        SendRaw(delayed.extract(delayed.begin()).mapped());
    }
    Bytes& unsent = session->unsent;
    if (!session->awaitsKey) {
        // Taken out whole, so that no byte is enciphered twice.
        const Bytes ready = std::exchange(session->unenciphered, {});
        unsent = std::move(unsent) + (session->outward ? session->outward->Apply(ready) : ready);
    }
    size_t most = allowance;
    if (session->cutOutAt) {
        // With the cut at 112 and 100 bytes sent, at most 12 more may leave.
        const int64_t left = *session->cutOutAt - session->bytesSent;
        if (left <= 0) return DropConnection();
        most = std::min(most, static_cast<size_t>(left));
    }
    if (unsent.empty()) return;
    const ssize_t count = send(session->socket, unsent.data(), std::min(unsent.size(), most), MSG_NOSIGNAL);
    // When the socket's buffer is full or the allowance is spent, the bytes stay in `unsent` for a
    // later pass.
    if (count <= 0) return;
    unsent.erase(unsent.begin(), unsent.begin() + count);
    session->bytesSent += count;
    allowance -= count;
    if (session->cutOutAt && session->bytesSent >= *session->cutOutAt) DropConnection();
}

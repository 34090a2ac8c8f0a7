#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Bytes.h"
#include "support/PeerWire.h"

namespace DrelkClientLib {
class DrelkClient;
}

// Bytes as a test writes them: Hex("01 00") + Utf8("ok").
inline Bytes Hex(std::string_view digits) {
    return FromHex(digits);
}
inline Bytes Utf8(std::string_view text) {
    return {text.begin(), text.end()};
}
inline Bytes operator+(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// A server on a real loopback socket that does what the test tells it to.
//
//     peer.When(DBMsgType::AddCoinReq).Answer(DBMsgType::AddCoinRes, Hex("2C 01 00 00"));
//     peer.When(DBMsgType::ChangeNameReq).Answer(DBMsgType::ChangeNameRes, "ok").After(16);
//     ...
//     EXPECT_THAT(peer.Payloads(DBMsgType::AddCoinReq), ElementsAre(Hex("CE FF FF FF")));
//
// It has no thread: it works at the start of each frame of the engine. Its framing, key exchange and cipher are its
// own, so that it cannot share a mistake with the client. It serves one connection, the latest.
class ScriptedPeer {
public:
    using Type = PeerWire::Type;

    static constexpr int32_t NoFrame = PeerWire::NoFrame;

    struct Frame {
        int32_t type = 0;
        Bytes payload;
    };

    // What to do whenever a message of one type arrives.
    class Rule {
    public:
        // Each call adds a frame to the answer.
        Rule& Answer(Type type, Bytes payload);
        Rule& Answer(Type type, std::string_view text) { return Answer(type, Utf8(text)); }
        // For an answer that depends on the request's payload.
        Rule& AnswerWith(Type type, std::function<Bytes(const Bytes& request)> makePayload);
        // For an answer whose type too depends on the request. A frame of type `NoFrame` is not sent.
        Rule& AnswerFrame(std::function<Frame(const Bytes& request)> makeFrame);
        // On the engine's clock.
        Rule& After(double seconds);

    private:
        friend class ScriptedPeer;
        std::vector<std::pair<int32_t, std::function<Bytes(const Bytes&)>>> answers;
        std::vector<std::function<Frame(const Bytes&)>> frameAnswers;
        int64_t delayMs = 0;
    };

    // Port 0 takes any free one. Another loopback address, such as 127.0.0.2, stands for a second machine.
    explicit ScriptedPeer(int port = 0, const std::string& host = Address);
    ~ScriptedPeer();

    static constexpr const char* Address = "127.0.0.1";
    int Port() const { return port; }

    // How each connection opens: with a key exchange or plain, then with a greeting that gives this number, or none.
    bool enciphers = true;
    std::optional<int32_t> greeting = 7;
    // When set, what each enciphered connection opens with in place of its key offer, such as a damaged one.
    std::optional<Bytes> keyOffer;
    // Above 0: the most bytes that leave in one frame of the engine.
    size_t bytesPerStep = 0;
    // False: takes nothing from the socket, so that the client's sends pile up.
    bool reads = true;
    // When set, each connection opened after that answers only the types of `open` until one of `signIns` has come
    // in on it, as a backend that cannot tell whose record a link asks for before it has signed in. What it leaves
    // unanswered so is kept in `UnsignedFrames`.
    struct SignInFirst {
        std::vector<int32_t> signIns;
        std::vector<int32_t> open;
    };
    std::optional<SignInFirst> signInFirst;

    // Replaces the rule for that type. A rule without an answer is silence, as is no rule.
    Rule& When(Type request);
    void Send(Type type, const Bytes& payload);
    void Send(Type type, std::string_view text) { Send(type, Utf8(text)); }
    // Puts any bytes into the stream, enciphered like the rest.
    void SendRaw(const Bytes& bytes);
    // Closes the connection, which the client notices at once.
    void DropConnection();
    // The connection stays open but carries nothing any more, as with a server that hangs: the peer neither reads it
    // nor writes to it, and drops what is sent or waits to be sent on it. The client can only notice the silence. The
    // next connection is served as usual.
    void GoSilent();
    // Drops the connection and refuses new ones.
    void ShutDown();

    // A cut at one byte of one frame (see PeerWire::Cut), the key exchange's too.
    using Way = PeerWire::Way;
    using Cut = PeerWire::Cut;
    using LandedCut = PeerWire::LandedCut;
    static constexpr int32_t KeyExchange = PeerWire::KeyExchange;
    void CutAt(const Cut& cut) { cutter.Arm(cut); }
    bool IsCutWaiting() const { return cutter.IsWaiting(); }
    const std::vector<LandedCut>& LandedCuts() const { return cutter.Landed(); }

    // What has arrived, deciphered and without the key exchange, over all connections.
    const Bytes& Stream() const { return stream; }
    const std::vector<Frame>& Frames() const { return frames; }
    std::vector<Bytes> Payloads(Type type) const;
    const std::vector<Frame>& UnsignedFrames() const { return unsignedFrames; }
    std::vector<std::string> Texts(Type type) const;
    void ForgetReceived();
    int ConnectionCount() const { return connectionCount; }
    bool IsConnected() const;

    // Makes each frame of the engine wait until this client and the peer have all of each other's bytes, and until the
    // client has seen a connection that the peer closed end. Without that, the virtual clock would outrun the client's
    // thread. An answer then comes two frames after its request.
    void KeepPaceWith(std::function<const DrelkClientLib::DrelkClient*()> client) { findClient = std::move(client); }
    // What happens at the start of a frame. Call it to let the peer work while the main thread is "stalled".
    void Exchange();

private:
    struct Session;

    void Accept();
    void Read();
    void Take(Bytes bytes);
    void TakePlain(const Bytes& bytes);
    void TakeUpToCut(const Bytes& bytes);
    bool IsCutBefore(ByteView ahead);
    void Queue(Bytes bytes);
    Bytes TakeKeyReply(const Bytes& bytes);
    void Handle(Frame frame);
    void Write();
    bool IsInStepWith(const DrelkClientLib::DrelkClient& client) const;

    int listener = -1;
    int port = 0;
    int connectionCount = 0;
    std::unique_ptr<Session> session;
    std::map<int32_t, Rule> rules;
    std::function<const DrelkClientLib::DrelkClient*()> findClient;
    size_t allowance = 0;
    Bytes stream;
    std::vector<Frame> frames;
    std::vector<Frame> unsignedFrames;
    PeerWire::Cutter cutter;
};

#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "backend/DBMsgType.h"
#include "engine/core/Bytes.h"
#include "engine/core/Callback.h"

// How one operation of the backend is asked and answered.
struct Operation {
    enum class Delivery {
        // The answer waits until all frames of the step are read. One that comes after the time-out is lost.
        Stored,
        // Every answer goes straight to the last callback, even after the time-out: it may carry rewards.
        HandedOver,
    };
    static constexpr int64_t DefaultTimeoutMs = 15'000;

    // The answer may be of any type up to this one.
    Operation OrUpTo(DBMsgType last) const;
    Operation Within(int64_t milliseconds) const;
    Operation WithoutTimeout() const;
    // The time-out counts on the UTC date instead of the monotonic clock.
    Operation ByUtcClock() const;

    DBMsgType request;
    DBMsgType firstAnswer;
    DBMsgType lastAnswer;
    Delivery delivery;
    std::optional<int64_t> timeoutMs = DefaultTimeoutMs;
    bool countsOnUtc = false;
};

inline Operation Stored(DBMsgType request, DBMsgType answer) {
    return {request, answer, answer, Operation::Delivery::Stored};
}

inline Operation HandedOver(DBMsgType request, DBMsgType answer) {
    return {request, answer, answer, Operation::Delivery::HandedOver};
}

// The requests that wait for the backend. Answers carry no request number, so each operation has one request on the
// wire at a time: one asked while another of its kind waits is held, and goes out once that one has its answer or its
// failure; where that one met silence, the held ones fail with it, unsent, so no caller waits more than one time-out
// for a server that does not answer. So every caller hears exactly one answer, and an answer is never taken for another
// caller's, whatever order the server answers different requests in. Main thread only.
class PendingRequests {
public:
    // Calls a request's callback with its result.
    using Completion = std::function<void()>;
    // Throws FormatError for a payload that makes no sense. Empty while the answer needs more frames.
    using Decoder = std::function<Completion(DBMsgType type, ByteReader& payload)>;
    // Numbers the frames that it queues, from 1; a frame that the link does not take has the last number again.
    using Sender = std::function<uint64_t(DBMsgType type, ByteView payload)>;

    // Why the last request that failed did so.
    enum class Failure { none, silence, lostLink, damagedAnswer };

    explicit PendingRequests(Sender send) : send(std::move(send)) {}

    // `read` turns the answer into the callback's one value, or a tuple of its values; it may take the answer's type
    // ahead of the reader. A request without a payload is one that cannot be sent: it only waits for its time-out.
    template <class... Results, class Read>
    void Ask(const Operation& operation, std::optional<ByteView> payload, const Callback<Results...>& done, Read read,
             std::type_identity_t<std::tuple<Results...>> onSilence) {
        const auto decode = [done, read]([[maybe_unused]] DBMsgType type, ByteReader& reader) {
            if constexpr (std::invocable<Read, ByteReader&>) {
                return Bind(done, read(reader));
            } else {
                return Bind(done, read(type, reader));
            }
        };
        Begin(operation, payload, decode, Bind(done, std::move(onSilence)));
    }

    // The commonest kind: the answer is a text, and silence gives "timeout".
    void AskText(const Operation& operation, std::optional<ByteView> payload, const Callback<std::string>& done);

    template <class... Results>
    static Completion Bind(const Callback<Results...>& done, std::type_identity_t<std::tuple<Results...>> results) {
        return [done, results = std::move(results)] { std::apply(done, results); };
    }

    void Begin(const Operation& operation, std::optional<ByteView> payload, Decoder decode, Completion onSilence);

    // Ignores a type that was never asked for. Throws what the decoder throws; the request that the answer was for
    // then fails at the next Complete, without waiting out its time.
    void Receive(DBMsgType type, ByteView payload);
    // Once a step, after the frames: delivers stored answers and failures, in the order of asking, and sends the
    // requests whose turn has come.
    void Complete();
    // The link that carried the waiting requests is gone, and their answers with it: each whose frame, numbered as the
    // Sender numbers them, is `lastGone` or below and that has no answer by the next Complete fails there, without
    // waiting out its time, and so does each that was held behind one. Those whose frames still wait to be sent go out
    // on the next link and wait on.
    void LoseWaiting(uint64_t lastGone);
    bool IsWaiting() const { return !waiting.empty(); }
    Failure LastFailure() const { return lastFailure; }

private:
    struct Call {
        bool IsOverdue();

        Operation operation;
        Decoder decode;
        Completion onSilence;
        std::optional<Bytes> held;  // The payload, while the call waits for its turn.
        int64_t sentAt = 0;         // Once it has gone, or was found unsendable.
        bool isSent = false;
        bool wentOut = false;  // Handed to the link, not only timed.
        uint64_t frame = 0;    // As the Sender numbered it.
        bool isLost = false;
        bool isDamaged = false;
        bool isGivenUp = false;  // Held behind one that met silence, and fails with it.
        Completion answer;
    };
    using CallRef = std::shared_ptr<Call>;

    // The calls of one operation, by their answer type.
    struct Line {
        std::deque<CallRef> calls;  // The first is on the wire; the others wait for it.
        Operation last{};           // As it was last asked.
        Decoder late;               // The last sent call's, for an answer that comes while no call is on the wire.
        // Of the calls that went out and heard their time-out, oldest first: a late answer is theirs before anyone's.
        std::deque<Decoder> owed;
    };

    void SendFirst(Line& line);
    void GiveUpHeldBehind(const Call& silent);
    // Takes the call out of its line and of the waiting, and sends the next of its line.
    void Finish(const CallRef& call);

    Sender send;
    std::map<DBMsgType, Line> lines;
    std::vector<CallRef> waiting;  // In the order of asking.
    Failure lastFailure = Failure::none;
};

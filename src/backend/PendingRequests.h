#pragma once

#include <functional>
#include <map>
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

// The requests that wait for the backend. Answers carry no request number, so each operation has one slot: asking
// again replaces the callback and restarts the time-out. Main thread only.
class PendingRequests {
public:
    // Calls a request's callback with its result.
    using Completion = std::function<void()>;
    // Throws FormatError for a payload that makes no sense. Empty while the answer needs more frames.
    using Decoder = std::function<Completion(DBMsgType type, ByteReader& payload)>;
    using Sender = std::function<void(DBMsgType type, ByteView payload)>;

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

    // Ignores a type that was never asked for. Throws what the decoder throws, and the request then goes on waiting.
    void Receive(DBMsgType type, ByteView payload);
    // Once a step, after the frames: delivers stored answers and time-outs, in the order of asking.
    void Complete();
    // The link that carried the waiting requests is gone, and their answers with it: each that has none by the next
    // Complete times out there, without waiting out its time.
    void LoseWaiting();
    bool IsWaiting() const { return !waiting.empty(); }

private:
    struct Slot {
        bool IsOverdue() const;

        Operation operation;
        Decoder decode;
        Completion onSilence;
        int64_t askedAt = 0;
        bool isLost = false;
        Completion answer;
    };

    Sender send;
    std::map<DBMsgType, Slot> slots;  // By last answer type. A slot stays, for late answers.
    std::vector<Slot*> waiting;       // One entry a call.
};

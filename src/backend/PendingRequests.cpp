#include "backend/PendingRequests.h"

#include "backend/DBClient.h"
#include "backend/Wire.h"
#include "engine/core/Log.h"
#include "net/transport/NetworkClock.h"

namespace {

int64_t NowFor(const Operation& operation) {
    return operation.countsOnUtc ? DateTime::UtcNow().Ticks() / TimeSpan::TicksPerMillisecond : Clock::iclock64();
}

// By value, since the callback may ask again and so refill its slot.
void Run(PendingRequests::Completion completion) {
    Log::Guarded("The callback of a backend request", completion);
}

}  // namespace

Operation Operation::OrUpTo(DBMsgType last) const {
    Operation changed = *this;
    changed.lastAnswer = last;
    return changed;
}

Operation Operation::Within(int64_t milliseconds) const {
    Operation changed = *this;
    changed.timeoutMs = milliseconds;
    return changed;
}

Operation Operation::WithoutTimeout() const {
    Operation changed = *this;
    changed.timeoutMs.reset();
    return changed;
}

Operation Operation::ByUtcClock() const {
    Operation changed = *this;
    changed.countsOnUtc = true;
    return changed;
}

bool PendingRequests::Slot::IsOverdue() const {
    return isLost || NowFor(operation) - askedAt >= operation.timeoutMs.value();
}

void PendingRequests::LoseWaiting() {
    for (Slot* slot : waiting) slot->isLost = true;
}

void PendingRequests::AskText(const Operation& operation, std::optional<ByteView> payload,
                              const Callback<std::string>& done) {
    Ask(operation, payload, done, Wire::Text, {DBClient::Timeout});
}

void PendingRequests::Begin(const Operation& operation, std::optional<ByteView> payload, Decoder decode,
                            Completion onSilence) {
    Slot& slot = slots[operation.lastAnswer];
    slot = {operation, std::move(decode), std::move(onSilence), NowFor(operation)};
    if (operation.timeoutMs) waiting.push_back(&slot);
    if (payload) send(operation.request, *payload);
}

void PendingRequests::Receive(DBMsgType type, ByteView payload) {
    const auto found = slots.lower_bound(type);
    if (found == slots.end() || type < found->second.operation.firstAnswer) return;
    Slot& slot = found->second;

    ByteReader reader{payload};
    Completion answer = slot.decode(type, reader);
    if (!answer) return;
    if (slot.operation.delivery == Operation::Delivery::Stored) {
        slot.answer = std::move(answer);
        return;
    }
    std::erase(waiting, &slot);
    Run(std::move(answer));
}

void PendingRequests::Complete() {
    // By index: a callback may append.
    for (size_t index = 0; index < waiting.size();) {
        const Slot& slot = *waiting[index];
        if (!slot.answer && !slot.IsOverdue()) {
            ++index;
            continue;
        }
        waiting.erase(waiting.begin() + static_cast<ptrdiff_t>(index));
        Run(slot.answer ? slot.answer : slot.onSilence);
    }
}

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

bool PendingRequests::Call::IsOverdue() {
    if (isLost || isDamaged || isGivenUp) return true;
    if (!isSent) return false;
    const int64_t now = NowFor(operation);
    // A date that was set back would hold the request, and every one of its kind behind it, for as long as it went
    // back: its time counts again from the new date.
    if (now < sentAt) sentAt = now;
    return now - sentAt >= operation.timeoutMs.value();
}

void PendingRequests::LoseWaiting(uint64_t lastGone) {
    for (const CallRef& call : waiting) {
        if (!call->wentOut || call->frame <= lastGone) call->isLost = true;
    }
    // Their answers went with the link.
    for (auto& [type, line] : lines) line.owed.clear();
}

void PendingRequests::AskText(const Operation& operation, std::optional<ByteView> payload,
                              const Callback<std::string>& done) {
    Ask(operation, payload, done, Wire::Text, {DBClient::Timeout});
}

void PendingRequests::Begin(const Operation& operation, std::optional<ByteView> payload, Decoder decode,
                            Completion onSilence) {
    Line& line = lines[operation.lastAnswer];
    line.last = operation;
    // One that never times out would hold its line for good: it goes at once, and its answers, whenever they come,
    // reach the last callback.
    if (!operation.timeoutMs) {
        line.late = std::move(decode);
        if (payload) send(operation.request, *payload);
        return;
    }
    const auto call = std::make_shared<Call>(Call{operation, std::move(decode), std::move(onSilence)});
    waiting.push_back(call);
    if (!payload) {
        call->isSent = true;  // Only its time-out runs, from now.
        call->sentAt = NowFor(operation);
        line.late = call->decode;
        return;
    }
    call->held = Bytes{payload->begin(), payload->end()};
    line.calls.push_back(call);
    if (line.calls.size() == 1) SendFirst(line);
}

void PendingRequests::SendFirst(Line& line) {
    if (line.calls.empty()) return;
    Call& first = *line.calls.front();
    // A lost or given-up one fails at the next Complete, and its next goes then.
    if (first.isSent || first.isLost || first.isGivenUp) return;
    first.isSent = first.wentOut = true;
    first.sentAt = NowFor(first.operation);
    line.late = first.decode;  // A late answer is for the last one that went out, never for one still held.

    const Bytes payload = std::move(first.held).value_or(Bytes{});
    first.held.reset();
    first.frame = send(first.operation.request, payload);
}

// The server has left this operation unanswered for its whole time: the calls held behind the silent one fail with it,
// unsent, rather than each waiting out a time of its own after it, and none of them can take the silent one's late
// answer for its own.
void PendingRequests::GiveUpHeldBehind(const Call& silent) {
    const auto found = lines.find(silent.operation.lastAnswer);
    if (found == lines.end()) return;
    for (const CallRef& held : found->second.calls) {
        if (!held->isSent) held->isGivenUp = true;
    }
}

void PendingRequests::Finish(const CallRef& call) {
    std::erase(waiting, call);
    const auto found = lines.find(call->operation.lastAnswer);
    if (found == lines.end()) return;
    std::deque<CallRef>& calls = found->second.calls;
    const bool wasFirst = !calls.empty() && calls.front() == call;
    std::erase(calls, call);
    if (wasFirst) SendFirst(found->second);
}

void PendingRequests::Receive(DBMsgType type, ByteView payload) {
    const auto found = lines.lower_bound(type);
    if (found == lines.end() || type < found->second.last.firstAnswer) return;
    Line& line = found->second;
    // The answer is for the call on the wire. With none there it is a late one, which reaches the last callback only
    // where every answer does.
    const CallRef call = !line.calls.empty() && line.calls.front()->isSent ? line.calls.front() : nullptr;
    Decoder owedOne;
    if (!call && !line.owed.empty()) {
        owedOne = std::move(line.owed.front());
        line.owed.pop_front();
    }
    const Decoder& decode = call ? call->decode : owedOne ? owedOne : line.late;
    if (!decode) return;

    ByteReader reader{payload};
    Completion answer;
    try {
        answer = decode(type, reader);
    } catch (const FormatError&) {
        if (call) call->isDamaged = true;
        throw;
    }
    if (!answer) return;
    if (!call) {
        if (owedOne || line.last.delivery == Operation::Delivery::HandedOver) Run(std::move(answer));
        return;
    }
    if (call->operation.delivery == Operation::Delivery::Stored) {
        call->answer = std::move(answer);
        return;
    }
    Finish(call);
    Run(std::move(answer));
}

void PendingRequests::Complete() {
    // By index: a callback may ask again.
    for (size_t index = 0; index < waiting.size();) {
        const CallRef call = waiting[index];
        if (!call->answer && !call->IsOverdue()) {
            ++index;
            continue;
        }
        if (!call->answer) {
            lastFailure = call->isDamaged ? Failure::damagedAnswer
                          : call->isLost  ? Failure::lostLink
                                          : Failure::silence;
            const bool mayStillHear = lastFailure == Failure::silence && call->wentOut &&
                                      call->operation.delivery == Operation::Delivery::HandedOver;
            if (mayStillHear) lines[call->operation.lastAnswer].owed.push_back(call->decode);
            if (lastFailure == Failure::silence && call->wentOut) GiveUpHeldBehind(*call);
        }
        Finish(call);
        Run(call->answer ? call->answer : call->onSilence);
    }
}

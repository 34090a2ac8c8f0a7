#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "playerdata/Result.h"

class DBClient;

namespace PlayerData {

// Sends requests to the backend one at a time. The client remembers only the latest caller of an operation, so a
// request sent too early would leave the one before it unanswered for ever.
class BackendLine {
public:
    // Calls send(client, reply) once all earlier requests have been answered, and not while a lost link is being found
    // again: then once the player has signed in anew, or the attempt has failed. If the client is destroyed first, the
    // answer is that of a time-out: "timeout" for a text, and empty or zero for anything else.
    template <class... Answer>
    void Ask(Ref<DBClient> client, auto send, Callback<Answer...> onAnswer) {
        const auto isOpen = std::make_shared<bool>(true);
        const Callback<Answer...> reply{onAnswer.GetOwner(), [isOpen, onAnswer](Answer... values) {
                                            *isOpen = false;
                                            onAnswer(std::move(values)...);
                                        }};
        requests.push_back({client, isOpen, [send, reply](DBClient& db) { send(db, reply); },
                            [reply] { reply(Failure<Answer>()...); }});
        Advance();
    }

    // Once a frame.
    void Step();

private:
    struct Request {
        Ref<DBClient> client;
        std::shared_ptr<bool> isOpen;
        std::function<void(DBClient&)> send;  // Empty once sent.
        std::function<void()> fail;
    };

    template <class Value>
    static Value Failure() {
        if constexpr (std::same_as<Value, std::string>) return Result::Timeout;
        return Value{};
    }

    void Advance();

    std::deque<Request> requests;
};

}  // namespace PlayerData

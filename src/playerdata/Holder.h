#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "data/AnswerQueue.h"
#include "engine/scene/Scene.h"
#include "playerdata/BackendLine.h"
#include "playerdata/Result.h"
#include "playerdata/system/PD_Net.h"

class DBClient;

namespace PlayerData {

// Keeps one area of the player's data. With a backend client it asks the server; without one it applies the rules
// itself and keeps its record in local storage. Every request answers its caller once, on either path.
class Holder : public Component {
public:
    COMPONENT(Holder, Component)

protected:
    // Takes the backend client of the scene, if there is one.
    void OnCreate() override;
    // Moves the line of requests on, and delivers one queued answer.
    void OnStep() override;
    // Goes online, if there is a backend client, or offline. Answers whether the path has changed.
    bool SwitchPath(bool useServer);

    // Calls an operation of the client in its turn; see BackendLine. `args` are its arguments ahead of the callback.
    // They are kept until then, so none may be a view.
    //
    //     Request(&DBClient::DeleteFri, [this, done](const std::string& result) { answers.Answer(done, result); }, id);
    template <class... Params>
    void Request(void (DBClient::*operation)(Params...), auto onAnswer, auto... args) {
        using Reply = std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>;
        const auto send = [operation, args...](auto& db, const Reply& reply) { (db.*operation)(args..., reply); };
        line.Ask(client, send, Reply{this, std::move(onAnswer)});
    }

    // Like Request, for an operation that must not be lost with a link that lay dead before its silence was noticed:
    // such a request never reaches the server, and its time-out comes once the watchdog has noticed. When the player
    // has been signed in again by then, it goes again, as often as that happens up to `MostSends` sends in all, for a
    // fresh link may be lost before it carries the request. A linked server that leaves it unanswered gets it once.
    // The operation answers with one value: a text, whose time-out is Result::Timeout, or an optional, whose time-out
    // is empty.
    template <class... Params>
    void RequestAgainAfterRelinks(void (DBClient::*operation)(Params...), auto onAnswer, auto... args) {
        using Answer = typename OnlyAnswer<std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>>::Type;
        const auto send = [operation, args...](DBClient& db, auto reply) { (db.*operation)(args..., reply); };
        AskAgainAfterRelinks<Answer>(send, std::move(onAnswer));
    }

    static constexpr int MostSends = 3;

    // Like Request, for an operation of any shape. `Answer` is what the client's operation calls back with.
    //
    //     Ask<std::string>([](DBClient& db, auto reply) { db.AddPlayerExp({5}, reply); },
    //                      [this, done](std::string result) { answers.Answer(done, result); });
    template <class... Answer>
    void Ask(auto send, auto onAnswer) {
        line.Ask(client, std::move(send), Callback<Answer...>{this, std::move(onAnswer)});
    }

    // Like Ask, with the resends of RequestAgainAfterRelinks, for an operation whose first answer value tells its
    // time-out: Result::Timeout, or an empty optional. The caller hears the last answer, all of its values.
    template <class... Answer>
    void AskAgainAfterRelinks(auto send, auto onAnswer, int sendsLeft = MostSends) {
        ClaimAgainAfterRelinks<Answer...>(send, onAnswer, onAnswer, sendsLeft);
    }

    // Like AskAgainAfterRelinks, for a claim that the server grants once. A send that timed out may have reached the
    // server all the same, its answer lost with the link, so that the server refuses the resend as done already.
    // `onAnswer` hears the answer to the first send, `onResentAnswer` that to any later one, time-outs included:
    // where it is a refusal, it reads the state back before it tells the caller.
    template <class... Answer>
    void ClaimAgainAfterRelinks(auto send, auto onAnswer, auto onResentAnswer, int sendsLeft = MostSends) {
        const int relinksBefore = PD_Net::Relinks();
        const auto first = [=, this](Answer... answer) {
            if (!IsUnanswered(std::get<0>(std::tie(answer...))) || sendsLeft <= 1) return onAnswer(answer...);
            const auto again = [=, this](bool isLinked) {
                if (!isLinked || PD_Net::Relinks() == relinksBefore || !client) return onAnswer(answer...);
                ClaimAgainAfterRelinks<Answer...>(send, onResentAnswer, onResentAnswer, sendsLeft - 1);
            };
            PD_Net::Instance()->Net_Relink({this, again});
        };
        Ask<Answer...>(send, first);
    }

    // Like AskAgainAfterRelinks, for a request that changes the record. The backend's answers carry no request
    // number, so a time-out cannot tell a request that the dead link lost from one that the server carried out while
    // the link lost its answer. Once the player is signed in anew after a send that timed out, `reload(resend,
    // unanswered)` therefore reads back the part of the record that the request changes, and then calls `resend` where
    // the change has not happened, answers the caller itself from what it read where it has, or calls `unanswered`
    // when the record could not be read, for the caller to hear the time-out. After the last send the record is read
    // back all the same, and `resend` then tells the caller the time-out, so that a change that the last send made is
    // shown done.
    template <class... Answer>
    void ChangeAgainAfterRelinks(auto send, auto onAnswer, auto reload, int sendsLeft = MostSends) {
        const int relinksBefore = PD_Net::Relinks();
        const auto first = [=, this](Answer... answer) {
            if (!IsUnanswered(std::get<0>(std::tie(answer...)))) return onAnswer(answer...);
            const auto again = [=, this](bool isLinked) {
                if (!isLinked || PD_Net::Relinks() == relinksBefore || !client) return onAnswer(answer...);
                const std::function<void()> unanswered = [=] { onAnswer(answer...); };
                const std::function<void()> resend = sendsLeft <= 1 ? unanswered : [=, this] {
                    ChangeAgainAfterRelinks<Answer...>(send, onAnswer, reload, sendsLeft - 1);
                };
                reload(resend, unanswered);
            };
            PD_Net::Instance()->Net_Relink({this, again});
        };
        Ask<Answer...>(send, first);
    }

    Ref<DBClient> client;  // Empty offline.
    BackendLine line;
    AnswerQueue answers;

private:
    template <class>
    struct OnlyAnswer;
    template <class Value>
    struct OnlyAnswer<Callback<Value>> {
        using Type = Value;
    };

    static bool IsUnanswered(const std::string& answer) { return answer == Result::Timeout; }
    template <class Value>
    static bool IsUnanswered(const std::optional<Value>& answer) {
        return !answer.has_value();
    }
};

// The body of Instance() for a holder that ends with the scene.
template <class T>
Ref<T> FindOrCreateInScene(std::string hostName) {
    if (const Ref<T> found = Scene::FindCached<T>()) return found;
    return SceneObject::Create(std::move(hostName))->Add<T>();
}

// Hands the text of a save file to `read`, which throws FormatError when it is damaged. A damaged file is set aside;
// one that cannot be read is left as it is, and the data folder saves nothing over it. False for any of these or a
// missing file: the caller starts afresh.
bool ReadSaveFile(std::string_view fileName, const std::function<void(std::string_view text)>& read);

}  // namespace PlayerData

#pragma once

// Moves bridge messages between the game and the native side. A receiver lists the bridge methods it answers, with
// the message key of each parameter:
//
//     class MyAdapter : public Zuv::API::IAPIReceiver {
//     public:
//         virtual void Receive_OnVideoAdLoad(bool success, std::optional<std::string> placement) {}
//         static void ListAPIMethods(Zuv::API::APIMethodTable<MyAdapter>& table) {
//             table.Method("OnVideoAdLoad", &MyAdapter::Receive_OnVideoAdLoad, {"success", "placement"});
//         }
//     };
//     Zuv::API::APIDispatcher::instance()->registReceiver(adapter, "com.zuv.admob");
//
// Parameters take the value under their key converted to their type ("@MID" gives the message id as int64_t); a
// missing key gives the type's default. A receiver that is a component is held by Ref and lapses with it; any other
// must outlive the app (a plain singleton does). Everything runs on the main thread.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/bridge/APIMessage.h"

namespace Zuv::API {

// The mark of a class that may receive bridge messages.
class IAPIReceiver {
public:
    virtual ~IAPIReceiver() = default;
};

namespace Detail {
// A value as a parameter sees it: JSON null is no text.
std::optional<std::string> ParameterText(const boost::json::value& value);
void LogMissingParameter(std::string_view method, std::string_view key);

template <class P>
P BindParameter(const Table& table, std::string_view method, std::string_view key) {
    const auto* value = table.if_contains(key);
    if (!value) {
        LogMissingParameter(method, key);
        return P{};
    }
    auto text = ParameterText(*value);
    if constexpr (std::same_as<P, std::optional<std::string>>) {
        return text;
    } else {
        if (!text) throw FormatError{"null for the parameter " + std::string{key}};
        return APIHelper::TypeConvert<P>(*text);
    }
}

template <class R>
std::optional<APIMessage> AsReply(R&& result) {
    if constexpr (std::same_as<std::decay_t<R>, APIMessage>) {
        return std::forward<R>(result);
    } else {
        return std::optional<APIMessage>{std::forward<R>(result)};
    }
}
}  // namespace Detail

// The bridge methods of one receiver class, by name.
template <class T>
class APIMethodTable {
public:
    using Invoke = std::function<std::optional<APIMessage>(T&, const Table&)>;

    // A method of T or of one of its bases; overrides answer under the name of the method they override.
    template <class Base, class R, class... P>
    void Method(std::string name, R (Base::*method)(P...), std::array<std::string_view, sizeof...(P)> keys) {
        static_assert(std::is_base_of_v<Base, T>);
        Bind(
            std::move(name), keys,
            [method](T& receiver, auto&&... args) { return (receiver.*method)(std::forward<decltype(args)>(args)...); },
            static_cast<std::tuple<std::decay_t<P>...>*>(nullptr), static_cast<R*>(nullptr));
    }
    template <class R, class... P>
    void Method(std::string name, R (*function)(P...), std::array<std::string_view, sizeof...(P)> keys) {
        Bind(
            std::move(name), keys,
            [function](T&, auto&&... args) { return function(std::forward<decltype(args)>(args)...); },
            static_cast<std::tuple<std::decay_t<P>...>*>(nullptr), static_cast<R*>(nullptr));
    }

    const Invoke* Find(std::string_view name) const {
        const auto found = methods.find(name);
        return found == methods.end() ? nullptr : &found->second;
    }

private:
    template <size_t N, class Call, class... P, class R>
    void Bind(std::string name, std::array<std::string_view, N> keys, Call call, std::tuple<P...>*, R*) {
        std::array<std::string, N> ownedKeys;
        for (size_t i = 0; i < N; ++i) ownedKeys[i] = keys[i];
        methods.insert_or_assign(name,
                                 [name, ownedKeys, call](T& receiver, const Table& table) -> std::optional<APIMessage> {
                                     return Apply<P...>(receiver, table, name, ownedKeys, call,
                                                        std::index_sequence_for<P...>{}, static_cast<R*>(nullptr));
                                 });
    }

    template <class... P, size_t N, class Call, size_t... Index, class R>
    static std::optional<APIMessage> Apply(T& receiver, const Table& table, const std::string& name,
                                           const std::array<std::string, N>& keys, const Call& call,
                                           std::index_sequence<Index...>, R*) {
        // Bound in order, so that a failing conversion stops at the first bad parameter.
        std::tuple<P...> args{};
        ((std::get<Index>(args) = Detail::BindParameter<P>(table, name, keys[Index])), ...);
        if constexpr (std::is_void_v<R>) {
            std::apply([&](auto&... values) { call(receiver, std::move(values)...); }, args);
            return std::nullopt;
        } else {
            return Detail::AsReply(
                std::apply([&](auto&... values) { return call(receiver, std::move(values)...); }, args));
        }
    }

    std::map<std::string, Invoke, std::less<>> methods;
};

class APIDispatcher : public SingletonComponentClass<APIDispatcher> {
public:
    // One-way, to the native side and to the in-process receivers that stand in for it. Answers the message's id.
    int64_t send(const APIMessage& message);
    // The native side's reply, else the first reply of a stand-in, else none. The reply is not matched by id.
    std::optional<APIMessage> call(const APIMessage& message);

    template <class T>
    void registReceiver(T& receiver, std::string protocol, std::vector<std::string> categories = {}) {
        Register(native, MakeWrap(receiver), std::move(protocol), categories, false);
    }
    // A receiver inside the process that plays the native side of the protocol: it gets what is sent and answers calls.
    template <class T>
    void RegistRemoteReceiver(T& receiver, std::string protocol, std::vector<std::string> categories = {}) {
        Register(remote, MakeWrap(receiver), std::move(protocol), categories, true);
    }

    // The native side's protocols of the category, then every protocol of a stand-in (of any category).
    std::vector<std::string> QueryProtocols(std::string_view category);
    std::vector<std::string> queryRemoteProtocols(std::string_view category) { return QueryProtocols(category); }

    // The native side's way in. Text that does not parse, a value that does not convert and a protocol without
    // receivers are logged as warnings and dropped; nothing leaves this call.
    void OnReceiveMsg(std::string_view json);
    // Delivers to every receiver of the message's protocol, in the order they registered.
    void onReceive(const APIMessage& message);

    static int64_t genMsgId();

    COMPONENT(APIDispatcher, SingletonComponentClass<APIDispatcher>)

private:
    struct Wrap {
        std::type_index type;
        const void* address;
        std::function<bool()> alive;
        std::function<std::string()> describe;
        std::function<void(std::string_view method, const Table& table)> Emit;
        std::function<std::optional<APIMessage>(std::string_view method, const Table& table)> EmitWithReturn;
    };
    struct Receivers {
        std::map<std::string, std::vector<Wrap>, std::less<>> byProtocol;
        std::map<std::string, std::vector<std::string>, std::less<>> categories;
    };

    template <class T>
    static const APIMethodTable<T>& TableOf() {
        static const APIMethodTable<T> table = [] {
            APIMethodTable<T> made;
            if constexpr (requires { T::ListAPIMethods(made); }) T::ListAPIMethods(made);
            return made;
        }();
        return table;
    }

    template <class T>
    static Wrap MakeWrap(T& receiver) {
        static_assert(std::is_base_of_v<IAPIReceiver, T>, "a receiver implements IAPIReceiver");
        std::function<T*()> target;
        if constexpr (std::is_base_of_v<Object, T>) {
            target = [ref = Ref<T>{&receiver}]() -> T* { return ref.Get(); };
        } else {
            target = [pointer = &receiver] { return pointer; };
        }
        return Wrap{typeid(T),
                    &receiver,
                    [target] { return target() != nullptr; },
                    [pointer = &receiver] { return Format("{0}", reinterpret_cast<uintptr_t>(pointer)); },
                    [target](std::string_view method, const Table& table) {
                        if (const auto* invoke = TableOf<T>().Find(method); invoke && target())
                            (*invoke)(*target(), table);
                    },
                    [target](std::string_view method, const Table& table) -> std::optional<APIMessage> {
                        const auto* invoke = TableOf<T>().Find(method);
                        if (!invoke || !target()) return std::nullopt;
                        return (*invoke)(*target(), table);
                    }};
    }

    void Register(Receivers& into, Wrap wrap, std::string protocol, const std::vector<std::string>& categories,
                  bool isRemote);

    Receivers native, remote;
};

// Callbacks of requests whose answer comes later, by message id. No time-out: a callback waits until resolved or
// removed.
template <class T>
class APICallbackResolver {
public:
    void SendWithCallback(const APIMessage& message, T callback) {
        if (callback) RegisterCallback(message.MessageId, std::move(callback));
        APIDispatcher::instance()->send(message);
    }
    std::optional<APIMessage> CallWithCallback(const APIMessage& message, T callback) {
        if (!callback) return APIDispatcher::instance()->call(message);
        RegisterCallback(message.MessageId, std::move(callback));
        auto reply = APIDispatcher::instance()->call(message);
        if (!reply) RemoveCallback(message.MessageId);
        return reply;
    }
    // A second callback under one id is a fault of the caller.
    void RegisterCallback(int64_t id, T callback) {
        if (!callback) return;
        if (!m_invocations.emplace(id, std::move(callback)).second)
            throw std::logic_error{"a callback waits under this id"};
    }
    void RemoveCallback(int64_t id) { m_invocations.erase(id); }
    // False when nothing waits under the id.
    template <class Action>
    bool Resolve(int64_t id, Action&& action) {
        const auto found = m_invocations.find(id);
        if (found == m_invocations.end()) return false;
        T callback = std::move(found->second);
        m_invocations.erase(found);
        if (callback) action(callback);
        return true;
    }
    size_t PendingCount() const { return m_invocations.size(); }

private:
    std::map<int64_t, T> m_invocations;
};

// Callbacks matched to answers by order.
template <class T, class E = void>
class APICallabckQueue {
public:
    void ResisterCallback(T callback, E extra) { m_queue.emplace(std::move(callback), std::move(extra)); }
    // Two empty values when nothing waits.
    std::pair<T, E> Deque() {
        if (m_queue.empty()) return {};
        auto oldest = std::move(m_queue.front());
        m_queue.pop();
        return oldest;
    }
    template <class Action>
    void Invoke(Action&& action) {
        auto [callback, extra] = Deque();
        action(callback, extra);
    }

private:
    std::queue<std::pair<T, E>> m_queue;
};

template <class T>
class APICallabckQueue<T, void> {
public:
    void ResisterCallback(T callback) { m_queue.push(std::move(callback)); }
    // The oldest is consumed, also when it is empty.
    template <class Action>
    void Invoke(Action&& action) {
        if (m_queue.empty()) return;
        T oldest = std::move(m_queue.front());
        m_queue.pop();
        if (oldest) action(oldest);
    }

private:
    std::queue<T> m_queue;
};

}  // namespace Zuv::API

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

class Component;

namespace Detail {

// A double holds every bool, int, float and enum exactly.
using HandlerArgument = std::variant<std::monostate, double, std::string>;
enum class ArgumentKind { None, Number, Text };

// What an event with these arguments offers a handler, or what a handler with this parameter takes.
template <class First = void, class... Rest>
constexpr ArgumentKind KindOf() {
    using Value = std::remove_cvref_t<First>;
    if (std::is_arithmetic_v<Value> || std::is_enum_v<Value>) return ArgumentKind::Number;
    return std::is_convertible_v<Value, std::string_view> ? ArgumentKind::Text : ArgumentKind::None;
}

inline HandlerArgument ToHandlerArgument() {
    return {};
}

template <class First, class... Rest>
HandlerArgument ToHandlerArgument(const First& first, const Rest&...) {
    if constexpr (KindOf<First>() == ArgumentKind::Number) {
        return static_cast<double>(first);
    } else if constexpr (KindOf<First>() == ArgumentKind::Text) {
        return std::string{first};
    } else {
        return {};
    }
}

// A member function that content may name.
struct Handler {
    std::string_view name;
    ArgumentKind takes = ArgumentKind::None;
    HandlerArgument (*parse)(std::string_view text) = nullptr;  // Throws FormatError.
    void (*call)(Component& target, const HandlerArgument& argument) = nullptr;
};

struct HandlerBinding {
    Ref<Object> target;  // A component.
    const Handler* handler = nullptr;
    std::optional<HandlerArgument> argument;

    void Call(const HandlerArgument& offered) const;
};

}  // namespace Detail

// An event that content can bind handlers to: onClick="Btn_Pick(3)". A handler bound without an argument gets the
// event's own. A clone keeps these bindings, remapped, but no listener that code has added.
template <class... Args>
class BindableEvent : public Event<Args...> {
private:
    friend struct Detail::Field<BindableEvent>;

    void Bind(std::vector<Detail::HandlerBinding> handlers) {
        bindings = std::move(handlers);
        this->Clear();
        for (const Detail::HandlerBinding& binding : bindings) {
            this->Add(binding.target,
                      [binding](const Args&... args) { binding.Call(Detail::ToHandlerArgument(args...)); });
        }
    }

    std::vector<Detail::HandlerBinding> bindings;
};

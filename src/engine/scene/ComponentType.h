#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/BindableEvent.h"
#include "engine/scene/Fields.h"

class Component;

namespace Detail {
enum StepKind { FixedStep, Step, LateStep, StepKindCount };
}

// What the engine knows of a class of components: its name, base, fields and handlers.
class ComponentType {
public:
    struct Description {
        std::string_view name;
        const ComponentType* base = nullptr;
        const std::type_info* pointerType = nullptr;
        Component* (*create)() = nullptr;  // Null for a class that is only a base.
        std::string_view fieldNames;       // Separated by commas.
        void (*listFields)(Component& component, std::vector<Detail::FieldSlot>& slots) = nullptr;
        std::array<bool, Detail::StepKindCount> hasStep{};
        int firstFrameOrder = 0;
    };

    ComponentType(const Description& description, std::initializer_list<Detail::Handler> handlers);
    ComponentType(const ComponentType&) = delete;
    ComponentType& operator=(const ComponentType&) = delete;

    // By the name without its namespace; null when there is none. Throws FormatError when two classes share it.
    static const ComponentType* Find(std::string_view name);

    std::string_view Name() const { return description.name; }
    // The same type or a subclass of it.
    bool Is(const ComponentType& other) const {
        const size_t depth = other.lineage.size() - 1;
        return depth < lineage.size() && lineage[depth] == &other;
    }
    bool Is(const std::type_info& pointerType) const;
    // From Component down to this type.
    const std::vector<const ComponentType*>& Lineage() const { return lineage; }
    size_t Index() const { return index; }  // Types are numbered from 0 without gaps.

    bool HasStep(Detail::StepKind kind) const { return description.hasStep[kind]; }
    int FirstFrameOrder() const { return description.firstFrameOrder; }

    std::unique_ptr<Component> Create() const;  // Throws std::invalid_argument for a class that is only a base.
    // Inherited fields and handlers count, after the type's own.
    void ListFields(Component& component, std::vector<Detail::FieldSlot>& slots) const;
    const Detail::Handler* FindHandler(std::string_view name) const;

private:
    Description description;
    std::vector<const ComponentType*> lineage;
    std::vector<std::string_view> fieldNames;
    std::vector<Detail::Handler> handlers;
    size_t index = 0;
};

namespace Detail {

template <class... Types>
void AppendFields(std::vector<FieldSlot>& slots, Types&... fields) {
    slots.insert(slots.end(), std::initializer_list<FieldSlot>{{{}, &fields, &ComponentFieldCodec<Types>}...});
}

// A friend of every component class, so that fields, constructors and overrides need not be public.
struct ComponentAccess {
    template <class T>
    static ComponentType::Description Describe(std::string_view name) {
        ComponentType::Description description{name, &T::Base::StaticType(), &typeid(T*)};
        if constexpr (requires { new T(); }) description.create = []() -> Component* { return new T(); };
        description.fieldNames = T::ContentFieldNames;
        description.listFields = [](Component& component, std::vector<FieldSlot>& slots) {
            static_cast<T&>(component).ListContentFields(slots);
        };
        description.hasStep[FixedStep] = !requires {
            Inherited(&T::OnFixedStep);
        };
        description.hasStep[Step] = !requires {
            Inherited(&T::OnStep);
        };
        description.hasStep[LateStep] = !requires {
            Inherited(&T::OnLateStep);
        };
        description.firstFrameOrder = T::FirstFrameOrder;
        return description;
    }

    // Takes only a callback that no class below Component overrides.
    static void Inherited(void (Component::*)());
};

template <class Result, class Class>
std::monostate ParameterOf(Result (Class::*)());
template <class Result, class Class>
std::monostate ParameterOf(Result (Class::*)() const);
template <class Result, class Class, class Parameter>
std::remove_cvref_t<Parameter> ParameterOf(Result (Class::*)(Parameter));
template <class Result, class Class, class Parameter>
std::remove_cvref_t<Parameter> ParameterOf(Result (Class::*)(Parameter) const);

template <class Parameter>
HandlerArgument ParseArgument(std::string_view text) {
    if constexpr (KindOf<Parameter>() == ArgumentKind::Number) {
        Parameter value{};
        ReadText(text, value);
        return static_cast<double>(value);
    } else {
        return std::string{text};
    }
}

template <class T, auto Method>
Handler MakeHandler(std::string_view name) {
    using Parameter = decltype(ParameterOf(Method));
    constexpr ArgumentKind Kind = KindOf<Parameter>();
    const auto call = [](Component& component, [[maybe_unused]] const HandlerArgument& argument) {
        T& target = static_cast<T&>(component);
        if constexpr (Kind == ArgumentKind::Text) {
            (target.*Method)(std::get<std::string>(argument));
        } else if constexpr (Kind == ArgumentKind::Number) {
            (target.*Method)(static_cast<Parameter>(std::get<double>(argument)));
        } else {
            (target.*Method)();
        }
    };
    return {name, Kind, &ParseArgument<Parameter>, call};
}

}  // namespace Detail

// In a public section of every component class, after the fields: the class, its base, and the fields that content
// may set and a clone copies. Other members start from their initialisers in a clone.
#define COMPONENT(Class, BaseClass, ...)                                 \
    friend struct ::Detail::ComponentAccess;                             \
    using Base = BaseClass;                                              \
    using ComponentClass = Class;                                        \
    static constexpr const char* ContentFieldNames = #__VA_ARGS__;       \
    template <class Slots>                                               \
    void ListContentFields(Slots& contentSlots) {                        \
        ::Detail::AppendFields(contentSlots __VA_OPT__(, ) __VA_ARGS__); \
    }                                                                    \
    static const ::ComponentType& StaticType();                          \
    const ::ComponentType& Type() const override {                       \
        return StaticType();                                             \
    }

// In its source file, in the class's namespace: the class, and the member functions that content may bind by name to
// a BindableEvent or a clip event. A handler takes nothing, or one bool, int, float, enum or std::string.
#define DEFINE_COMPONENT(Class, ...)                                                                         \
    const ::ComponentType& Class::StaticType() {                                                             \
        static const ::ComponentType staticType{::Detail::ComponentAccess::Describe<ComponentClass>(#Class), \
                                                {__VA_OPT__(DETAIL_RESCAN(DETAIL_HANDLERS(__VA_ARGS__)))}};  \
        return staticType;                                                                                   \
    }                                                                                                        \
    [[maybe_unused]] static const ::ComponentType& DETAIL_JOIN(registeredType, __COUNTER__) = Class::StaticType();

// Each rescan of the macro's result unfolds one more handler; these allow for some eighty.
#define DETAIL_HANDLERS(Name, ...)                                       \
    ::Detail::MakeHandler<ComponentClass, &ComponentClass::Name>(#Name), \
        __VA_OPT__(DETAIL_MORE_HANDLERS DETAIL_PARENTHESES(__VA_ARGS__))
#define DETAIL_MORE_HANDLERS() DETAIL_HANDLERS
#define DETAIL_PARENTHESES ()
#define DETAIL_RESCAN(...) DETAIL_RESCAN16(DETAIL_RESCAN16(DETAIL_RESCAN16(DETAIL_RESCAN16(__VA_ARGS__))))
#define DETAIL_RESCAN16(...) DETAIL_RESCAN4(DETAIL_RESCAN4(DETAIL_RESCAN4(DETAIL_RESCAN4(__VA_ARGS__))))
#define DETAIL_RESCAN4(...) DETAIL_RESCAN1(DETAIL_RESCAN1(DETAIL_RESCAN1(DETAIL_RESCAN1(__VA_ARGS__))))
#define DETAIL_RESCAN1(...) __VA_ARGS__
#define DETAIL_JOIN(a, b) DETAIL_JOIN_NOW(a, b)
#define DETAIL_JOIN_NOW(a, b) a##b

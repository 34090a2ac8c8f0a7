#pragma once

#include <string_view>
#include <variant>

#include "engine/core/Describe.h"
#include "engine/core/Event.h"

class Component;

// What the engine knows of a class of components: its name, base, fields and handlers.
class ComponentType {
public:
    std::string_view Name() const;
    bool Is(const ComponentType& other) const;  // The same type or a subclass of it.
};

// In a public section of every component class, after the fields: the class, its base, and the fields that content
// may set and a clone copies. Other members start from their initialisers in a clone.
#define COMPONENT(Class, BaseClass, ...)         \
    using Base = BaseClass;                      \
    static const ComponentType& StaticType();    \
    const ComponentType& Type() const override { \
        return StaticType();                     \
    }                                            \
    FIELDS(Class, __VA_ARGS__)

// In its source file, in the class's namespace: the class, and the member functions that content may bind by name to
// a BindableEvent or a clip event. A handler takes nothing, or one bool, int, float, enum or std::string.
#define DEFINE_COMPONENT(Class, ...)           \
    const ComponentType& Class::StaticType() { \
        static const ComponentType type;       \
        return type;                           \
    }

// An event that content can bind handlers to: onClick="Btn_Pick(3)". A handler bound without an argument gets the
// event's own. A clone keeps these bindings, remapped, but no listener that code has added.
template <class... Args>
class BindableEvent : public Event<Args...> {};

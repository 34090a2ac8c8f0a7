#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>

class Object;

namespace Detail {

struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 0;
};

// Slot 0 never holds an object. Generations outlive the engine, so a static Ref is empty in the next app.
extern ObjectSlot* objectSlots;

struct ObjectId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    Object* Resolve() const {
        const ObjectSlot& entry = objectSlots[slot];
        return entry.generation == generation ? entry.object : nullptr;
    }
};

template <class T>
struct Field;

[[noreturn]] void ThrowEmptyRef(const char* where);

}  // namespace Detail

class EmptyRefError : public std::logic_error {
    using std::logic_error::logic_error;
};

// Base of whatever a Ref can point at and an event or callback can be bound to: scene objects, components, and any
// plain class that derives from it. Main thread only.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Detail::ObjectId ObjectId() const { return objectId; }

protected:
    // Empties every Ref to this object ahead of its deletion.
    void ReleaseRefs();

private:
    Detail::ObjectId objectId;
};

// A weak handle: empty once its target is destroyed. Using an empty one throws EmptyRefError.
// T may be incomplete where a Ref is only stored, copied, tested or compared.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? target->Object::ObjectId() : Detail::ObjectId{}) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(Ref<U> other) : id(other.id) {}

    explicit operator bool() const { return id.Resolve() != nullptr; }

    // Null when empty. Never keep the pointer beyond the current call.
    T* Get() const { return static_cast<T*>(id.Resolve()); }

    T* operator->() const {
        T* target = Get();
        if (!target) Detail::ThrowEmptyRef(typeid(T).name());
        return target;
    }
    T& operator*() const { return *operator->(); }

    // Empty when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(id.Resolve());
    }

    // All empty Refs are equal, whatever they once pointed at.
    friend bool operator==(Ref a, Ref b) { return a.id.Resolve() == b.id.Resolve(); }

private:
    template <class>
    friend class Ref;
    friend struct Detail::Field<Ref>;

    Detail::ObjectId id;
};

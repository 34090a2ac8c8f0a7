#pragma once

// The framework's two singleton bases. Services reach each other only through `instance()`; nothing else makes them.
//
//     class GameChannelManager : public Zuv::SingletonClass<GameChannelManager> { ... };    // a plain object
//
//     namespace Zuv { class QuitingGame : public SingletonComponentClass<QuitingGame> {     // on a kept scene object
//     public:
//         COMPONENT(QuitingGame, SingletonComponentClass<QuitingGame>)
//     }; }
//     DEFINE_COMPONENT(Zuv::QuitingGame)  // at global scope: the host object is named "Zuv.QuitingGame"

#include <memory>
#include <mutex>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"

// At global scope, so that the compiler names T in full.
template <class T>
constexpr std::string_view ZuvSignatureOf() {
    return __PRETTY_FUNCTION__;  // "... [with T = Zuv::API::APIDispatcher; ...]"
}

namespace Zuv {

// A class's qualified name in the framework's dotted form: "Zuv.API.APIDispatcher".
template <class T>
std::string FullTypeName() {
    const std::string_view signature = ZuvSignatureOf<T>();
    const size_t from = signature.find("T = ") + 4;
    const size_t to = signature.find_first_of(";]", from);
    return Replace(signature.substr(from, to - from), "::", ".");
}

// Made on first use from any thread, and kept until the app ends. A constructor that throws leaves none made, so the
// next read tries again.
template <class T>
class SingletonClass {
public:
    static T& instance() {
        static std::recursive_mutex lock;  // Only guards the making.
        static AppStatic<std::unique_ptr<T>> stored;
        const std::lock_guard guard{lock};
        if (!*stored) *stored = std::make_unique<T>();
        return **stored;
    }
};

// A component on its own object, kept across scene loads and found or made on first use. A second one of the same
// class destroys its object as it is created; the first stays the instance. Main thread only.
template <class T>
class SingletonComponentClass : public Component {
public:
    static Ref<T> instance() {
        Ref<T>& stored = Stored();
        if (!stored) {
            if (const Ref<T> found = Scene::Find<T>()) stored = found;
        }
        if (!stored) {
            const Ref<SceneObject> host = SceneObject::Create(HostName());
            const Ref<T> made = host->Add<T>();
            if (!stored) stored = made;
        }
        return stored;
    }

    // Destroys the instance's object; the next read makes a new one.
    static void Release() {
        if (Ref<T>& stored = Stored()) {
            Destroy(stored->object);
            stored = nullptr;
        }
    }

    // The class's full name, as its host object is called: "Zuv.API.APIDispatcher".
    static std::string HostName() { return FullTypeName<T>(); }

protected:
    void OnCreate() override {
        Ref<T>& stored = Stored();
        if (!stored) stored = static_cast<T*>(this);
        if (stored.Get() == this) {
            object->KeepAcrossScenes();
        } else {
            Destroy(object);
        }
        onAwake();
    }
    virtual void onAwake() {}
    // The instance is forgotten, not destroyed: a read after quit makes a new one.
    void OnQuit() override { Stored() = nullptr; }

private:
    static Ref<T>& Stored() {
        static Ref<T> stored;  // Empty again once its object is gone, as with the end of the app.
        return stored;
    }
};

}  // namespace Zuv

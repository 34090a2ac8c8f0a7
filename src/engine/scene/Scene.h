#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

// A scene being read in the background.
struct SceneLoad {
    float progress = 0;           // Stops at 0.9 until activation is allowed.
    bool allowActivation = true;  // Clear it to hold the scene back.
    bool isDone = false;
    bool failed = false;  // The file is missing or broken, which has been logged. It will never be done.
};

namespace Detail {
std::vector<Component*> FindComponents(const ComponentType& type, size_t limit);
}

// One scene runs at a time, read from "Scenes/<name>".
namespace Scene {

bool Exists(std::string_view name);
const std::string& Name();  // Empty before the first load.
std::vector<Ref<SceneObject>> Roots();

// Replaces the scene at the start of the next frame. Asking again before then, or while the same scene loads in the
// background, loads it once. A broken file is logged and leaves the old scene running.
void Load(std::string_view name);
std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name);
// After the new scene's created callbacks and before its first-frame callbacks.
Event<std::string>& OnLoaded();

// These search active objects, in order of creation, also while a scene is being created.
Ref<SceneObject> Find(std::string_view path);  // "Canvas/Show": the first name may lie at any depth.
Ref<SceneObject> FindWithTag(std::string_view tag);
std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag);

template <class T>
Ref<T> Find() {
    const auto found = Detail::FindComponents(Detail::TypeOf<T>(), 1);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<Ref<T>> FindAll() {
    std::vector<Ref<T>> all;
    for (Component* found : Detail::FindComponents(Detail::TypeOf<T>(), SIZE_MAX))
        all.emplace_back(static_cast<T*>(found));
    return all;
}

// The body of a singleton's Instance(): the cached component while it lives, else the one in the scene, else empty.
template <class T>
Ref<T> FindCached() {
    static Ref<T> cached;
    if (!cached) cached = Find<T>();
    return cached;
}

// The same, but makes one when there is none, on a new object that survives scene loads.
template <class T>
Ref<T> FindOrCreate(std::string_view hostName) {
    if (const Ref<T> found = FindCached<T>()) return found;
    const Ref<SceneObject> host = SceneObject::Create(std::string{hostName});
    host->KeepAcrossScenes();
    return host->Add<T>();
}

}  // namespace Scene

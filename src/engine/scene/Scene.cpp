/*
 * Keeps the current scene's name and at most one pending load, and searches the live objects. Load
 * and LoadInBackground only fill the pending slot; RunPendingSceneLoad, which Engine::Step calls
 * once a frame, does the switch. A background read hands its result back through Threads::Post and
 * touches the slot only there.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Memory.h"
#include "engine/core/Threads.h"
#include "engine/scene/loader/ObjectBuilder.h"
#include "engine/scene/runtime/Runtime.h"
#include "engine/storage/Resources.h"

using Detail::Runtime;

namespace {

// Where a background load stands while it waits to be activated; it reaches 1 only after the new
// scene has woken.
constexpr float ProgressWhenRead = 0.9f;

struct PendingLoad {
    std::string name;
    std::shared_ptr<SceneLoad> status;
    bool isBeingRead = false;
    XmlNode root;  // Set when it was read in the background.
};

AppStatic<std::string> currentName;
AppStatic<std::optional<PendingLoad>> pendingLoad;
AppStatic<Event<std::string>> loaded;

std::string PathOf(std::string_view sceneName) {
    return fmt::format("Scenes/{}", sceneName);
}

// Answers false when that scene has been asked for already.
bool Request(std::string_view name) {
    std::optional<PendingLoad>& pending = *pendingLoad;
    if (pending && pending->name == name) return false;
    // A request for another scene replaces the pending one, whose status then never becomes done.
    pending = PendingLoad{std::string{name}, std::make_shared<SceneLoad>()};
    return true;
}

void ReadInBackground(std::string path, std::shared_ptr<SceneLoad> status) {
    Threads::RunInBackground([path = std::move(path), status = std::move(status)] {
        XmlNode root;
        try {
            root = XmlNode::Load(path);
        } catch (const ContentError&) {
            // The main thread tries again when the scene is due, and reports it.
        }
        Threads::Post([root, status] {
            std::optional<PendingLoad>& pending = *pendingLoad;
            // Compares the status and not the name: after requests for A, B and A again, the first
            // read of A must not fill in the third request.
            if (!pending || pending->status != status) return;
            pending->root = root;
            pending->isBeingRead = false;
            status->progress = ProgressWhenRead;
        });
    });
}

template <class Predicate>
std::vector<Ref<SceneObject>> FindActive(size_t limit, Predicate matches) {
    std::vector<Ref<SceneObject>> found;
    for (const auto& object : Runtime::Get().graph.Objects()) {
        // Tested before the predicate, so with a limit of 1 it is not called again after its first
        // match. Scene::Find relies on this.
        if (found.size() == limit) break;
        if (object->ActiveInHierarchy() && matches(*object)) found.emplace_back(object.get());
    }
    return found;
}

}  // namespace

void Detail::RunPendingSceneLoad() {
    std::optional<PendingLoad>& pending = *pendingLoad;
    if (!pending || pending->isBeingRead || !pending->status->allowActivation) return;
    // The slot is emptied first, so that a callback below can request a scene, even this same one,
    // and have it stay pending for a later frame.
    const PendingLoad load = *std::exchange(pending, std::nullopt);

    // Built in full before the old scene goes, so that a broken file costs nothing.
    std::vector<Ref<SceneObject>> roots;
    load.status->failed = !Log::Guarded("loading a scene", [&] {
        // The root is empty after a plain Load or a failed background read; the file is then read
        // here, and an error in it is logged.
        roots = ObjectBuilder::BuildScene(load.root ? load.root : XmlNode::Load(PathOf(load.name)));
    });
    // The old scene and its name stay, and isDone remains false, so whoever waits must look at
    // failed too.
    if (load.status->failed) return;

    SceneGraph& graph = Runtime::Get().graph;
    graph.DestroyScene(false);
    Memory::ReturnFreePages();
    *currentName = load.name;
    Lifecycle::MarkSceneLoad();
    // The name is already the new one when the first callbacks run, but isDone is set only after
    // them, in time for the OnLoaded handlers.
    graph.Wake(roots);
    load.status->progress = 1;
    load.status->isDone = true;
    Log::Guarded("Scene::OnLoaded", [&] { Scene::OnLoaded()(load.name); });
}

std::vector<Component*> Detail::FindComponents(const ComponentType& type, size_t limit) {
    return Runtime::Get().components.Find(type, limit);
}

namespace Scene {

bool Exists(std::string_view name) {
    return Resources::Locate(PathOf(name), ".xml").has_value();
}

const std::string& Name() {
    return *currentName;
}

std::vector<Ref<SceneObject>> Roots() {
    return Runtime::Get().graph.Roots();
}

void Load(std::string_view name) {
    Request(name);
}

std::shared_ptr<SceneLoad> LoadInBackground(std::string_view name) {
    // If the scene is already pending, its existing status is returned and no second read starts,
    // even when it was requested by a plain Load.
    const bool isNew = Request(name);
    PendingLoad& pending = **pendingLoad;
    if (isNew) {
        pending.isBeingRead = true;
        ReadInBackground(PathOf(name), pending.status);
    }
    return pending.status;
}

Event<std::string>& OnLoaded() {
    return *loaded;
}

// For "A/B/C" each active object named "A" is tried as the start, at any depth, until one leads to
// an active object at "B/C".
Ref<SceneObject> Find(std::string_view path) {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? std::string_view{} : path.substr(slash + 1);

    Ref<SceneObject> found;
    const auto leadsThere = [&](const SceneObject& start) {
        if (start.name != first) return false;
        found = start.Find(rest);
        return found && found->ActiveInHierarchy();
    };
    // A failed try can leave an inactive object in found, so it counts only when FindActive
    // accepted a start.
    return FindActive(1, leadsThere).empty() ? nullptr : found;
}

Ref<SceneObject> FindWithTag(std::string_view tag) {
    const auto found = FindActive(1, [&](const SceneObject& object) { return object.tag == tag; });
    return found.empty() ? nullptr : found.front();
}

std::vector<Ref<SceneObject>> FindAllWithTag(std::string_view tag) {
    return FindActive(SIZE_MAX, [&](const SceneObject& object) { return object.tag == tag; });
}

}  // namespace Scene

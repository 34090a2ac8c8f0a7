/*
 * Keeps the tree of scene objects and carries activity changes and destruction through it. One
 * list owns the living objects, while roots, dormantRoots and each parent's children hold Refs
 * that say where an object hangs. Activity is worked out for whole subtrees before the runner is
 * told. Destruction marks objects as dying, has the runner finish their components, then unlinks
 * and buries them, and FinishFrame frees what was buried.
 */
#include "engine/scene/runtime/SceneGraph.h"

#include "engine/scene/runtime/ComponentRunner.h"

namespace Detail {
namespace {

// A destroyed callback may make new objects, whose own may do so again.
constexpr int MaxClearingRounds = 8;

}  // namespace

// The answer follows from the parent the object has now, so Reparent must unlink before it changes
// the parent and insert after.
std::vector<Ref<SceneObject>>& SceneGraph::SiblingsOf(const SceneObject& object) {
    if (object.parent) return object.parent->children;
    return object.dormant ? dormantRoots : roots;
}

SceneObject& SceneGraph::Allocate(SceneObject* parent, bool dormant) {
    SceneObject& object = *objects.emplace_back(new SceneObject);
    object.placeInGraph = std::prev(objects.end());
    object.parent = parent;
    object.dormant = dormant;
    object.activeInHierarchy = !dormant && (!parent || parent->activeInHierarchy);
    SiblingsOf(object).emplace_back(&object);
    if (parent) parent->NoteContentChange();
    return object;
}

SceneObject& SceneGraph::Create(std::string name, SceneObject* parent) {
    SceneObject& object = Allocate(parent, false);
    object.name = std::move(name);
    if (parent) object.layer = parent->layer;
    object.RefreshRect();
    return object;
}

SceneObject& SceneGraph::CreateDormant() {
    return Allocate(nullptr, true);
}

SceneObject& SceneGraph::CloneDormant(const SceneObject& source) {
    SceneObject& copy = CreateDormant();
    CloneMap clones;
    ClonedComponents cloned;
    CopyTree(source, copy, clones, cloned);
    copy.RefreshRect();

    // Fields are copied once the whole tree exists, so that clones also has the pairs for what a
    // field refers to later in the tree. Original and clone have the same type, so equal indexes
    // mean the same field.
    std::vector<FieldSlot> from, to;
    for (const auto& [original, clone] : cloned) {
        original->Type().ListFields(*original, from);
        clone->Type().ListFields(*clone, to);
    }
    for (size_t i = 0; i < to.size(); ++i) to[i].codec->copy(to[i].address, from[i].address, clones);
    return copy;
}

void SceneGraph::CopyTree(const SceneObject& source, SceneObject& copy, CloneMap& clones, ClonedComponents& cloned) {
    clones.Add(source, copy);
    copy.name = source.name;
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.activeSelf = source.activeSelf;
    copy.local = source.local;
    copy.rect = source.rect;
    for (const auto& [type, original] : source.components) {
        Component& clone = Attach(copy, *type);
        clone.SetEnabled(original->Enabled());
        clones.Add(*original, clone);
        cloned.emplace_back(original.get(), &clone);
    }
    // Children need no dormant mark of their own: they are inactive through the parent, and waking
    // the top is enough.
    for (const Ref<SceneObject> child : source.children) CopyTree(*child, Allocate(&copy, false), clones, cloned);
}

std::vector<Ref<SceneObject>> SceneGraph::Unpack(SceneObject& holder) {
    // Taken out first, or Bury would bury them along with the holder.
    std::vector<Ref<SceneObject>> tops = std::exchange(holder.children, {});
    Unlink(holder);
    Bury(holder);
    for (const Ref<SceneObject> top : tops) {
        top->parent = nullptr;
        top->dormant = true;
        dormantRoots.push_back(top);
    }
    return tops;
}

void SceneGraph::Wake(std::span<const Ref<SceneObject>> tops) {
    for (const Ref<SceneObject> top : tops) {
        top->dormant = false;
        if (!top->parent) roots.push_back(top);
    }
    std::erase_if(dormantRoots, [](Ref<SceneObject> root) { return !root->dormant; });
    RefreshActivity(tops);
}

Component& SceneGraph::Attach(SceneObject& object, const ComponentType& type) {
    std::unique_ptr<Component> created = type.Create();
    Component& component = *created;
    component.object = &object;
    object.components.push_back({&type, std::move(created)});
    // Kept at the same index as in components, which Remove relies on.
    object.componentRefs.emplace_back(&component);
    object.NoteContentChange();
    runner.Register(component);
    return component;
}

void SceneGraph::Reparent(SceneObject& object, SceneObject* parent) {
    Unlink(object);
    object.parent = parent;
    SiblingsOf(object).emplace_back(&object);
    object.NoteContentChange();
    object.MarkWorldStale();
    object.RefreshRect();
}

void SceneGraph::Unlink(SceneObject& object) {
    // From the back, where the short-lived objects are.
    auto& siblings = SiblingsOf(object);
    // The base of a reverse iterator is one past its element: for B in A, B, C it points at C, and
    // prev goes back to B. The object must be in the list.
    siblings.erase(std::prev(std::find(siblings.rbegin(), siblings.rend(), Ref{&object}).base()));
    if (object.parent) object.parent->NoteContentChange();
}

void SceneGraph::RefreshActivity(SceneObject& object) {
    RefreshActivity(std::array{Ref{&object}});
}

void SceneGraph::RefreshActivity(std::span<const Ref<SceneObject>> tops) {
    // Callbacks made by Refresh may lead here again. A nested call adds its entries above last and
    // cuts the stack back to there, so this slice stays whole. Indexes are used because the vector
    // may move as it grows.
    const size_t first = changed.size();
    for (const Ref<SceneObject> top : tops) SpreadActivity(*top);
    const size_t last = changed.size();

    for (size_t i = first; i < last; ++i) {
        const SceneObject* object = changed[i]->object.Get();
        if (object && !object->activeInHierarchy) runner.StopRoutines(*changed[i]);
    }
    for (size_t i = first; i < last; ++i) runner.Refresh(*changed[i]);
    changed.resize(first);
}

void SceneGraph::SpreadActivity(SceneObject& object) {
    const bool active =
        object.activeSelf && !object.dormant && !object.dying && (!object.parent || object.parent->activeInHierarchy);
    // Set before the children are visited, since their state depends on it. An unchanged flag ends
    // the walk: switching on an object below an inactive parent gives false as before, so nothing
    // below it changes either.
    if (std::exchange(object.activeInHierarchy, active) == active) return;
    for (const auto& owned : object.components) changed.push_back(owned.component.get());
    for (const Ref<SceneObject> child : object.children) SpreadActivity(*child);
}

void SceneGraph::DestroyNow(std::span<const Ref<SceneObject>> tops) {
    std::vector<Ref<SceneObject>> dying;
    for (const Ref<SceneObject> top : tops) {
        // Skips empty Refs, duplicates and objects already being destroyed further up the stack.
        // The mark also makes SpreadActivity count the object as inactive.
        if (top && !std::exchange(top->dying, true)) dying.push_back(top);
    }
    RefreshActivity(dying);

    // A callback may move a live object below a dying one, so go on until none is made.
    for (bool again = true; again;) {
        again = false;
        for (const Ref<SceneObject> top : dying) again |= top && FinishComponents(*top);
    }
    for (auto top = dying.rbegin(); top != dying.rend(); ++top) {
        SceneObject* object = top->Get();
        // One that lay below another top may have been buried with it.
        if (!object) continue;
        Unlink(*object);
        Bury(*object);
    }
}

bool SceneGraph::FinishComponents(SceneObject& top) {
    bool madeCallback = false;
    for (Component* component : top.FindComponentsBelow(Component::StaticType(), true)) {
        // An earlier callback may have moved it to safety.
        if (component->object && component->object->IsInside(&top)) madeCallback |= runner.Finish(*component);
    }
    return madeCallback;
}

// Leaves the parent's list alone, so the top must be unlinked first. Splicing moves the list node,
// so the object keeps its address until FinishFrame frees it.
void SceneGraph::Bury(SceneObject& object) {
    for (const Ref<SceneObject> child : std::exchange(object.children, {})) Bury(*child);
    for (const auto& owned : object.components) ComponentRunner::Release(*owned.component);
    object.parent = nullptr;
    object.ReleaseRefs();
    buriedObjects.splice(buriedObjects.end(), objects, object.placeInGraph);
}

void SceneGraph::Remove(Component& component) {
    // The callback may destroy the object or change its list of components, so both are looked up
    // afterwards.
    runner.Finish(component);
    SceneObject* object = component.object.Get();
    if (!object) return;

    const int index = IndexOf(object->componentRefs, Ref{&component});
    buriedComponents.push_back(std::move(object->components.at(index).component));
    object->components.erase(object->components.begin() + index);
    object->componentRefs.erase(object->componentRefs.begin() + index);
    object->NoteContentChange();
    ComponentRunner::Release(component);
}

void SceneGraph::DestroyScene(bool includeKept) {
    for (int round = 0; round < MaxClearingRounds; ++round) {
        std::vector<Ref<SceneObject>> leaving = roots;
        if (!includeKept) std::erase_if(leaving, [](Ref<SceneObject> root) { return root->keptAcrossScenes; });
        if (leaving.empty()) return;
        DestroyNow(leaving);
    }
    // Reached when eight rounds in a row each found something to destroy.
    Log::Error("Destroyed callbacks keep making new objects");
}

void SceneGraph::DestroyTemplates() {
    // DestroyNow copies the Refs before it unlinks anything, so it can be given the very list it
    // will shrink.
    DestroyNow(dormantRoots);
}

void SceneGraph::FinishFrame() {
    // Callbacks may doom more, which lands in the emptied lists and is taken in the next turn.
    // Memory is freed after the last of them.
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        for (const Ref<Component> component : std::exchange(doomedComponents, {})) {
            if (component) Remove(*component);
        }
        DestroyNow(std::exchange(doomedObjects, {}));
    }
    buriedComponents.clear();
    // One by one, since a component's destructor may destroy further objects.
    while (!buriedObjects.empty()) {
        const std::unique_ptr<SceneObject> object = std::move(buriedObjects.front());
        buriedObjects.pop_front();
    }
}

}  // namespace Detail

/*
 * Carries out the operations on the scene tree: creating, switching, moving, ordering, searching
 * and destroying objects, and finding their components. Creation, re-parenting, activity and
 * destruction are handed to the graph held by Runtime, while searches walk the children depth
 * first and in order. A change of content is counted from the object it concerns up to the root,
 * so that a cached walk from any ancestor notices it.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/runtime/Runtime.h"

using Detail::Runtime;

namespace {

// Lists an object's own components before those of its children. The starting object counts even
// when it is inactive, but an inactive child hides its whole subtree unless includeInactive is
// set.
void CollectComponents(const SceneObject& object, const ComponentType& type, bool includeInactive,
                       std::vector<Component*>& found) {
    for (const Ref<Component> component : object.Components()) {
        if (component->Type().Is(type)) found.push_back(component.Get());
    }
    for (const Ref<SceneObject> child : object.Children()) {
        if (includeInactive || child->ActiveSelf()) CollectComponents(*child, type, includeInactive, found);
    }
}

}  // namespace

// Both are defined here because the header only declares Component, and a unique_ptr needs the
// complete type to delete it.
SceneObject::SceneObject() = default;
SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent) {
    return &Runtime::Get().graph.Create(std::move(name), parent.Get());
}

std::string SceneObject::Path() const {
    return parent ? parent->Path() + '/' + name : name;
}

void SceneObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active) return;
    // Counted before the callbacks run, so that one which compares versions already sees the
    // change.
    NoteContentChange();
    Runtime::Get().graph.RefreshActivity(*this);
}

void SceneObject::NoteContentChange() {
    // The counter may wrap around, so compare versions for equality and not for order.
    for (SceneObject* at = this; at; at = at->parent) ++at->contentVersion;
}

Ref<SceneObject> SceneObject::Root() const {
    return parent ? parent->Root() : const_cast<SceneObject*>(this);
}

void SceneObject::SetParent(Ref<SceneObject> newParent, bool keepWorldPose) {
    if (newParent.Get() == parent) return;
    // IsInside is true for the object itself, so this also refuses making it its own parent. A
    // cycle would leave the recursive walks without an end.
    if (newParent && newParent->IsInside(this)) {
        throw std::invalid_argument{fmt::format("cannot put {} below itself", Path())};
    }

    // A copy, since the cached world pose will be computed against the new parent after the move.
    const Pose before = World();
    // Read from the old root while the link still exists, so that a branch taken out of a kept
    // tree is kept as well.
    keptAcrossScenes = Root()->keptAcrossScenes;
    Detail::SceneGraph& graph = Runtime::Get().graph;
    graph.Reparent(*this, newParent.Get());
    if (keepWorldPose) SetWorldPose(before);
    // Comes last, so that callbacks find the object in its new place and, if asked for, with its
    // world pose restored.
    graph.RefreshActivity(*this);
}

void SceneObject::AttachTo(Ref<SceneObject> newParent) {
    SetParent(newParent, false);
    // For a widget this puts its pivot on the parent's pivot, which need not be where its anchors
    // lie.
    SetLocalPosition(Vec3{0});
    SetLocalRotation({});
    SetLocalScale(1);
}

Ref<SceneObject> SceneObject::ChildAt(int index) const {
    if (!HasIndex(children, index)) throw std::out_of_range{fmt::format("{} has no child {}", Path(), index)};
    return children[index];
}

bool SceneObject::IsInside(Ref<SceneObject> ancestor) const {
    return ancestor.Get() == this || (parent && parent->IsInside(ancestor));
}

int SceneObject::SiblingIndex() const {
    return IndexOf(Runtime::Get().graph.SiblingsOf(*this), Ref{const_cast<SceneObject*>(this)});
}

void SceneObject::SetSiblingIndex(int index) {
    auto& siblings = Runtime::Get().graph.SiblingsOf(*this);
    // Removed first, so that the index means the final position. Of four siblings three remain,
    // and an index of 9 is clamped to 3, the end of the list.
    std::erase(siblings, Ref{this});
    siblings.emplace(siblings.begin() + Clamp(index, 0, Count(siblings)), this);
    // Only the parent and those above it see another order; what lies below this object is
    // unchanged.
    if (parent) parent->NoteContentChange();
}

void SceneObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void SceneObject::SetLayerRecursively(int newLayer) {
    layer = newLayer;
    for (const Ref<SceneObject> child : children) child->SetLayerRecursively(newLayer);
}

Ref<SceneObject> SceneObject::Find(std::string_view path) const {
    // Ends the recursion once the path is used up, so "Show/" finds the same object as "Show".
    if (path.empty()) return const_cast<SceneObject*>(this);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? std::string_view{} : path.substr(slash + 1);

    if (first == ".") return Find(rest);
    if (first == "..") return parent ? parent->Find(rest) : nullptr;
    for (const Ref<SceneObject> child : children) {
        if (child->name != first) continue;
        // Siblings may share a name. For "Show/Text", a first Show without a Text is passed over
        // and the next Show is tried.
        if (const Ref<SceneObject> found = child->Find(rest)) return found;
    }
    return nullptr;
}

Ref<SceneObject> SceneObject::Child(std::string_view path) const {
    if (const Ref<SceneObject> found = Find(path)) return found;
    throw std::out_of_range{fmt::format("{} has no child \"{}\"", Path(), path)};
}

// Goes to the bottom of one child before looking at the next, so a match deep below the first
// child comes before the second child itself.
Ref<SceneObject> SceneObject::FindDeep(std::string_view childName) const {
    for (const Ref<SceneObject> child : children) {
        if (child->name == childName) return child;
        if (const Ref<SceneObject> found = child->FindDeep(childName)) return found;
    }
    return nullptr;
}

Component* SceneObject::AddComponent(const ComponentType& type) {
    Runtime& runtime = Runtime::Get();
    Component& component = runtime.graph.Attach(*this, type);
    runtime.components.Refresh(component);
    return &component;
}

Component* SceneObject::FindComponent(const ComponentType& type) const {
    for (const OwnedComponent& owned : components) {
        // The first match in list order wins, so a subclass that was placed earlier is found
        // before an exact match further on.
        if (owned.type->Is(type)) return owned.component.get();
    }
    return nullptr;
}

Component* SceneObject::RequireComponent(const ComponentType& type) const {
    if (Component* found = FindComponent(type)) return found;
    throw std::out_of_range{fmt::format("{} has no {}", Path(), type.Name())};
}

std::vector<Component*> SceneObject::FindComponentsBelow(const ComponentType& type, bool includeInactive) const {
    std::vector<Component*> found;
    CollectComponents(*this, type, includeInactive, found);
    return found;
}

void Destroy(Ref<SceneObject> object) {
    if (object) Runtime::Get().graph.DestroyLater(object);
}

void DestroyNow(Ref<SceneObject> object) {
    if (object) Runtime::Get().graph.DestroyNow(std::array{object});
}

void DestroyAfter(Ref<SceneObject> object, float seconds) {
    // A delay of zero or less means the end of this frame and needs no timer.
    if (seconds <= 0) return Destroy(object);
    if (object) Runtime::Get().routines.DestroyAfter(object, seconds);
}

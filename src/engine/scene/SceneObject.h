#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Component;
class ComponentType;

// Bit n stands for layer n.
using LayerMask = uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};
constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << (layer & 31);
}

// A node of the scene: a name, a pose, children and components. A widget's rectangle lives here too, so one
// Ref<SceneObject> serves as object, transform and rectangle.
class SceneObject final : public Object {
public:
    // An empty, active object in the running scene.
    static Ref<SceneObject> Create(std::string name = {}, Ref<SceneObject> parent = {});

    std::string name;
    std::string tag;
    int layer = 0;

    std::string Path() const;  // "Canvas/Show/Btn_Play"

    // Activity. Changing it runs the components' created, enabled and disabled callbacks inside the call.
    void SetActive(bool active);
    bool ActiveSelf() const;
    bool ActiveInHierarchy() const;

    // Keeps this root object when another scene is loaded.
    void KeepAcrossScenes();

    // Hierarchy.
    Ref<SceneObject> Parent() const;
    Ref<SceneObject> Root() const;
    // By default the world pose is kept; otherwise the local one.
    void SetParent(Ref<SceneObject> parent, bool keepWorldPose = true);
    // Re-parents with local position zero, no rotation and unit scale.
    void AttachTo(Ref<SceneObject> parent);
    // Copy the list first if the loop adds, removes or reorders children.
    const std::vector<Ref<SceneObject>>& Children() const;
    int ChildCount() const;
    Ref<SceneObject> ChildAt(int index) const;
    bool IsInside(Ref<SceneObject> ancestor) const;  // True for itself.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetLayerRecursively(int newLayer);

    // By a path such as "Show/Text", inactive children included. Find answers empty; Child throws, naming the path.
    Ref<SceneObject> Find(std::string_view path) const;
    Ref<SceneObject> Child(std::string_view path) const;
    template <class T>
    Ref<T> Child(std::string_view path) const {
        return Child(path)->Require<T>();
    }
    // The first of that name at any depth.
    Ref<SceneObject> FindDeep(std::string_view childName) const;

    // Components. A search also finds subclasses. Get answers empty; Require throws.
    template <class T>
    Ref<T> Add() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(FindComponent(T::StaticType()));
    }
    template <class T>
    Ref<T> Require() const {
        return static_cast<T*>(RequireComponent(T::StaticType()));
    }
    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> existing = Get<T>();
        return existing ? existing : Add<T>();
    }
    // These include the object itself.
    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> own = Get<T>();
        return own || !Parent() ? own : Parent()->GetInParents<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> found;
        for (Component* component : FindComponentsBelow(T::StaticType(), includeInactive)) {
            found.emplace_back(static_cast<T*>(component));
        }
        return found;
    }
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const {
        const auto found = GetAllInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    const std::vector<Ref<Component>>& Components() const;

    // Pose relative to the parent.
    Vec3 LocalPosition() const;
    Quat LocalRotation() const;
    Vec3 LocalScale() const;
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3{scale}); }

    // Pose in the world.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 WorldScale() const;
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 point);
    void RotateLocal(Vec3 eulerDegrees);
    void RotateWorld(Vec3 axis, float degrees);
    const Mat4& LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;  // An axis of scale 0 gives 0.
    // Changes whenever the world pose may have, so that a cache can tell when it is stale.
    uint32_t PoseVersion() const;

    // The rectangle of a widget; y is up. Anchors are fractions of the parent's rectangle and the pivot a fraction of
    // its own, all 0.5 by default. The anchored position is the pivot's offset from the anchors, and the size delta is
    // what the size exceeds their span by. Local and anchored position are two views of one value.
    Vec2 AnchorMin() const;
    Vec2 AnchorMax() const;
    Vec2 Pivot() const;
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const;
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const;
    void SetSize(Vec2 size);  // Keeps the anchors.
    Rect LocalRect() const;   // Around the pivot.

private:
    Component* AddComponent(const ComponentType& type);
    Component* FindComponent(const ComponentType& type) const;
    Component* RequireComponent(const ComponentType& type) const;
    std::vector<Component*> FindComponentsBelow(const ComponentType& type, bool includeInactive) const;
};

// At the end of the frame, or at once. Both accept an empty Ref.
void Destroy(Ref<SceneObject> object);
void DestroyNow(Ref<SceneObject> object);
void DestroyAfter(Ref<SceneObject> object, float seconds);

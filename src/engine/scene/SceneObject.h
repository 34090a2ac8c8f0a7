#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class Component;
class ComponentType;

namespace Detail {

class SceneGraph;

template <class T>
const ComponentType& TypeOf() {
    static_assert(std::same_as<typename T::ComponentClass, T>, "this class lacks its COMPONENT line");
    return T::StaticType();
}

}  // namespace Detail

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
    // An empty, active object in the running scene, on its parent's layer.
    static Ref<SceneObject> Create(std::string name = {}, Ref<SceneObject> parent = {});
    ~SceneObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    std::string Path() const;  // "Canvas/Show/Btn_Play"

    // Activity. Changing it runs the components' created, enabled and disabled callbacks inside the call.
    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }

    // Keeps this root object when another scene is loaded.
    void KeepAcrossScenes() { keptAcrossScenes = true; }

    // Hierarchy.
    Ref<SceneObject> Parent() const { return parent; }
    Ref<SceneObject> Root() const;
    // By default the world pose is kept; otherwise the local one, which for a widget is its anchored position.
    void SetParent(Ref<SceneObject> newParent, bool keepWorldPose = true);
    // Re-parents with local position zero, no rotation and unit scale.
    void AttachTo(Ref<SceneObject> newParent);
    // Copy the list first if the loop adds, removes or reorders children.
    const std::vector<Ref<SceneObject>>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<SceneObject> ChildAt(int index) const;
    bool IsInside(Ref<SceneObject> ancestor) const;  // True for itself.
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetLayerRecursively(int newLayer);
    // Changes whenever an object at or below this one is added, removed, moved or reordered, or switched on or off, or
    // gains, loses, enables or disables a component, so that what is found by a walk below it can be kept until then.
    uint32_t ContentVersion() const { return contentVersion; }
    void NoteContentChange();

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
        return static_cast<T*>(AddComponent(Detail::TypeOf<T>()));
    }
    template <class T>
    Ref<T> Get() const {
        return static_cast<T*>(FindComponent(Detail::TypeOf<T>()));
    }
    template <class T>
    Ref<T> Require() const {
        return static_cast<T*>(RequireComponent(Detail::TypeOf<T>()));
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
        for (Component* component : FindComponentsBelow(Detail::TypeOf<T>(), includeInactive)) {
            found.emplace_back(static_cast<T*>(component));
        }
        return found;
    }
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const {
        const auto found = GetAllInChildren<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    const std::vector<Ref<Component>>& Components() const { return componentRefs; }
    // Each component with its type, in order, as a walk over a whole scene wants them: without a Ref to resolve or a
    // virtual call for each.
    template <class Visit>
    void VisitComponents(Visit&& visit) const {
        for (const OwnedComponent& owned : components) visit(*owned.type, *owned.component);
    }

    // Pose relative to the parent.
    Vec3 LocalPosition() const { return local.position; }
    Quat LocalRotation() const { return local.rotation; }
    Vec3 LocalScale() const { return local.scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalScale(float scale) { SetLocalScale(Vec3{scale}); }

    // Pose in the world.
    Vec3 Position() const { return World().position; }
    Quat Rotation() const { return World().rotation; }
    Vec3 WorldScale() const { return World().scale; }
    Vec3 Forward() const { return Rotation() * Axis::Forward; }
    Vec3 Right() const { return Rotation() * Axis::Right; }
    Vec3 Up() const { return Rotation() * Axis::Up; }
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void LookAt(Vec3 point);
    void RotateLocal(Vec3 eulerDegrees);
    void RotateWorld(Vec3 axis, float degrees);
    const Mat4& LocalToWorld() const { return World().matrix; }
    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;  // An axis of scale 0 gives 0.
    // Changes whenever the world pose may have, so that a cache can tell when it is stale.
    uint32_t PoseVersion() const { return World().version; }
    // For a cache that cannot poll: raised when the world pose changes for the first time since it was last read. It
    // comes in the middle of the change, so a listener may only take note.
    Event<> OnPoseStale;

    // The rectangle of a widget; y is up. Anchors are fractions of the parent's rectangle and the pivot a fraction of
    // its own, all 0.5 by default. The anchored position is the pivot's offset from the anchors, and the size delta is
    // what the size exceeds their span by. Local and anchored position are two views of one value.
    Vec2 AnchorMin() const { return rect.anchorMin; }
    Vec2 AnchorMax() const { return rect.anchorMax; }
    Vec2 Pivot() const { return rect.pivot; }
    Vec2 AnchoredPosition() const { return rect.anchoredPosition; }
    Vec2 SizeDelta() const { return rect.sizeDelta; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return rect.size; }
    void SetSize(Vec2 size);  // Keeps the anchors.
    Rect LocalRect() const;   // Around the pivot.

    // Add and Get for a type that is known only at run time.
    Component* AddComponent(const ComponentType& type);
    Component* FindComponent(const ComponentType& type) const;

private:
    friend class Detail::SceneGraph;

    struct Pose {
        Vec3 position{0};
        Quat rotation;
        Vec3 scale{1};
    };

    struct WorldPose : Pose {
        Mat4 matrix{1};
        uint32_t version = 0;
    };

    struct Rectangle {
        Vec2 anchorMin{0.5f}, anchorMax{0.5f}, pivot{0.5f};
        Vec2 anchoredPosition{0}, sizeDelta{0};
        // These follow from the above and the parent's rectangle.
        Vec2 size{0};
        Vec2 anchorPoint{0};  // Where an anchored position of zero lies in the parent.
    };

    struct OwnedComponent {
        const ComponentType* type;
        std::unique_ptr<Component> component;
    };

    SceneObject();

    const WorldPose& World() const {
        if (worldIsStale) RefreshWorld();
        return world;
    }
    void RefreshWorld() const;
    void MarkWorldStale();
    void MoveTo(Vec3 position);
    void SetWorldPose(const Pose& pose);
    void RefreshRect(bool pivotMoved = false);

    Component* RequireComponent(const ComponentType& type) const;
    std::vector<Component*> FindComponentsBelow(const ComponentType& type, bool includeInactive) const;

    SceneObject* parent = nullptr;
    std::vector<Ref<SceneObject>> children;
    std::vector<OwnedComponent> components;
    std::vector<Ref<Component>> componentRefs;
    std::list<std::unique_ptr<SceneObject>>::iterator placeInGraph;

    bool activeSelf = true;
    uint32_t contentVersion = 0;
    bool activeInHierarchy = false;
    bool dormant = false;  // The top of a template, or of a tree that is still being built.
    bool dying = false;
    bool keptAcrossScenes = false;
    mutable bool worldIsStale = true;  // Then so is that of everything below.

    Pose local;
    mutable WorldPose world;
    Rectangle rect;
};

// At the end of the frame, or at once. Both accept an empty Ref.
void Destroy(Ref<SceneObject> object);
void DestroyNow(Ref<SceneObject> object);
void DestroyAfter(Ref<SceneObject> object, float seconds);

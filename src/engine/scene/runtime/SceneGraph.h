#pragma once

#include <list>
#include <memory>
#include <span>
#include <vector>

#include "engine/scene/Component.h"

namespace Detail {

// Owns every object, and changes which of them exist and are active.
//
// A destroyed object or component is absent at once, but its memory lasts to the end of the frame: code that destroys
// itself can return safely, and the engine can hold plain pointers across a callback.
class SceneGraph {
public:
    using ObjectList = std::list<std::unique_ptr<SceneObject>>;

    explicit SceneGraph(ComponentRunner& runner) : runner(runner) {}

    const ObjectList& Objects() const { return objects; }  // In order of creation, templates included.
    std::vector<Ref<SceneObject>>& Roots() { return roots; }
    std::vector<Ref<SceneObject>>& SiblingsOf(const SceneObject& object);

    SceneObject& Create(std::string name, SceneObject* parent);
    // A dormant object is in no scene, and nothing at or below it gets a callback until it is woken.
    SceneObject& CreateDormant();
    SceneObject& CloneDormant(const SceneObject& source);
    // Turns the children of a dormant object into dormant objects of their own, and destroys it.
    std::vector<Ref<SceneObject>> Unpack(SceneObject& holder);
    // All are active, and can be found, before the first callback is made.
    void Wake(std::span<const Ref<SceneObject>> tops);

    Component& Attach(SceneObject& object, const ComponentType& type);  // Makes no callback.
    void Reparent(SceneObject& object, SceneObject* parent);            // Nor does this.
    void RefreshActivity(SceneObject& object);

    void DestroyLater(Ref<SceneObject> object) { doomedObjects.push_back(object); }
    void DestroyLater(Ref<Component> component) { doomedComponents.push_back(component); }
    // Their Refs to each other hold until the last destroyed callback has been made.
    void DestroyNow(std::span<const Ref<SceneObject>> tops);
    void DestroyScene(bool includeKept);
    void DestroyTemplates();
    // Only where no callback is on the stack.
    void FinishFrame();

private:
    using ClonedComponents = std::vector<std::pair<Component*, Component*>>;

    SceneObject& Allocate(SceneObject* parent, bool dormant);
    void CopyTree(const SceneObject& source, SceneObject& copy, CloneMap& clones, ClonedComponents& cloned);
    void RefreshActivity(std::span<const Ref<SceneObject>> tops);
    void SpreadActivity(SceneObject& object);
    bool FinishComponents(SceneObject& top);
    void Unlink(SceneObject& object);
    void Bury(SceneObject& object);
    void Remove(Component& component);

    ComponentRunner& runner;
    ObjectList objects;
    std::vector<Ref<SceneObject>> roots;
    std::vector<Ref<SceneObject>> dormantRoots;
    std::vector<Component*> changed;  // A stack shared by nested activity changes, so that they need not allocate.

    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    ObjectList buriedObjects;
    std::vector<std::unique_ptr<Component>> buriedComponents;
};

}  // namespace Detail

#pragma once

#include "engine/core/AppStatic.h"
#include "engine/core/Containers.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"

namespace Detail {

class ComponentRunner;

// The engine's own record of a component, kept in one member so that it takes no names from subclasses.
struct ComponentState {
    enum class Stage : uint8_t { New, Creating, Created, Destroyed };

    Stage stage = Stage::New;
    bool enabled = true;
    bool running = false;  // Between OnEnable and OnDisable.
    bool hadFirstFrame = false;
    int routineCount = 0;
    std::array<int, StepKindCount> stepIndex{-1, -1, -1};  // Its place in each step list.
};

}  // namespace Detail

// A behaviour on a scene object.
//
//     class Lamp : public Component {                     // Lamp.h
//     public:
//         float brightness = 1;
//         Ref<SceneObject> bulb;
//         void Btn_Toggle();
//         COMPONENT(Lamp, Component, brightness, bulb)    // The fields that content sets and a clone copies.
//
//     protected:
//         void OnStep() override;
//     };
//
//     DEFINE_COMPONENT(Lamp, Btn_Toggle)                  // Lamp.cpp: the handlers that content may bind.
//
// An exception that leaves a callback or a routine is logged with the object's path, and the frame goes on.
class Component : public Object {
public:
    using ComponentClass = Component;
    static const ComponentType& StaticType();
    virtual const ComponentType& Type() const;

    // The object it sits on. Not yet set in a constructor: use OnCreate.
    Ref<SceneObject> object;

    template <class T>
    Ref<T> Get() const {
        return object->Get<T>();
    }
    template <class T>
    Ref<T> Require() const {
        return object->Require<T>();
    }
    Ref<SceneObject> Child(std::string_view path) const { return object->Child(path); }
    template <class T>
    Ref<T> Child(std::string_view path) const {
        return object->Child<T>(path);
    }

    // A disabled component gets no first-frame or step callbacks. Its routines go on.
    bool Enabled() const { return componentState.enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Runs the routine up to its first wait. Routines resume in the order they were started, and end when the object
    // is deactivated or destroyed; on an inactive object none starts. One name may run several times.
    void StartRoutine(Routine routine);
    void StartRoutine(std::string_view name, Routine routine);
    // Ends all of that name. One that stops itself runs on to its next wait.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Calls the action after some game time, even if the object is inactive by then; not once it is destroyed.
    void CallAfter(float seconds, std::function<void()> action, std::string_view name = {});
    void CancelCalls(std::string_view name = {});  // All of them without a name.

protected:
    // Builds children from a description, while the scene or prefab that holds the component is read: after the fields
    // are set and before any created callback. Put all that is made below `object`; references in the file may point
    // at it. A clone copies the result and is not expanded again. An exception makes the file a broken one.
    virtual void OnExpand() {}
    // Once, inside the call that makes the component or first activates its object. In a scene or a clone, every
    // object, field and reference exists by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    // Once, before the first step.
    virtual void OnFirstFrame() {}
    // In a frame: fixed steps, steps, routines, late steps. Only a type that overrides one is called for it.
    virtual void OnFixedStep() {}
    virtual void OnStep() {}
    virtual void OnLateStep() {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnDisable() {}
    // Only after OnCreate. Also at quit, while preferences can still be saved.
    virtual void OnDestroy() {}

    // From the physics: this object's collider and the other's began or ceased to overlap, and one is a trigger.
    virtual void OnTriggerEnter(Ref<SceneObject> /*other*/) {}
    virtual void OnTriggerExit(Ref<SceneObject> /*other*/) {}

public:
    // Hide this in a type to have its first frame run before (below 0) or after (above 0) that of the others.
    static constexpr int FirstFrameOrder = 0;

private:
    friend struct Detail::ComponentAccess;
    friend class Detail::ComponentRunner;
    friend class RoutineScheduler;

    Detail::ComponentState componentState;
};

void DestroyComponent(Ref<Component> component);  // At the end of the frame.

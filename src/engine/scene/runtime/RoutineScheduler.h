#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

// Resumes routines and makes delayed calls, each in the order they were started. Game time is counted in frames, so a
// wait lasts as long late in a run as early.
class RoutineScheduler {
public:
    enum class Pass { FixedStep, Frame, EndOfFrame };

    void Start(Component& owner, std::string_view name, Routine routine);
    void Stop(Component& owner, std::optional<std::string_view> name);  // All of them without a name.
    bool IsRunning(const Component& owner, std::string_view name) const;

    void CallAfter(Component& owner, float seconds, std::function<void()> action, std::string_view name);
    void CancelCalls(const Component& owner, std::string_view name);
    void DestroyAfter(Ref<SceneObject> object, float seconds);

    void BeginFrame() { ++frame; }
    void RunDelayedCalls();
    void Resume(Pass pass);
    void DropDelayedCalls() { calls.clear(); }

private:
    struct Task {
        Component* owner = nullptr;  // Null once it has ended.
        std::string name;
        std::optional<Routine> routine;
        bool isExecuting = false;  // Its frames are on the stack and must outlive a stop.

        // What it waits for.
        Pass pass = Pass::Frame;
        double dueFrame = 0;
        std::optional<double> dueClock;
        const Until* until = nullptr;
    };

    struct DelayedCall {
        Ref<Object> owner;  // Empty once made or cancelled.
        double dueFrame = 0;
        std::function<void()> action;
        std::string name;
    };

    double FrameAfter(double seconds) const;
    void Continue(Task& task);
    void Advance(Task& task);
    void BeginWait(Task& task, const Routine::Wait& wait) const;
    void End(Task& task);

    std::vector<std::unique_ptr<Task>> tasks;
    bool hasEndedTasks = false;
    std::vector<DelayedCall> calls;
    double frame = 0;
};

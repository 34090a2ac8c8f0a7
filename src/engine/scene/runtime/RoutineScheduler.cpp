/*
 * Runs routines and delayed calls on a frame clock, in the order they were added. Start runs a
 * routine at once up to its first wait. BeginWait turns each wait into a pass, a due frame and
 * sometimes a clock time or a condition, by which Resume picks the tasks to continue. Ended tasks
 * and spent calls are marked by an empty owner and erased later, so the lists can be walked while
 * callbacks stop or cancel others.
 */
#include "engine/scene/runtime/RoutineScheduler.h"

#include "engine/scene/runtime/ComponentRunner.h"

namespace {

constexpr double FramesPerSecond = 60;
// Rounding must not make a wait of a whole number of frames one frame longer.
constexpr double SlackSeconds = 1e-4;

}  // namespace

void RoutineScheduler::Start(Component& owner, std::string_view name, Routine routine) {
    const bool isDestroyed = owner.componentState.stage == Detail::ComponentState::Stage::Destroyed;
    if (isDestroyed || !owner.object->ActiveInHierarchy()) return;
    ++owner.componentState.routineCount;
    // The Task is on the heap, so this reference holds even if the routine starts others and the
    // list grows.
    Continue(*tasks.emplace_back(std::make_unique<Task>(&owner, std::string{name}, std::move(routine))));
}

void RoutineScheduler::Stop(Component& owner, std::optional<std::string_view> name) {
    for (size_t i = 0, count = tasks.size(); i < count && owner.componentState.routineCount > 0; ++i) {
        Task& task = *tasks[i];
        if (task.owner == &owner && (!name || task.name == *name)) End(task);
    }
}

bool RoutineScheduler::IsRunning(const Component& owner, std::string_view name) const {
    return owner.componentState.routineCount > 0 &&
           std::ranges::any_of(tasks, [&](const auto& task) { return task->owner == &owner && task->name == name; });
}

void RoutineScheduler::Resume(Pass pass) {
    // Ended tasks are erased just here, before a routine of this pass runs, so that indexes hold
    // in the loops that call End.
    if (std::exchange(hasEndedTasks, false)) std::erase_if(tasks, [](const auto& task) { return !task->owner; });

    // One that starts during the pass waits for the next.
    for (size_t i = 0, count = tasks.size(); i < count; ++i) {
        Task& task = *tasks[i];
        if (!task.owner || task.pass != pass || frame < task.dueFrame) continue;
        if (task.dueClock && Clock::Seconds() < *task.dueClock) continue;
        Continue(task);
    }
}

void RoutineScheduler::Continue(Task& task) {
    // Taken before the routine runs: a stop from inside clears task.owner, and a fault must still
    // be reported.
    const Component& owner = *task.owner;
    task.isExecuting = true;
    try {
        if (!task.until || task.until->condition()) Advance(task);
    } catch (...) {
        Detail::ReportFault(owner, task.name.empty() ? "a routine" : task.name);
        End(task);
    }
    task.isExecuting = false;
    // One that was stopped while it ran can be destroyed now that it has returned.
    if (!task.owner) task.routine.reset();
}

// Runs the innermost routine, going into those it awaits and out of those that finish, up to the next real wait.
void RoutineScheduler::Advance(Task& task) {
    using Inner = std::unique_ptr<Routine>;
    while (task.owner) {
        Routine::promise_type* caller = nullptr;
        auto handle = task.routine->handle;
        while (const Inner* inner = std::get_if<Inner>(&handle.promise().wait)) {
            caller = &handle.promise();
            handle = (*inner)->handle;
        }

        handle.resume();
        const Routine::promise_type& promise = handle.promise();
        if (promise.failure) std::rethrow_exception(promise.failure);
        if (handle.done()) {
            if (!caller) return End(task);
            // Replacing the wait destroys the finished inner routine and makes its caller the
            // innermost, which the next turn resumes in this same frame. NextFrame is a
            // placeholder here and is not waited for.
            caller->wait = NextFrame{};
        } else if (!std::holds_alternative<Inner>(promise.wait)) {
            return BeginWait(task, promise.wait);
        }
    }
}

void RoutineScheduler::BeginWait(Task& task, const Routine::Wait& wait) const {
    task.pass = Pass::Frame;
    // A condition keeps these defaults and is tested in each Frame pass until it holds.
    // End-of-frame and fixed-step waits may be met within this frame.
    task.dueFrame = frame;
    task.dueClock.reset();
    task.until = std::get_if<Until>(&wait);

    if (std::holds_alternative<NextFrame>(wait)) {
        task.dueFrame = frame + 1;
    } else if (const auto* gameTime = std::get_if<Seconds>(&wait)) {
        task.dueFrame = FrameAfter(gameTime->count);
    } else if (const auto* realTime = std::get_if<RealSeconds>(&wait)) {
        // Frame and clock must both be due, so even a zero wait lasts to the next frame.
        task.dueFrame = frame + 1;
        task.dueClock = Clock::Seconds() + realTime->count - SlackSeconds;
    } else if (std::holds_alternative<EndOfFrame>(wait)) {
        task.pass = Pass::EndOfFrame;
    } else if (std::holds_alternative<NextFixedStep>(wait)) {
        task.pass = Pass::FixedStep;
    }
}

void RoutineScheduler::End(Task& task) {
    if (!task.owner) return;
    --std::exchange(task.owner, nullptr)->componentState.routineCount;
    hasEndedTasks = true;
    if (!task.isExecuting) task.routine.reset();
}

double RoutineScheduler::FrameAfter(double seconds) const {
    // At frame 10, half a second gives 10 + 0.4999 * 60 = 39.994, so the wait ends at frame 40.
    // Without the slack, a sum rounded to just above 40 would end it at 41. Zero and negative
    // waits end at the next frame.
    return frame + std::max(1.0, (seconds - SlackSeconds) * FramesPerSecond);
}

void RoutineScheduler::CallAfter(Component& owner, float seconds, std::function<void()> action, std::string_view name) {
    auto guarded = [&owner, action = std::move(action)] { Detail::Guard(owner, "a delayed call", action); };
    calls.push_back({&owner, FrameAfter(seconds), std::move(guarded), std::string{name}});
}

void RoutineScheduler::CancelCalls(const Component& owner, std::string_view name) {
    for (DelayedCall& call : calls) {
        // Not erased here, since an action that RunDelayedCalls is making may have called this,
        // and its loop goes by index.
        if (call.owner.Get() == &owner && (name.empty() || call.name == name)) call.owner = nullptr;
    }
}

void RoutineScheduler::DestroyAfter(Ref<SceneObject> object, float seconds) {
    calls.push_back({object, FrameAfter(seconds), [object] { Destroy(object); }});
}

void RoutineScheduler::RunDelayedCalls() {
    for (size_t i = 0, count = calls.size(); i < count; ++i) {
        if (frame < calls[i].dueFrame || !calls[i].owner) continue;
        calls[i].owner = nullptr;
        const std::function<void()> action = std::move(calls[i].action);  // It may add calls and so move the list.
        action();
    }
    std::erase_if(calls, [](const DelayedCall& call) { return !call.owner; });
}

/*
 * Runs a controller's states over clips and keeps the passing of time apart from drawing. StepAll
 * has Step advance the current state and its fade, fire the events of the strongest clip and then
 * try the transitions. ShowAll mixes the clips of the current and the fading states into one pose.
 * Both work on the machine, which Running() builds when needed, so it has to be called before the
 * machine is used directly. The setters only store values, which blends and conditions read in a
 * later step.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/ClipData.h"
#include "engine/anim/ControllerData.h"
#include "engine/anim/ShownPoses.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Roster.h"

DEFINE_COMPONENT(Animator)

namespace {

// A blend's input jumps the last of the way, so that it comes to rest on one clip.
constexpr float BlendSnapDistance = 0.001f;

// Every animator that was created: a disabled one still shows the pose it stopped in.
AppStatic<Roster<Animator>> roster;
const FrameHook hook{FramePhase::Animation, &Animator::StepAll};

}  // namespace

void Animator::OnCreate() {
    roster->Add(this);
}

void Animator::OnDisable() {
    // Disabling the component alone keeps state and parameters. An empty machine makes the next
    // Running() start over.
    if (!object->ActiveInHierarchy()) machine = {};
}

Animator::Machine& Animator::Running() const {
    if (!controller) throw std::logic_error{object->Path() + " has no animator controller"};
    // True on first use as well, as an empty machine has no controller. State 0 becomes current
    // and all parameters are 0; values set under an earlier controller are dropped, since their
    // indices belong to it.
    if (machine.controller != controller.data) {
        machine = {controller.data, std::vector<float>(controller.data->parameters.size())};
    }
    return machine;
}

bool Animator::HasParameter(std::string_view parameter) const {
    return controller && controller.data->FindParameter(parameter) >= 0;
}

float* Animator::FindValue(std::string_view parameter, ParameterKind kind) const {
    const int index = controller ? controller.data->FindParameter(parameter) : -1;
    if (index >= 0 && controller.data->parameters[index].kind == kind) return &Running().values[index];
    Log::Error("The animator of {} has no parameter \"{}\" of that kind", object->Path(), parameter);
    return nullptr;
}

void Animator::SetValue(std::string_view parameter, ParameterKind kind, float value) {
    // NaN and infinity are stored as 0, so they never reach a blend or a condition.
    if (float* stored = FindValue(parameter, kind)) *stored = std::isfinite(value) ? value : 0;
}

float Animator::GetValue(std::string_view parameter, ParameterKind kind) const {
    const float* stored = FindValue(parameter, kind);
    return stored ? *stored : 0;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    SetValue(parameter, ParameterKind::real, value);
}

void Animator::SetInt(std::string_view parameter, int value) {
    // Kept as a float, which holds whole numbers exactly up to 16777216; 16777217 comes back as
    // 16777216.
    SetValue(parameter, ParameterKind::whole, static_cast<float>(value));
}

void Animator::SetBool(std::string_view parameter, bool value) {
    SetValue(parameter, ParameterKind::flag, value ? 1 : 0);
}

void Animator::SetTrigger(std::string_view parameter) {
    SetValue(parameter, ParameterKind::trigger, 1);
}

void Animator::ResetTrigger(std::string_view parameter) {
    SetValue(parameter, ParameterKind::trigger, 0);
}

float Animator::GetFloat(std::string_view parameter) const {
    return GetValue(parameter, ParameterKind::real);
}

int Animator::GetInt(std::string_view parameter) const {
    return TruncateToInt(GetValue(parameter, ParameterKind::whole));
}

bool Animator::GetBool(std::string_view parameter) const {
    return GetValue(parameter, ParameterKind::flag) != 0;
}

void Animator::Play(std::string_view state) {
    CrossFade(state, 0);
}

void Animator::CrossFade(std::string_view state, float seconds) {
    const int index = Running().controller->FindState(state);
    if (index < 0) return Log::Error("The animator of {} has no state \"{}\"", object->Path(), state);
    Enter(index, seconds);
}

void Animator::OverrideClip(std::string_view clipName, AnimationClip clip) {
    std::erase_if(replacedClips, [&](const auto& entry) { return entry.first == clipName; });
    if (clip) replacedClips.emplace_back(clipName, std::move(clip));
}

const AnimationClip& Animator::Overridden(const AnimationClip& clip) const {
    // Clips set by OverrideClip go before the overrides list, and that goes before the
    // controller's own clip.
    for (const auto& [name, replacement] : replacedClips) {
        if (name == clip.Name()) return replacement;
    }
    for (const AnimationClip& replacement : overrides) {
        if (replacement && replacement.Name() == clip.Name()) return replacement;
    }
    return clip;
}

std::string_view Animator::CurrentState() const {
    const Machine& running = Running();
    return running.controller->states[running.current.state].name;
}

AnimationClip Animator::CurrentClip() const {
    const Machine& running = Running();
    return Overridden(running.controller->states[running.current.state].Weigh(running.current.blend).Strongest().clip);
}

float Animator::NormalizedTime() const {
    return static_cast<float>(Running().current.cycles);
}

Vec3 Animator::PosedPosition(Ref<SceneObject> part) const {
    ShownPoses poses{ShownPoses::Empty{}};
    Show(poses);
    return part->Position();
}

void Animator::Enter(int state, float fadeSeconds) {
    const bool fades = fadeSeconds > 0;
    if (!fades) machine.fading.clear();
    // A state still at weight 0 would add nothing to the mix. One cut off at 0.4 keeps that
    // weight, which makes 1 with the 0.6 of those already fading, while the new state starts at 0.
    if (fades && machine.current.weight > 0) machine.fading.push_back(machine.current);
    machine.fadeSeconds = fadeSeconds;
    machine.current = {.state = state,
                       .blend = machine.controller->states[state].BlendInput(machine.values),
                       .weight = fades ? 0.0f : 1.0f};
}

void Animator::StepAll() {
    roster->Run([](const Animator&) { return true; },
                [](Animator& animator) {
                    if (animator.controller && animator.IsActiveAndEnabled()) animator.Step();
                });
}

void Animator::Step() {
    Playback& current = Running().current;
    // A negative speed counts as 0. At 0 the clips and the fade stand still, yet transitions are
    // still tried.
    const float seconds = Time::DeltaTime * std::max(speed, 0.0f);
    const double from = current.isFresh ? BeforeStart : current.cycles;
    AdvancePlayback(current, seconds);
    AdvanceFade(seconds);

    // What the clip sets off may change the state, or destroy this object.
    const Ref<Animator> self = this;
    const Ref<SceneObject> target = object;
    const AnimationClip clip = CurrentClip();
    // Copied now, as the current playback may be gone or be another state's once the switches and
    // events have run.
    const double to = current.cycles;
    rig.Switch(target, {&clip.Content(), to});
    clip.Content().FireEvents(target, from, to);
    // Comes last, so that a parameter set by an event's handler counts in the same step.
    if (self && controller) TakeFirstTransition();
}

void Animator::AdvancePlayback(Playback& playback, float seconds) const {
    const AnimatorState& state = machine.controller->states[playback.state];
    const Vec2 input = state.BlendInput(machine.values);
    const bool snaps = playback.isFresh || state.smoothing <= 0 || Distance(playback.blend, input) < BlendSnapDistance;
    // Closes a share of the gap each step: with a DeltaTime of 0.02 and a smoothing of 0.1, a
    // fifth of what is left.
    playback.blend = snaps ? input : Lerp(playback.blend, input, Time::DeltaTime / state.smoothing);
    playback.isFresh = false;

    // The clips of a blend keep in step with each other.
    float cyclesPerSecond = 0;
    for (const auto& [point, weight] : state.Weigh(playback.blend)) {
        // Clips of 1 s and 0.5 s at half weight each and speed 1 make 0.5 * 1 + 0.5 * 2 = 1.5
        // cycles a second. A replacement counts with its own length.
        cyclesPerSecond += weight * point->speed / Overridden(point->clip).Length();
    }
    playback.cycles += static_cast<double>(seconds) * state.speed * cyclesPerSecond;
}

void Animator::AdvanceFade(float seconds) {
    if (machine.fading.empty()) return;
    const float before = machine.current.weight;
    machine.current.weight = std::min(before + seconds / machine.fadeSeconds, 1.0f);
    if (machine.current.weight >= 1) return machine.fading.clear();
    for (Playback& playback : machine.fading) {
        // Keeps the sum of all weights at 1: as the current one goes from 0.25 to 0.5, the others
        // shrink by 0.5 / 0.75, from 0.75 to 0.5 in total. The divisor is above 0, since a current
        // weight of 1 empties the list.
        playback.weight *= (1 - machine.current.weight) / (1 - before);
        AdvancePlayback(playback, seconds);
    }
}

void Animator::TakeFirstTransition() {
    const AnimatorController::Data& data = *Running().controller;
    // Transitions from any state go before the state's own, and at most one is taken a step.
    for (const AnimatorTransition& transition : data.anyStateTransitions) {
        if (TryTransition(transition, true)) return;
    }
    for (const AnimatorTransition& transition : data.states[machine.current.state].transitions) {
        if (TryTransition(transition, false)) return;
    }
}

bool Animator::TryTransition(const AnimatorTransition& transition, bool fromAnyState) {
    // Cycles count from the entry and go on past 1, so an exit at 0.5 stays open in later rounds
    // of a loop.
    if (transition.exitCycles && machine.current.cycles < *transition.exitCycles) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!condition.Holds(machine.values[condition.parameter])) return false;
    }
    // Used up once the conditions hold, even if the check below then refuses the move, so that
    // they do not set it off later.
    for (const int trigger : transition.triggers) machine.values[trigger] = 0;

    // A held flag would restart its state every step, and a restarted loop stumbles.
    const bool isAlreadyThere = fromAnyState && transition.target == machine.current.state;
    // What gets past this while already there is a trigger on a clip that plays once, which starts
    // again from 0.
    if (isAlreadyThere && (transition.triggers.empty() || CurrentClip().Content().loop)) return false;
    Enter(transition.target, transition.fadeSeconds);
    return true;
}

void Animator::ShowAll(ShownPoses& poses) {
    for (const Ref<Animator> animator : roster->Members()) {
        if (animator && animator->object->ActiveInHierarchy()) animator->Show(poses);
    }
}

void Animator::Show(ShownPoses& poses) const {
    if (!controller) return;
    std::vector<ClipSample> samples;
    const auto addSamples = [&](const Playback& playback) {
        for (const auto& [point, weight] : controller.data->states[playback.state].Weigh(playback.blend)) {
            samples.push_back({&Overridden(point->clip).Content(), playback.cycles, weight * playback.weight});
        }
    };
    // Comes first, as Running() empties the fading list when the controller has changed; the old
    // state indices would not fit the new one.
    addSamples(Running().current);
    std::ranges::for_each(machine.fading, addSamples);
    poses.Show(rig.Mix(object, samples));
}

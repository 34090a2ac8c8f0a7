#pragma once

#include "engine/anim/Animation.h"

enum class ParameterKind;
struct AnimatorTransition;

// States with their clips, parameters and transitions. In content: its path.
class AnimatorController {
public:
    static AnimatorController Parse(std::string_view path);

    explicit operator bool() const { return data != nullptr; }

    struct Data;

private:
    friend class Animator;

    std::shared_ptr<const Data> data;
};

// Runs a controller. Deactivating the object returns it to its first state. A parameter that the controller lacks is
// an error. Its parts take their pose only for a picture (see ShownPoses), so game code finds them at rest.
class Animator : public Component {
public:
    AnimatorController controller;
    std::vector<AnimationClip> overrides;  // Each replaces the controller's clip of the same name.
    float speed = 1;

    bool HasParameter(std::string_view parameter) const;
    void SetFloat(std::string_view parameter, float value);
    void SetInt(std::string_view parameter, int value);
    void SetBool(std::string_view parameter, bool value);
    void SetTrigger(std::string_view parameter);  // Stays set until a transition takes it.
    void ResetTrigger(std::string_view parameter);
    float GetFloat(std::string_view parameter) const;
    int GetInt(std::string_view parameter) const;
    bool GetBool(std::string_view parameter) const;

    void Play(std::string_view state);
    void CrossFade(std::string_view state, float seconds);
    void OverrideClip(std::string_view clipName, AnimationClip clip);  // An empty one brings the default back.

    std::string_view CurrentState() const;  // During a fade, the one that fades in.
    AnimationClip CurrentClip() const;      // Of a blend, the one with most weight.
    float NormalizedTime() const;           // Counts on past 1.
    // Where a part, or something parented to one, is drawn.
    Vec3 PosedPosition(Ref<SceneObject> part) const;

    COMPONENT(Animator, Component, controller, overrides, speed)

    static void StepAll();

protected:
    void OnCreate() override;
    void OnDisable() override;

private:
    friend class ShownPoses;

    // A state as it plays.
    struct Playback {
        int state = 0;
        double cycles = 0;
        Vec2 blend;
        float weight = 1;
        bool isFresh = true;  // Not yet stepped.
    };

    struct Machine {
        std::shared_ptr<const AnimatorController::Data> controller;
        std::vector<float> values;  // Of the parameters, whatever their kind.
        Playback current;
        std::vector<Playback> fading;
        float fadeSeconds = 0;
    };

    static void ShowAll(ShownPoses& poses);

    // Starts anew when the controller has changed. Throws without one.
    Machine& Running() const;
    float* FindValue(std::string_view parameter, ParameterKind kind) const;
    void SetValue(std::string_view parameter, ParameterKind kind, float value);
    float GetValue(std::string_view parameter, ParameterKind kind) const;

    const AnimationClip& Overridden(const AnimationClip& clip) const;
    void Enter(int state, float fadeSeconds);
    void Step();
    void AdvancePlayback(Playback& playback, float seconds) const;
    void AdvanceFade(float seconds);
    bool TryTransition(const AnimatorTransition& transition, bool fromAnyState);
    void TakeFirstTransition();
    void Show(ShownPoses& poses) const;

    mutable Machine machine;
    mutable Rig rig;
    std::vector<std::pair<std::string, AnimationClip>> replacedClips;
};

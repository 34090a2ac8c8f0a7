#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/scene/Component.h"

// Plays single clips, as a panel does when it opens.
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;  // The first is the default.
    bool playOnEnable = true;

    void Play(std::string_view clipName = {});  // From its start.
    void Stop();
    bool IsPlaying(std::string_view clipName = {}) const;

    COMPONENT(Animation, Component, clips, playOnEnable)
};

// States with their clips, parameters and transitions. In content: its path.
class AnimatorController {
public:
    static AnimatorController Parse(std::string_view path);

    struct Data;

private:
    std::shared_ptr<const Data> data;
};

// Runs a controller. Deactivating the object returns it to its first state. A parameter that the controller lacks is
// an error.
class Animator : public Component {
public:
    AnimatorController controller;
    std::vector<AnimationClip> overrides;  // Each replaces the controller's clip of the same name.
    float speed = 1;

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
    void OverrideClip(std::string_view clipName, AnimationClip clip);

    std::string_view CurrentState() const;
    AnimationClip CurrentClip() const;  // Of a blend, the one with most weight.
    float NormalizedTime() const;       // Counts on past 1.

    COMPONENT(Animator, Component, controller, overrides, speed)
};

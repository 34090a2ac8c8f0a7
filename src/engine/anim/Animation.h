#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Rig.h"
#include "engine/scene/Component.h"

class ShownPoses;

// Plays single clips, as a panel does when it opens. A clip that ends moves its parts for good; one that loops moves
// them only for a picture (see ShownPoses).
class Animation : public Component {
public:
    std::vector<AnimationClip> clips;  // The first is the default.
    bool playOnEnable = true;

    void Play(std::string_view clipName = {});  // From its start.
    void Stop();
    bool IsPlaying(std::string_view clipName = {}) const;

    COMPONENT(Animation, Component, clips, playOnEnable)

    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ShownPoses;

    static void ShowAll(ShownPoses& poses);
    void Step();

    AnimationClip playing;
    int steps = 0;  // Since it started.
    Rig rig;
};

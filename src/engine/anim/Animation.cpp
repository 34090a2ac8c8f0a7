/*
 * Steps single clips in the animation phase of a frame. Play picks a clip and puts this component
 * in the roster, StepAll calls Step on the active ones, and Step moves the object and fires the
 * events passed over. For a looping clip Step handles only switches and events; ShowAll works out
 * its pose from the same step count.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/ClipData.h"
#include "engine/anim/ShownPoses.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Roster.h"

DEFINE_COMPONENT(Animation)

namespace {

AppStatic<Roster<Animation>> roster;
const FrameHook hook{FramePhase::Animation, &Animation::StepAll};

double CyclesAfter(int steps, const AnimationClip& clip) {
    // Worked out from the count instead of summed, so rounding errors do not build up: 10 steps of
    // 0.02 s in a clip of 0.5 s give 0.4 cycles.
    return static_cast<double>(steps) * Time::DeltaTime / clip.Length();
}

}  // namespace

void Animation::Play(std::string_view clipName) {
    const auto found = std::ranges::find_if(
        clips, [&](const AnimationClip& clip) { return clip && (clipName.empty() || clip.Name() == clipName); });
    if (found == clips.end()) {
        Log::Error("{} has no clip \"{}\"", object->Path(), clipName);
        return;
    }
    playing = *found;
    steps = 0;
    roster->Add(this);
    // At once, or a picture taken before the next step would show the end before the start.
    if (!playing.Content().loop) rig.Move(object, {&playing.Content(), 0});
}

void Animation::Stop() {
    playing = {};
}

bool Animation::IsPlaying(std::string_view clipName) const {
    return playing && (clipName.empty() || playing.Name() == clipName);
}

void Animation::OnEnable() {
    // A clip that was played while this was disabled is kept instead of the default.
    if (playOnEnable && !clips.empty() && !playing) Play();
}

void Animation::OnDisable() {
    Stop();
}

void Animation::StepAll() {
    roster->Run([](const Animation& animation) { return animation.IsPlaying(); },
                [](Animation& animation) {
                    if (animation.IsActiveAndEnabled()) animation.Step();
                });
}

void Animation::Step() {
    // What the clip sets off may play another one, or destroy this object.
    const AnimationClip clip = playing;
    const Ref<SceneObject> target = object;
    const AnimationClip::Data& content = clip.Content();

    const double from = steps == 0 ? BeforeStart : CyclesAfter(steps, clip);
    const double to = CyclesAfter(++steps, clip);
    if (!content.loop) {
        rig.Move(target, {&content, to});
        // Cleared before the events fire, so that a clip which a handler plays is not wiped out
        // again.
        if (to >= 1) playing = {};
    }
    rig.Switch(target, {&content, to});
    content.FireEvents(target, from, to);
}

void Animation::ShowAll(ShownPoses& poses) {
    for (const Ref<Animation> animation : roster->Members()) {
        // A clip that does not loop has already moved its parts in Play and Step.
        if (!animation || !animation->playing || !animation->playing.Content().loop) continue;
        const ClipSample sample{&animation->playing.Content(), CyclesAfter(animation->steps, animation->playing)};
        poses.Show(animation->rig.Mix(animation->object, {&sample, 1}));
    }
}

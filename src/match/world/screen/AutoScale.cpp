/*
 * Draws a new target size every 0.3 to 0.4 seconds and eases the object towards it on each step.
 */
#include "match/world/screen/AutoScale.h"

DEFINE_COMPONENT(AutoScale)

namespace {

constexpr float ShortestHold = 0.3f, LongestHold = 0.4f;
constexpr float FollowRate = 3;

AppStatic<int> nextSeed;

}  // namespace

void AutoScale::OnFirstFrame() {
    oriScale = object->LocalScale();
    // Each instance takes the next seed, so neighbours do not flicker in unison.
    random = SeededRandom{++*nextSeed};
}

void AutoScale::OnStep() {
    rescaleTime -= Time::DeltaTime;
    if (rescaleTime <= 0) {
        rescaleTime = Lerp(ShortestHold, LongestHold, static_cast<float>(random.NextDouble()));
        // A scaleRange of 0.3 gives factors from 0.7 to 1.3.
        scale = 1 + Lerp(-scaleRange, scaleRange, static_cast<float>(random.NextDouble()));
    }
    const Vec3 moved = Lerp(object->LocalScale(), oriScale * scale, Time::DeltaTime * FollowRate);
    // Axes that are not chosen keep their original size.
    object->SetLocalScale(glm::mix(oriScale, moved, glm::bvec3{scaleX, scaleY, scaleZ}));
}

/*
 * Poses the parts when the outermost instance is made and writes the noted values back when it
 * goes. A shared flag keeps nested instances from posing again.
 */
#include "engine/anim/ShownPoses.h"

#include "engine/anim/Animator.h"

namespace {

AppStatic<bool> areShown;

}  // namespace

ShownPoses::ShownPoses() : isOutermost(!std::exchange(*areShown, true)) {
    if (!isOutermost) return;
    Animation::ShowAll(*this);
    Animator::ShowAll(*this);
}

ShownPoses::~ShownPoses() {
    // Latest first, as two animations may have moved the same part.
    for (auto entry = valuesAtRest.rbegin(); entry != valuesAtRest.rend(); ++entry) {
        if (entry->first.part) entry->first.Write(entry->second);
    }
    if (isOutermost) *areShown = false;
}

void ShownPoses::Show(std::span<const PartMix> mixes) {
    for (const PartMix& mix : mixes) {
        // Read right before the write, so a second mix for a slot builds on the first.
        const Vec4 rest = mix.slot.Read();
        valuesAtRest.emplace_back(mix.slot, rest);
        mix.slot.Write(mix.ApplyTo(rest));
    }
}

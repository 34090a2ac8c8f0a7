/*
 * Evaluates keyed values and fires clip events at a play position. Keyframes works out its slopes
 * once, when built, so that At only has to find a span and interpolate. Sample turns cycles into
 * seconds for At, while FireEvents compares positions in cycles.
 */
#include "engine/anim/ClipData.h"

#include "engine/scene/Messages.h"

namespace {

// The harmonic mean keeps a spline within its keys, and is level at a turning point.
Vec4 SlopeBetween(Vec4 before, Vec4 after) {
    Vec4 slope;
    for (int axis = 0; axis < 4; ++axis) {
        const float product = before[axis] * after[axis];
        // Slopes of 1 and 3 give 1.5. A zero or opposite signs give 0, which also keeps a zero sum
        // out of the division.
        slope[axis] = product > 0 ? 2 * product / (before[axis] + after[axis]) : 0;
    }
    return slope;
}

}  // namespace

Keyframes::Keyframes(std::vector<Key> orderedKeys, Ease ease, bool loop) : keys(std::move(orderedKeys)), ease(ease) {
    if (keys.size() < 2) return;
    const auto rise = [&](size_t from) {
        return (keys[from + 1].value - keys[from].value) / (keys[from + 1].time - keys[from].time);
    };
    for (size_t index = 1; index + 1 < keys.size(); ++index) {
        keys[index].slope = SlopeBetween(rise(index - 1), rise(index));
    }
    // The last and first spans of a loop meet at the seam, so both ends get one common slope.
    if (loop) keys.front().slope = keys.back().slope = SlopeBetween(rise(keys.size() - 2), rise(0));
}

Vec4 Keyframes::At(float time) const {
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& previous = *std::prev(next);
    if (next == keys.end() || ease == Ease::step) return previous.value;

    const float span = next->time - previous.time;
    // The search leaves next later than time and previous not later, so span is above zero.
    const float t = (time - previous.time) / span;
    const Vec4 change = next->value - previous.value;
    if (ease == Ease::linear) return previous.value + change * t;
    // The slope part of a cubic Hermite curve. It vanishes at both keys, where t is 0 or 1.
    const Vec4 bend = (previous.slope * (1 - t) - next->slope * t) * (span * t * (1 - t));
    return previous.value + change * (t * t * (3 - 2 * t)) + bend;
}

Vec4 AnimationClip::Data::Sample(const ClipTrack& track, double cycles) const {
    cycles -= track.delay / length;
    // A loop wraps negative positions too, as -0.25 becomes 0.75.
    const double within = loop ? cycles - std::floor(cycles) : std::min(cycles, 1.0);
    return track.keys.At(static_cast<float>(within * length));
}

void AnimationClip::Data::FireEvents(Ref<SceneObject> target, double from, double to) const {
    if (events.empty()) return;
    // From one cycle back, for an event at the very end of it.
    const double firstCycle = loop ? std::max(std::floor(from) - 1, 0.0) : 0;
    const double lastCycle = loop ? std::floor(to) : 0;
    for (double cycle = firstCycle; cycle <= lastCycle; ++cycle) {
        for (const ClipEvent& event : events) {
            // The start is excluded and the end included, so calls that join up do not repeat an
            // event. In a loop of length 2, an event at 0.5 fires twice between 1.2 and 2.3: at
            // 1.25 and 2.25.
            const double position = cycle + event.time / length;
            // A model may be shown without the component that listens, as in the lobby.
            if (position > from && position <= to) CallHandler(target, event.handler, event.argument);
        }
    }
}

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Strings.h"

namespace {

// Flat at the ends, at peaks and in dips, and never steep enough to overshoot a key.
float SlopeAt(const std::vector<Curve::Key>& keys, size_t index) {
    if (index == 0 || index + 1 == keys.size()) return 0;
    const auto slope = [&](size_t from) {
        const float span = keys[from + 1].time - keys[from].time;
        return span > 0 ? (keys[from + 1].value - keys[from].value) / span : 0;
    };
    const float before = slope(index - 1), after = slope(index);
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve Curve::Parse(std::string_view text) {
    Curve curve;
    for (const std::string_view word : SplitWords(text)) {
        if (word == "smooth") {
            curve.smooth = true;
        } else if (word == "loop") {
            curve.loop = true;
        } else {
            const auto parts = Split(word, ':');
            if (parts.size() != 2) throw FormatError{Format("\"{0}\" is not time:value", word)};
            const Key key{::Parse<float>(parts[0]), ::Parse<float>(parts[1])};
            if (!curve.keys.empty() && key.time < curve.keys.back().time) {
                throw FormatError{Format("the key \"{0}\" is out of order", word)};
            }
            curve.keys.push_back(key);
        }
    }
    return curve;
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const float length = keys.back().time - keys.front().time;
    if (loop && length > 0) time -= std::floor((time - keys.front().time) / length) * length;

    const size_t next = std::ranges::upper_bound(keys, time, {}, &Key::time) - keys.begin();
    if (next == 0) return keys.front().value;
    if (next == keys.size()) return keys.back().value;

    const Key from = keys[next - 1], to = keys[next];
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    if (!smooth) return Lerp(from.value, to.value, t);
    const float bend = (1 - t) * SlopeAt(keys, next - 1) - t * SlopeAt(keys, next);
    return Lerp(from.value, to.value, t * t * (3 - 2 * t)) + span * t * (1 - t) * bend;
}

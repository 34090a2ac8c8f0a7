#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Rig.h"

class XmlNode;

// The values of one property over time. Whatever its type, a value is held as four numbers.
class Keyframes {
public:
    enum class Ease { smooth, linear, step };

    struct Key {
        float time = 0;
        Vec4 value, slope;
    };

    // The keys must be in order, and at least one.
    Keyframes(std::vector<Key> keys, Ease ease, bool loop);
    Vec4 At(float time) const;
    float EndTime() const { return keys.back().time; }

private:
    std::vector<Key> keys;
    Ease ease;
};

struct ClipTrack {
    std::string part;
    PartProperty property;
    Keyframes keys;
    float delay = 0;
};

struct ClipEvent {
    float time = 0;
    std::string handler;
    std::string argument;
};

// The play position from which an event at time 0 is still ahead.
inline constexpr double BeforeStart = -1e-9;

// Play positions are in cycles: lengths of the clip since it started.
struct AnimationClip::Data {
    // Throws ContentError.
    static AnimationClip Read(const XmlNode& element, std::string_view defaultName);
    // Empty when the file has no clip of that name.
    static AnimationClip Find(std::string_view file, std::string_view name);

    Vec4 Sample(const ClipTrack& track, double cycles) const;
    // Those after `from` and up to `to`.
    void FireEvents(Ref<SceneObject> target, double from, double to) const;

    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipTrack> switches;  // The tracks of `active`.
    std::vector<ClipEvent> events;
};

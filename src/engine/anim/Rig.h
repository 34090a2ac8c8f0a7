#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PartProperty.h"

struct ClipSample {
    const AnimationClip::Data* clip = nullptr;
    double cycles = 0;
    float weight = 1;
};

// Finds the parts that clips name below one root, and remembers what it has done to them.
class Rig {
public:
    // Changes nothing. The answer lasts until the next call.
    std::span<const PartMix> Mix(Ref<SceneObject> root, std::span<const ClipSample> samples);
    // Poses the parts for good. A value that someone else has set meanwhile becomes the one at rest.
    void Move(Ref<SceneObject> root, ClipSample sample);
    // Activates and deactivates parts as the clip says, and puts back those that only an earlier clip switched. Their
    // callbacks run last, and may destroy the rig.
    void Switch(Ref<SceneObject> root, ClipSample sample);

private:
    struct Change {
        PartSlot slot;
        Vec4 rest, written;
    };

    Ref<SceneObject> FindPart(Ref<SceneObject> root, const std::string& name);

    std::vector<std::pair<std::string, Ref<SceneObject>>> parts;
    std::vector<PartMix> mixes;
    std::vector<Change> moved, switched;
};

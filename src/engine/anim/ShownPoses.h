#pragma once

#include <span>
#include <vector>

#include "engine/anim/PartProperty.h"

// While one lives, every animator and looping clip has its parts in their pose; afterwards they are exactly as before.
// Whoever draws holds one. So a step never pays for poses, and a match plays the same drawn or not. May be nested.
class ShownPoses {
public:
    ShownPoses();
    ~ShownPoses();
    ShownPoses(const ShownPoses&) = delete;
    ShownPoses& operator=(const ShownPoses&) = delete;

private:
    friend class Animation;
    friend class Animator;

    // Starts with nothing posed.
    struct Empty {};
    explicit ShownPoses(Empty) {}

    void Show(std::span<const PartMix> mixes);

    std::vector<std::pair<PartSlot, Vec4>> valuesAtRest;
    bool isOutermost = false;
};

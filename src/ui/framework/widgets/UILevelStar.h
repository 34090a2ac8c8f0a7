#pragma once

#include "engine/scene/Component.h"

// A row of stars: "Back" is a filled image of `starMax` empty ones, and "Back/Star" one of as many full ones.
class UILevelStar : public Component {
public:
    // Not `Type`, which every component has as a function.
    enum class StarAlign { left, middle, right };

    int starMax = 8;

    // Shows `levelMax` stars, `level` of them full, at that side of the whole row.
    void SetLevelStar(int level, int levelMax, StarAlign type);

    COMPONENT(UILevelStar, Component, starMax)
};

#pragma once

#include "engine/scene/Component.h"

class Image;

// A row of stars: `back` is a filled image of `starMax` empty ones, and `star`, inside it, one of as many full ones.
class UILevelStar : public Component {
public:
    // Not `Type`, which every component has as a function.
    enum class StarAlign { left, middle, right };

    int starMax = 8;
    Part<Image> back, star;

    // Shows `levelMax` stars, `level` of them full, at that side of the whole row.
    void SetLevelStar(int level, int levelMax, StarAlign type);

    COMPONENT(UILevelStar, Component, starMax, back, star)
};

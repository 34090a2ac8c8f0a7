#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

// A layer mask as a field. In content: "0 10 12", "all", "all except 18 22" or "none".
struct LayerSet {
    constexpr LayerSet(LayerMask mask = 0) : mask(mask) {}
    static LayerSet Parse(std::string_view text);

    constexpr operator LayerMask() const { return mask; }
    constexpr bool Has(int layer) const { return (mask & LayerBit(layer)) != 0; }

    LayerMask mask;
};

#pragma once

#include "engine/render/LayerSet.h"
#include "engine/scene/Component.h"

enum class LightType { directional, point, spot };
ENUM_NAMES(LightType, directional, point, spot)
enum class LightShadows { none, hard, soft };
ENUM_NAMES(LightShadows, none, hard, soft)

// Shines along its object's forward direction. A camera takes one directional light, the first that shines on any of
// its layers, and draws the shadows of that one only.
class Light : public Component {
public:
    LightType type = LightType::point;
    Color color;
    float intensity = 1;
    float range = 10;
    float spotAngle = 60;
    LightShadows shadows = LightShadows::none;
    float shadowBias = 0;
    LayerSet cullingMask = AllLayers;
    COMPONENT(Light, Component, type, color, intensity, range, spotAngle, shadows, shadowBias, cullingMask)
};

// The light that comes from everywhere; one to a scene.
class Ambience : public Component {
public:
    static Ref<Ambience> Current();  // Made with the defaults when the scene has none.

    Color sky{0.6f, 0.6f, 0.7f};
    Color ground{0.3f, 0.3f, 0.4f};
    float intensity = 1;
    float shadowDistance = 70;
    COMPONENT(Ambience, Component, sky, ground, intensity, shadowDistance)
};

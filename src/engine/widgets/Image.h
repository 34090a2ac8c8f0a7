#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

class WidgetBrush;

// Whatever a canvas draws in its object's rectangle. A scale of 0 in x or y hides it; one in z does not.
class Graphic : public Component {
public:
    Color color;
    Material material;
    // Whether pointers stop here, whatever the alpha.
    bool blocksInput = true;

    virtual Vec2 PreferredSize() const;
    // A plain Graphic shows nothing, which makes it a touch area.
    virtual void Draw(WidgetBrush&) const {}

    COMPONENT(Graphic, Component, color, material, blocksInput)
};

// A sprite, or without one a plain panel that may be rounded, bordered and shaded.
class Image : public Graphic {
public:
    enum class Fill {
        none,
        left,
        right,
        bottom,
        top,
        clockwise,
        counterClockwise
    };  // Whence it fills; turns from the top.
    NESTED_ENUM_NAMES(Fill, none, left, right, bottom, top, clockwise, counterClockwise)

    Sprite sprite;
    bool preserveAspect = false;
    Vec4 slice;  // Borders that do not stretch: left, top, right, bottom.
    Rect uv{{0, 0}, {1, 1}};
    Fill fill = Fill::none;
    float fillAmount = 1;
    bool grey = false;

    float radius = 0;  // At most half the shorter side, so a large one makes a pill or a disc.
    float border = 0;
    Color borderColor;
    float shade = 0;   // How much darker it gets toward the bottom, 0..1.
    float lip = 0;     // Height of a darker bottom edge, which makes a button look raised.
    float shadow = 0;  // Reach of a soft shadow beneath it.
    float gloss = 0;   // Strength of a highlight on its upper half, 0..1.
    float blur = 0;    // Width of a soft edge, which makes a glow.

    void SetNativeSize();
    Vec2 PreferredSize() const override;
    void Draw(WidgetBrush& brush) const override;

    COMPONENT(Image, Graphic, sprite, preserveAspect, slice, fill, fillAmount, grey, radius, border, borderColor, shade,
              lip, shadow, gloss, blur)
};

// Clips what lies below it, for drawing and for pointers, to its rectangle and its Image's rounding.
class Mask : public Component {
public:
    bool showGraphic = true;
    COMPONENT(Mask, Component, showGraphic)
};

struct WidgetVertex {
    Vec2 position;  // In the object's own space.
    Vec2 uv;
    Color color;
};

// Changes the triangles of the Graphic on its object before they are drawn.
class VertexModifier : public Component {
public:
    virtual void Modify(std::vector<WidgetVertex>& triangles) = 0;
    COMPONENT(VertexModifier, Component)
};

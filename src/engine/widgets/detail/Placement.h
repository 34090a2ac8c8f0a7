#pragma once

#include <optional>
#include <vector>

#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

// Where a widget is on the screen, and what it inherits from those above it. Drawing and hit tests share this, so they
// cannot disagree. It is worked out on demand: a frame in which nobody looks costs nothing.
struct Placement {
    Ref<SceneObject> object;
    Ref<Graphic> graphic;  // Empty when it has none, or a disabled one.
    Mat4 toScreen{1};
    float canvasScale = 1;

    Rect clip;         // The screen, cut by every mask above it.
    Rect roundedClip;  // The nearest rounded mask, when the radius is above 0.
    float clipRadius = 0;

    float alpha = 1;
    float brightness = 1;
    bool grey = false;
    bool blocksInput = true;
    bool isShown = true;  // False below an inactive object or a disabled canvas.

    Ref<Camera> camera;
    int sortingOrder = 0;

    Vec2 ToScreen(Vec2 local) const { return toScreen * Vec4{local, 0, 1}; }
    std::optional<Vec2> ToLocal(Vec2 screen) const;
    Rect ScreenRect() const;
    bool HasExtent() const;
    bool IsVisible() const;
    bool Covers(Vec2 screen) const;

    // Empty when the widget is under no canvas.
    static std::optional<Placement> Of(Ref<SceneObject> widget);

    // Only a picture shows the dip and the tint of a control.
    enum class Purpose { input, drawing };
    // Every shown widget of every canvas, back to front.
    static std::vector<Placement> All(Purpose purpose);
    // Every shown widget from this one down, in drawing order, each placed from its parent; empty when it is under no
    // canvas.
    static std::vector<Placement> Below(Ref<SceneObject> widget);
};

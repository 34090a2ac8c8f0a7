#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

// Draws a picture off-screen and answers the colour of one pixel, from the bottom left.
inline Color PixelAt(Vec2 screen) {
    const Bitmap picture = Graphics::Capture();
    const Vec2i place{screen};
    const size_t offset = static_cast<size_t>((picture.size.y - 1 - place.y) * picture.size.x + place.x) * 4;
    const auto channel = [&](size_t index) { return picture.pixels.at(offset + index) / 255.0f; };
    return {channel(0), channel(1), channel(2)};
}

// The same, where the main camera shows that point.
inline Color ColorAt(Vec3 world) {
    return PixelAt(Camera::Main()->WorldToScreen(world));
}

inline float BrightnessAt(Vec3 world) {
    const Color color = ColorAt(world);
    return (color.r + color.g + color.b) / 3;
}

#pragma once

#include <optional>

#include "engine/render/Graphics.h"

// The state of the GL context. Only the sources in this folder call GL.
namespace Gpu {

// Makes a context without a window current; it lasts as long as the process. Throws StartupError.
void MakeOffscreenContextCurrent();

// While a stand-in is set, what is meant for the screen goes there.
void SetScreenStandIn(TexturePtr standIn);
void BindTarget(const TexturePtr& target);  // Null for the screen.
void Clear(std::optional<Color> color, bool depth);
void SetClip(const std::optional<Rect>& pixels);

enum class Faces { front, back, both };
struct DrawState {
    Blend blend = Blend::opaque;
    Faces faces = Faces::both;
    bool testsDepth = false;
    bool writesDepth = false;
};
void Apply(const DrawState& state);

void Finish();
Graphics::FrameStats& Stats();

}  // namespace Gpu

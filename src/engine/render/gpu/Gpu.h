#pragma once

#include <optional>

#include "engine/render/Graphics.h"

// The state of the GL context. Only the sources in this folder call GL.
namespace Gpu {

class Image;

// Makes a context without a window current; it lasts as long as the process. Throws StartupError.
void MakeOffscreenContextCurrent();

// While a stand-in is set, what is meant for the screen goes there.
void SetScreenStandIn(TexturePtr standIn);
void BindTarget(const TexturePtr& target);  // Null for the screen.
// Averages the samples straight onto the screen, which is left bound. False when the screen is of another size, or
// the window cannot take them so: then nothing is drawn.
bool ResolveOntoScreen(Image& samples);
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

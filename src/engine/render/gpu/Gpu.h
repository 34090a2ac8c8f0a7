#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Graphics.h"
#include "engine/render/gpu/Image.h"
#include "engine/render/gpu/Shader.h"

// The state of the GL context. Only the sources in this folder call GL.
namespace Gpu {

// Makes a context without a window current; it lasts as long as the process. Throws StartupError.
void MakeOffscreenContextCurrent();

// While a stand-in is set, what is meant for the screen goes there.
void SetScreenStandIn(TexturePtr standIn);
void BindTarget(const TexturePtr& target);  // Null for the screen.
// The samples that a view of the whole screen, of this size, may be drawn in to be averaged straight onto it; none
// when the screen is of another size or cannot take them.
std::optional<Image::Kind> ScreenSamples(Vec2i size);
// Leaves the screen bound. False, with nothing drawn, when the window refused them after all.
bool ResolveOntoScreen(Image& samples);

// How the world's edges are smoothed. A software renderer shades each sample apart, so there a picture drawn without
// samples is filtered instead; a GPU takes samples.
enum class EdgeSmoothing { samples, filter };
// For a driver of these names (GL_RENDERER, GL_VENDOR).
EdgeSmoothing EdgeSmoothingFor(std::string_view renderer, std::string_view vendor);
// For the current context, asked once, unless a choice was made.
EdgeSmoothing ChosenEdgeSmoothing();
// Null goes back to the driver's; for tests of both ways on one driver.
void ChooseEdgeSmoothing(std::optional<EdgeSmoothing> choice);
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
// The same for a draw with that shader, made current since its Use. An additive draw then blends as a premultiplied
// one whose alpha is zero, which adds its colour and keeps the target's alpha just as well: the software renderer
// compiles each shader once for both kinds instead of once for each.
void Apply(const DrawState& state, const Shader& shader);

void Finish();
Graphics::FrameStats& Stats();

// What the draws are made with, as far as the driver may build code for it; a draw counts a state first met.
void NoteProgram(unsigned program);
void NoteTexture(int unit, const Image& image);
void NoteTarget(int kind);  // An Image::Kind, or -1 for the window.
void NoteDraw(int vertexLayout);
// A resolve of samples of that kind into a picture of that kind (or the window), which also counts when first met.
void NoteResolve(int from, int to, bool isPowerOfTwo);
bool IsPowerOfTwo(Vec2i size);

// For measurements only, the switch of Graphics::TimeEachDraw: while on, what the draws are made with is written down
// as they are set up: the shader with its features and the pictures it reads, the blending and depth, and the target.
struct DrawMaking {
    std::string shader, state, target;
};
void DescribeDraws(bool on);
bool DescribesDraws();
DrawMaking& Making();

}  // namespace Gpu

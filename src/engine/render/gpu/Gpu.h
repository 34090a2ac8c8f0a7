#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Graphics.h"
#include "engine/render/gpu/Image.h"
#include "engine/render/gpu/Shader.h"

// The state of the GL context. Only the sources in this folder call GL.
namespace Gpu {

// Makes a context without a window current; it lasts as long as the process. Throws StartupError.
void MakeOffscreenContextCurrent();

// A context without a window for the thread that makes it, sharing nothing with the others; released and destroyed
// with this object, on the same thread.
class ThreadContext {
public:
    ThreadContext();
    ~ThreadContext();
    ThreadContext(const ThreadContext&) = delete;
    ThreadContext& operator=(const ThreadContext&) = delete;
    bool IsCurrent() const { return isCurrent; }

private:
    void* display = nullptr;
    void* context = nullptr;
    bool isCurrent = false;
};
// From here on this thread's draws are neither counted nor described: the app's records belong to the main thread.
void NoteNothingOnThisThread();

// While a stand-in is set, what is meant for the screen goes there.
void SetScreenStandIn(TexturePtr standIn);
void BindTarget(const TexturePtr& target);  // Null for the screen.
bool DrawsOnTheScreen();                    // Or its stand-in, as bound last.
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
using Graphics::Stencil;
struct DrawState {
    Blend blend = Blend::opaque;
    Faces faces = Faces::both;
    bool testsDepth = false;
    bool writesDepth = false;
    Stencil stencil = Stencil::none;
};
// Whether the target (null: the screen or its stand-in) keeps the marks of Stencil. Without them every pixel counts
// as unmarked.
bool HasStencil(const TexturePtr& target);
void Apply(const DrawState& state);
// The same for a draw with that shader, made current since its Use. An additive draw then blends as a premultiplied
// one whose alpha is zero, which adds its colour and keeps the target's alpha just as well: the software renderer
// compiles each shader once for both kinds instead of once for each.
void Apply(const DrawState& state, const Shader& shader);

void Finish();
// Hands what was drawn so far to the renderer without waiting for it.
void Flush();
Graphics::FrameStats& Stats();

// Pictures are told apart by what the driver compiles apart: a shadow map, and sides that are powers of two or not.
enum class Sampled : uint8_t { none, other, powerOfTwo, shadowMap };

// A state that a draw was made in, as the software renderer builds code for it: enough to draw in it again in another
// context. See Graphics::WarmUp.
struct DrawRecipe {
    std::string shader;
    unsigned features = 0;
    std::vector<std::pair<std::string, Sampled>> pictures;  // By the uniform that reads each.
    DrawState state;
    Image::Kind target = Image::Kind::color;
    int vertexLayout = 0;

    std::string Line() const;  // One line of text, read back by Parse.
    static std::optional<DrawRecipe> Parse(std::string_view line);
};
// While set, hears of each state first met in a draw into a picture other than the screen or its stand-in.
void ListNewStates(std::function<void(const DrawRecipe&)> listener);

// What the draws are made with, as far as the driver may build code for it; a draw counts a state first met.
void NoteProgram(const Shader& shader);
void NoteTexture(int unit, const Image& image);
void NoteTarget(int kind);  // An Image::Kind, or -1 for the window.
void NoteDraw(int vertexLayout, int triangles);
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

#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Event.h"
#include "engine/render/Material.h"

class Camera;

// Drawing is apart from stepping: a picture shows the scene as it stands and changes no game state.
namespace Graphics {

// Takes over the GL ES 3 context that the window has made current.
void UseWindowContext();
// Makes a context without a window, unless there is one. Throws StartupError when there is no GL ES 3.
void UseOffscreenContext();
bool IsAvailable();

// One picture of Screen::Size(): the cameras, the canvases, then the debug overlay. It is handed to the renderer as
// it is drawn, and done by the time the window shows it or Finish returns.
void DrawFrame();
// What the next picture does before it draws: the work queued for it (BeforeNextPicture, Prepare) and the walk of the
// scene, which it then shows as it stands now: nothing may step or change the scene before it is drawn. Called after
// the steps and before the last picture is shown, it runs while the renderer is still drawing that one; a picture not
// prepared so prepares itself.
void PrepareFrame();
// Draws a picture, off-screen when there is no window, and answers or saves it.
Bitmap Capture();
bool SaveScreenshot(const std::filesystem::path& pngFile);

// The world is drawn at this fraction of the screen's resolution; widgets always at the full one.
void SetRenderScale(float scale);
float RenderScale();
Vec2i WorldResolution();

// How a draw uses the target's stencil, where it has one: to mark the pixels that it draws, or to draw only where no
// mark is. Marks are cleared with the depth.
enum class Stencil { none, marks, unmarked };

// Covers the target (null: the screen) with the material, which sees the source as "_MainTex".
void Blit(const TexturePtr& source, const TexturePtr& target, const Material& material,
          Stencil stencil = Stencil::none);
// Covers the target with `rest` as Blit does. Where the target keeps marks, `flat` goes first, marking what it draws:
// it draws the pixels that it can more cheaply and discards those that it leaves to `rest`, which then draws only
// where no mark is. The software renderer shades every pixel of a draw, but passes over a block of pixels that fails
// the stencil test. The target's depth goes with the marks.
void BlitFlatFirst(const TexturePtr& source, const TexturePtr& target, const Material& flat, const Material& rest);
// Whether the world's edges are smoothed by a filter over its picture, as on a software renderer, rather than by
// samples.
bool SmoothsEdgesByFilter();

// Does the work before a later picture, such as drawing a picture that a screen will show, so that the picture that
// first needs it does not wait. The work queued is spread over pictures, a few milliseconds of it before each, in the
// order it was queued; an exception is logged. Nothing is done while nothing is drawn, and work whose owner has gone
// is dropped.
void Prepare(Callback<> work);
// The work queued by Prepare that no picture has taken yet, lapsed or not.
size_t PreparationsWaiting();

// Work that the next picture needs, done in full before it draws anything and ahead of the work queued by Prepare:
// the glyphs of a label that has just changed, say, which drawn in the middle of a picture would make the software
// renderer finish everything queued so far before it takes them.
void BeforeNextPicture(Callback<> work);
// Does that work now, as the next picture would, for what reads the screen as a picture shows it without drawing one:
// a check of the layout, say.
void ReadyNextPicture();

// Whether an active renderer is on that layer, for a pass that may have nothing to draw.
bool HasRendererOn(int layer);

// For a camera with a target, as it is set up now: has the shaders of the given materials compiled, so that no later
// picture stalls on their first use. A camera with a veil adds those of the usual models and effects and of their
// shadows. Marks are materials that may carry a sprite or a text over anything, in sight, out of it or always seen, as
// a name tag over a character does; they are readied for each of those. It draws nothing.
void Rehearse(const Camera& camera, std::span<const Material> materials, std::span<const Material> marks = {});

// Has threads of their own draw in each state listed in the content file (one Gpu::DrawRecipe a line), where the
// driver is a software renderer that keeps a disk cache: it builds code for each there and keeps it in the cache, where
// the pictures of a scene loaded later find it instead of building it themselves. They start at once, or with the
// first picture when there is no context yet, and take the processors only while nothing else wants them. Once an
// app; they stop when the app ends. Throws ContentError when the list is missing or damaged.
void WarmUp(std::string_view listPath);
// For a scene that meets those states, as it starts to load: its first picture waits until the threads have drawn
// in every one rather than build the code of those that are left itself. While it waits, its processor draws them on
// a thread of its own priority, so that threads that the rest of the machine leaves little time hold it no longer than
// building the code itself would.
void AwaitWarmUp();
bool IsWarmingUp();
struct WarmUpProgress {
    bool started = false;  // The threads have been started.
    int drawn = 0;         // States drawn in so far.
    bool awaited = false;  // The next picture waits for the rest.
};
WarmUpProgress WarmingUp();
// While set, hears of each state that a draw into a picture first meets, in the form of a line of that list.
void ListNewStates(std::function<void(const std::string&)> listener);

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int shadersMade = 0;  // Compiled for a first use in this picture.
    // Draws in a state that no draw had before: a shader with its blending and depth, the kinds of the pictures that
    // it reads and draws into, and the layout of its vertices. The software renderer builds code for each.
    int statesMet = 0;
    int picturesMade = 0;  // Sprites drawn at a size for their first showing, in this picture rather than ahead.
};
FrameStats LastFrame();
// Waits until all that was asked for is drawn, for measurements.
void Finish();

// For finding where a picture's time goes: while on, each draw call, clear and averaging of samples waits for the GPU
// before and after it, and its time, setting up included, is booked under what it drew. It slows every picture down,
// so the times show shares rather than a picture's real length.
void TimeEachDraw(bool on);
// One timed draw: what it drew, as it is booked, and what the GPU made it with.
struct TimedDraw {
    std::string what;
    // The shader with its features and the pictures it reads, and the blending and depth: none for a clear or an
    // averaging of samples.
    std::string shader, state, target;
    double milliseconds = 0;
};
// Also hands each timed draw to this listener, while it is set: to list the slow ones.
void ListTimedDraws(std::function<void(const TimedDraw&)> listener);
struct DrawTime {
    std::string what;
    double milliseconds = 0;  // In all.
    int times = 0;
};
struct DrawTimes {
    int pictures = 0;
    std::vector<DrawTime> booked;  // The longest first.
};
// What was booked since the last call, which starts the booking over.
DrawTimes TakeDrawTimes();

// Raised after a camera has had its turn, and with an empty Ref after the last. The canvases draw from here.
Event<Ref<Camera>>& OnCameraDrawn();

// Immediate-mode labels and buttons, for listeners of OnOverlay; positions are pixels from the top left.
Event<>& OnOverlay();
void OverlayLabel(Vec2 position, std::string_view text, Color color = {});
// True in the one picture in which it is pressed.
bool OverlayButton(Rect area, std::string_view label);

}  // namespace Graphics

#include "engine/render/Graphics.h"

#include <chrono>
#include <deque>

#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Overlay.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Image.h"
#include "engine/render/gpu/WarmUp.h"
#include "engine/render/world/DrawTimer.h"
#include "engine/render/world/Stage.h"
#include "engine/render/world/WorldPass.h"
#include "engine/storage/Resources.h"

namespace Graphics {
namespace {

constexpr float MinRenderScale = 0.1f;

struct State {
    enum class Context { none, window, offscreen } context = Context::none;
    float renderScale = 1;
    TexturePtr offscreenPicture;
    FrameStats lastFrame;
    Event<Ref<Camera>> onCameraDrawn;
    std::deque<Callback<>> preparations;
    std::vector<Callback<>> beforeNextPicture;
    bool hasWarmedUp = false;
    std::vector<Gpu::DrawRecipe> toWarmUp;  // Until there is a context to tell the driver by.
    std::unique_ptr<Gpu::WarmUp> warmUp;
    bool awaitsWarmUp = false;
    std::optional<Drawing::Stage::Held> held;  // From the preparation of a picture until it is drawn.
};

AppStatic<State> state;

// With a depth and a stencil, as the window has.
const TexturePtr& OffscreenPicture() {
    TexturePtr& picture = state->offscreenPicture;
    if (!picture || picture->Size() != Screen::Size()) picture = Texture::RenderTarget(Screen::Size(), true);
    return picture;
}

// Until the budget is spent, and at least one.
void DoPreparations() {
    constexpr auto Budget = std::chrono::milliseconds{3};
    const auto start = std::chrono::steady_clock::now();
    auto& queue = state->preparations;
    while (!queue.empty()) {
        const Callback<> work = std::move(queue.front());
        queue.pop_front();
        if (!work) continue;
        Log::Guarded("preparing a picture", work);
        if (std::chrono::steady_clock::now() - start >= Budget) break;
    }
}

// When the first camera that draws onto the screen clears it to a colour itself, the screen needs no clearing first.
bool IsCoveredByACamera(const Drawing::Stage& stage) {
    for (const Ref<Camera> camera : stage.cameras) {
        if (!camera || camera->target) continue;
        return camera->clear == Camera::Clear::color && !camera->OnDraw.HasListeners();
    }
    return false;
}

// How long a picture that awaits the warm-up waits for it to draw one more state before it builds the rest itself: far
// longer than a state takes, so that it gives up only where even a thread of its own priority makes no headway.
constexpr std::chrono::milliseconds WarmUpPatience{500};

void StartWarmUp() {
    if (state->toWarmUp.empty() || !IsAvailable()) return;
    std::vector<Gpu::DrawRecipe> recipes = std::exchange(state->toWarmUp, {});
    // The recipes are those of the software renderer's way of smoothing edges.
    if (Gpu::ChosenEdgeSmoothing() == Gpu::EdgeSmoothing::filter && Gpu::WarmUp::ReachesTheMainContext())
        state->warmUp = std::make_unique<Gpu::WarmUp>(recipes, Gpu::WarmUp::ThreadsForThisMachine());
}

void PreparePicture() {
    if (state->held) return;
    StartWarmUp();
    if (std::exchange(state->awaitsWarmUp, false) && state->warmUp) {
        const Drawing::DrawTimer timer{[] { return std::string{"waiting for the states readied ahead"}; }};
        state->warmUp->Await(WarmUpPatience);
    }
    Font::TrimCache();
    ReadyNextPicture();
    DoPreparations();
    state->held.emplace();
    Gpu::Stats() = {};
    for (const Ref<Camera> camera : Drawing::Stage::OfScene()->cameras) {
        if (camera && camera->OnPrepare.HasListeners())
            Log::Guarded(camera->object->Path(), [&] { camera->OnPrepare(); });
    }
}

void DrawPicture(const TexturePtr& target) {
    PreparePicture();
    struct Drop {
        ~Drop() { state->held.reset(); }
    } const dropsTheWalk;
    // The last picture is finished by now, so that the glyphs drawn while this one was prepared go to the GPU with no
    // wait.
    Font::WritePastes();
    Gpu::Image::RehearseResolves();
    Drawing::ReadyPortraits();
    Gpu::SetScreenStandIn(target);
    Gpu::BindTarget(nullptr);
    if (!IsCoveredByACamera(*Drawing::Stage::OfScene())) Gpu::Clear(Color{0, 0, 0}, false);

    for (const Ref<Camera> camera : Drawing::Stage::OfScene()->cameras) {
        if (!camera) continue;
        Log::Guarded(camera->object->Path(),
                     [&] { camera->OnDraw.HasListeners() ? camera->OnDraw() : camera->Render(); });
        // The renderer draws what the camera drew while the canvases over it are laid out.
        Gpu::Flush();
        Log::Guarded("canvases", [&] { state->onCameraDrawn(camera); });
    }
    Log::Guarded("canvases", [] { state->onCameraDrawn(nullptr); });
    DrawOverlay();
    Gpu::Flush();
    Drawing::DrawTimer::CountPicture();
    state->lastFrame = Gpu::Stats();
}

std::vector<Gpu::DrawRecipe> ReadRecipes(std::string_view listPath) {
    const std::optional<std::string> text = Resources::LoadText(listPath);
    if (!text) throw ContentError{std::string{listPath} + ": there is no such list of draw states"};
    std::vector<Gpu::DrawRecipe> recipes;
    int number = 0;
    for (const std::string& line : Split(*text, '\n')) {
        ++number;
        if (Trim(line).empty() || line.starts_with('#')) continue;
        std::optional<Gpu::DrawRecipe> recipe = Gpu::DrawRecipe::Parse(line);
        if (!recipe) throw ContentError{fmt::format("{}.txt:{}: not a draw state", listPath, number)};
        recipes.push_back(std::move(*recipe));
    }
    return recipes;
}

}  // namespace

void UseWindowContext() {
    state->context = State::Context::window;
}

void UseOffscreenContext() {
    if (IsAvailable()) return;
    Gpu::MakeOffscreenContextCurrent();
    state->context = State::Context::offscreen;
}

bool IsAvailable() {
    return state->context != State::Context::none;
}

void PrepareFrame() {
    if (IsAvailable()) PreparePicture();
}

void DrawFrame() {
    if (IsAvailable()) DrawPicture(state->context == State::Context::window ? nullptr : OffscreenPicture());
}

Bitmap Capture() {
    UseOffscreenContext();
    DrawPicture(OffscreenPicture());
    return OffscreenPicture()->OnGpu().ReadOpaque();
}

bool SaveScreenshot(const std::filesystem::path& pngFile) {
    return Bitmaps::SavePng(Capture(), pngFile);
}

void SetRenderScale(float scale) {
    state->renderScale = Clamp(scale, MinRenderScale, 1);
}

float RenderScale() {
    return state->renderScale;
}

Vec2i WorldResolution() {
    return glm::max(Vec2i{glm::round(Vec2{Screen::Size()} * RenderScale())}, 1);
}

void Prepare(Callback<> work) {
    // While nothing is drawn, the work of owners that have gone is dropped now and then.
    constexpr size_t Pruned = 4096;
    auto& queue = state->preparations;
    if (queue.size() >= Pruned) std::erase_if(queue, [](const Callback<>& queued) { return !queued; });
    queue.push_back(std::move(work));
}

size_t PreparationsWaiting() {
    return state->preparations.size();
}

void BeforeNextPicture(Callback<> work) {
    // While nothing is drawn, the work of owners that have gone is dropped now and then.
    constexpr size_t Pruned = 4096;
    auto& due = state->beforeNextPicture;
    if (due.size() >= Pruned) std::erase_if(due, [](const Callback<>& queued) { return !queued; });
    due.push_back(std::move(work));
}

void ReadyNextPicture() {
    for (const Callback<>& work : std::exchange(state->beforeNextPicture, {})) {
        if (work) Log::Guarded("preparing the picture", work);
    }
}

bool HasRendererOn(int layer) {
    const auto stage = Drawing::Stage::OfScene();
    return std::ranges::any_of(stage->actors, [&](const Drawing::Stage::Actor& actor) {
        return actor.renderer && actor.renderer->object->layer == layer;
    });
}

void Rehearse(const Camera& camera, std::span<const Material> materials, std::span<const Material> marks) {
    if (!IsAvailable() || !camera.target) return;
    const Drawing::DrawTimer timer{[] { return std::string{"readying shaders and states"}; }};
    Drawing::Rehearse(*Drawing::Stage::OfScene(), camera, materials, marks);
}

void WarmUp(std::string_view listPath) {
    if (std::exchange(state->hasWarmedUp, true)) return;
    state->toWarmUp = ReadRecipes(listPath);
    StartWarmUp();
}

void AwaitWarmUp() {
    state->awaitsWarmUp = true;
}

bool IsWarmingUp() {
    return !state->toWarmUp.empty() || (state->warmUp && !state->warmUp->IsDone());
}

WarmUpProgress WarmingUp() {
    return {.started = state->warmUp != nullptr,
            .drawn = state->warmUp ? state->warmUp->Drawn() : 0,
            .awaited = state->awaitsWarmUp};
}

void ListNewStates(std::function<void(const std::string&)> listener) {
    if (!listener) return Gpu::ListNewStates({});
    Gpu::ListNewStates([listener = std::move(listener)](const Gpu::DrawRecipe& recipe) { listener(recipe.Line()); });
}

FrameStats LastFrame() {
    return state->lastFrame;
}

void Finish() {
    if (IsAvailable()) Gpu::Finish();
}

Event<Ref<Camera>>& OnCameraDrawn() {
    return state->onCameraDrawn;
}

}  // namespace Graphics

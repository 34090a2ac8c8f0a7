/*
 * Sets the GL state for drawing, chooses what is drawn to and keeps count of it. Callers bind a
 * target, a program, its textures and a DrawState; the Note functions gather these in currentKey,
 * and NoteDraw completes the key and looks whether that combination has been met. A new one off
 * the screen goes to the listener as a DrawRecipe, which can be written as a line of text and
 * parsed again. A null target stands for the screen, that is, the window or the texture set in its
 * stead. Contexts without a window are made here too.
 */
#include "engine/render/gpu/Gpu.h"

#include <algorithm>
#include <array>
#include <set>
#include <span>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/platform/Device.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/Image.h"

namespace Gpu {
namespace {

// While set, this texture takes the window's place wherever a null target is given.
AppStatic<TexturePtr> screenStandIn;
// What the window's pixels can take samples as, asked once; none when it has other channels or samples of its own.
struct WindowSamples {
    bool asked = false;
    std::optional<Image::Kind> kind;
    bool tried = false;  // The first resolve is checked for an error.
};
AppStatic<WindowSamples> window;
// Empty until HasStencil first asks the window.
AppStatic<std::optional<bool>> windowHasStencil;
AppStatic<std::optional<EdgeSmoothing>> edgeSmoothing;
AppStatic<Graphics::FrameStats> stats;
AppStatic<bool> describesDraws;

// What makes one draw's state differ from another's. The key is ordered so that a set can hold
// those already met.
struct DrawKey {
    unsigned program = 0;
    Blend blend = Blend::opaque;
    bool testsDepth = false, writesDepth = false;
    Stencil stencil = Stencil::none;
    // The target is a value of Image::Kind, or -1 for the window.
    int target = -1, vertexLayout = 0;
    std::array<Sampled, 16> textures{};

    // A new field has to be added here as well, or draws that differ only in it count as the same.
    auto Tied() const {
        return std::tie(program, blend, testsDepth, writesDepth, stencil, target, vertexLayout, textures);
    }
    bool operator<(const DrawKey& other) const { return Tied() < other.Tied(); }
};
// Filled piece by piece as a draw is set up, and kept from one draw to the next: what is not noted
// anew still holds.
AppStatic<DrawKey> currentKey;
AppStatic<std::set<DrawKey>> keysMet;
AppStatic<std::set<std::tuple<int, int, bool>>> resolvesMet;
AppStatic<DrawMaking> making;
// For the listener of new states.
AppStatic<const Shader*> currentShader;
AppStatic<DrawState> currentState;
AppStatic<bool> drawsOnTheScreen;  // Or its stand-in.
AppStatic<std::function<void(const DrawRecipe&)>> newStateListener;
// Starts true, so that the variable lies in initialised thread-local data: a linker here placed a zero-initialised
// one of a byte in a gap of the program's layout, and the loader then could not protect it.
thread_local bool notesState = true;

// These tables are indexed by the enums' values and searched by DrawRecipe::Parse, so their order
// must follow the enums, and a changed name makes lines written earlier unreadable.
constexpr std::string_view BlendNames[] = {"opaque", "alpha", "add", "multiply"};
constexpr std::string_view FacesNames[] = {"front", "back", "both"};
constexpr std::string_view TargetNames[] = {"color", "colorAndDepth", "multisampled", "multisampledOpaque",
                                            "shadowMap"};
constexpr std::string_view SampledNames[] = {"none", "other", "powerOfTwo", "shadowMap"};
constexpr std::string_view LayoutNames[] = {"world", "painter"};
constexpr std::string_view StencilNames[] = {"none", "marks", "unmarked"};

// The index of the name, or -1.
int IndexIn(std::span<const std::string_view> names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

struct OffscreenContext {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
};

OffscreenContext CreateOffscreenContext() {
    EGLDisplay display = Egl().eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    // Where Mesa's surfaceless platform cannot be initialised, the default display is tried before
    // giving up with an empty result.
    if (!Egl().eglInitialize(display, nullptr, nullptr)) {
        display = Egl().eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (!Egl().eglInitialize(display, nullptr, nullptr)) return {};
    }
    Egl().eglBindAPI(EGL_OPENGL_ES_API);
    constexpr EGLint Attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};
    // No config is needed, since the context is made current without a surface.
    return {display, Egl().eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, Attributes)};
}

void SetEnabled(GLenum feature, bool enabled) {
    enabled ? Gl().glEnable(feature) : Gl().glDisable(feature);
}

// A mark is 1 over the 0 that a clear leaves. A draw that only tests writes nothing, so that the software renderer may
// test a block of pixels before it shades any and pass over it when none is unmarked.
void ApplyStencil(Stencil stencil) {
    SetEnabled(GL_STENCIL_TEST, stencil != Stencil::none);
    if (stencil == Stencil::marks) {
        Gl().glStencilFunc(GL_ALWAYS, 1, 0xff);
        Gl().glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        Gl().glStencilMask(0xff);
    } else if (stencil == Stencil::unmarked) {
        Gl().glStencilFunc(GL_EQUAL, 0, 0xff);
        Gl().glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        // The mask stays at 0 after the draw, which is why Clear sets it again.
        Gl().glStencilMask(0);
    }
}

std::optional<Image::Kind> AskWindow() {
    // The queries below answer for the framebuffer that is bound. The window stays bound
    // afterwards.
    Gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint sampleBuffers = 0;
    Gl().glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    const auto bits = [](GLenum channel) {
        GLint size = 0;
        Gl().glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, channel, &size);
        return size;
    };
    const bool eightBits = bits(GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
                           bits(GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE) == 8 &&
                           bits(GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE) == 8;
    const GLint alpha = bits(GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    // Samples can be resolved only into a matching format: 8 bits a channel with 8 of alpha gives
    // multisampled, without alpha multisampledOpaque, and 10 bits a channel gives none.
    if (sampleBuffers != 0 || !eightBits || (alpha != 0 && alpha != 8)) return std::nullopt;
    return alpha == 8 ? Image::Kind::multisampled : Image::Kind::multisampledOpaque;
}

}  // namespace

void MakeOffscreenContextCurrent() {
    // One context serves all calls; each call makes it current on its own thread, or throws.
    static const OffscreenContext offscreen = CreateOffscreenContext();
    if (offscreen.context == EGL_NO_CONTEXT ||
        !Egl().eglMakeCurrent(offscreen.display, EGL_NO_SURFACE, EGL_NO_SURFACE, offscreen.context)) {
        throw StartupError{"OpenGL ES 3 is not available."};
    }
}

ThreadContext::ThreadContext() {
    const OffscreenContext made = CreateOffscreenContext();
    display = made.display;
    context = made.context;
    // Failure is not thrown but left in isCurrent, and the destructor copes with either outcome.
    isCurrent = context != EGL_NO_CONTEXT && Egl().eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context);
}

ThreadContext::~ThreadContext() {
    if (context == EGL_NO_CONTEXT) return;
    // EGL puts off destroying a context for as long as it is current, so it is released first.
    if (isCurrent) Egl().eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    Egl().eglDestroyContext(display, context);
}

void NoteNothingOnThisThread() {
    // Holds for the calling thread alone: its draws then leave the key, the statistics and the
    // descriptions untouched. Nothing here turns noting on again.
    notesState = false;
}

void SetScreenStandIn(TexturePtr standIn) {
    *screenStandIn = std::move(standIn);
}

void BindTarget(const TexturePtr& target) {
    if (DescribesDraws() && !target && !*screenStandIn) making->target = "screen";
    if (const TexturePtr& texture = target ? target : *screenStandIn) {
        texture->OnGpu().BindAsTarget();
    } else {
        // The window is no Image, so its target is noted here.
        NoteTarget(-1);
        Gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
        Gl().glViewport(0, 0, Screen::Width(), Screen::Height());
    }
    // This comes last, because NoteTarget sets the flag to false.
    if (notesState) *drawsOnTheScreen = !target;
}

bool DrawsOnTheScreen() {
    return *drawsOnTheScreen;
}

std::optional<Image::Kind> ScreenSamples(Vec2i size) {
    if (const TexturePtr& standIn = *screenStandIn) {
        return standIn->Size() == size ? std::optional{Image::Kind::multisampled} : std::nullopt;
    }
    if (size != Screen::Size()) return std::nullopt;
    // The flag is set as it is read, so a window that answered none is not asked again.
    if (!std::exchange(window->asked, true)) window->kind = AskWindow();
    return window->kind;
}

bool HasStencil(const TexturePtr& target) {
    if (const TexturePtr& texture = target ? target : *screenStandIn) {
        return texture->OnGpu().GetKind() == Image::Kind::colorAndDepth;
    }
    if (!*windowHasStencil) {
        Gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint type = GL_NONE, bits = 0;
        Gl().glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                                   &type);
        // The size of an attachment may be asked only when there is one; otherwise the query is
        // itself an error.
        if (type != GL_NONE) {
            Gl().glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                                       GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &bits);
        }
        *windowHasStencil = bits > 0;
    }
    // The first star reaches through the AppStatic, the second into the optional filled above.
    return **windowHasStencil;
}

bool ResolveOntoScreen(Image& samples) {
    if (const TexturePtr& standIn = *screenStandIn) {
        samples.ResolveInto(standIn->OnGpu());
    } else if (std::exchange(window->tried, true)) {
        samples.ResolveIntoWindow();
    } else {
        // Errors left by earlier calls are cleared away, so that the check below speaks for this
        // resolve alone.
        while (Gl().glGetError() != GL_NO_ERROR) {
        }
        samples.ResolveIntoWindow();
        // With the kind gone, ScreenSamples answers none from now on, and this call returns false.
        if (Gl().glGetError() != GL_NO_ERROR) window->kind.reset();
    }
    // Later draws go to the screen again, whatever the resolve left bound.
    BindTarget(nullptr);
    return *screenStandIn || window->kind;
}

EdgeSmoothing EdgeSmoothingFor(std::string_view renderer, std::string_view vendor) {
    const auto names = [&](std::string_view word) {
        return renderer.find(word) != std::string_view::npos || vendor.find(word) != std::string_view::npos;
    };
    // A match in either name is enough: a renderer called "llvmpipe (LLVM)" gets the filter, and a
    // name that has none of the three gets samples.
    return names("llvmpipe") || names("softpipe") || names("swrast") ? EdgeSmoothing::filter : EdgeSmoothing::samples;
}

EdgeSmoothing ChosenEdgeSmoothing() {
    // Asked of the driver once, unless ChooseEdgeSmoothing has set a choice; an empty choice there
    // makes the next call ask again.
    if (!*edgeSmoothing) {
        const auto name = [](GLenum which) {
            const auto* text = reinterpret_cast<const char*>(Gl().glGetString(which));
            // glGetString may return null, from which a string_view must not be made.
            return std::string_view{text ? text : ""};
        };
        *edgeSmoothing = EdgeSmoothingFor(name(GL_RENDERER), name(GL_VENDOR));
    }
    return **edgeSmoothing;
}

void ChooseEdgeSmoothing(std::optional<EdgeSmoothing> choice) {
    *edgeSmoothing = choice;
}

void Clear(std::optional<Color> color, bool depth) {
    // Targets hold premultiplied colour: (1, 0.5, 0) at alpha 0.5 is cleared to (0.5, 0.25, 0,
    // 0.5).
    if (color) Gl().glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    // glClear obeys the write masks, and the last draw may have left depth or stencil writes off.
    // A clip still set by SetClip limits the clear as well.
    Gl().glDepthMask(GL_TRUE);
    Gl().glStencilMask(0xff);
    Gl().glClearStencil(0);
    Gl().glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
}

void SetClip(const std::optional<Rect>& pixels) {
    SetEnabled(GL_SCISSOR_TEST, pixels.has_value());
    if (!pixels) return;
    constexpr float Limit = 16384;
    // Clamping comes before the conversion, so that a huge or negative edge still fits an int.
    const Vec2i min{glm::round(glm::clamp(pixels->min, 0.0f, Limit))};
    // The edges are rounded, not the size, so clips that share an edge neither overlap nor leave a
    // gap: 10.4 to 20.6 becomes 10 to 21, a width of 11. A clip wholly outside on the low side
    // gets size 0, and nothing is drawn.
    const Vec2i size = glm::max(Vec2i{glm::round(glm::clamp(pixels->Max(), 0.0f, Limit))} - min, 0);
    Gl().glScissor(min.x, min.y, size.x, size.y);
}

void Apply(const DrawState& state) {
    // Noted before any GL call, for NoteDraw to read when the draw itself comes.
    if (notesState) {
        currentKey->blend = state.blend;
        currentKey->testsDepth = state.testsDepth;
        currentKey->writesDepth = state.writesDepth;
        currentKey->stencil = state.stencil;
        *currentState = state;
    }
    if (DescribesDraws()) {
        making->state = fmt::format(
            "{} {}{}{}{}", BlendNames[static_cast<int>(state.blend)], FacesNames[static_cast<int>(state.faces)],
            state.testsDepth ? " test" : "", state.writesDepth ? " write" : "",
            state.stencil == Stencil::none ? std::string{}
                                           : " " + std::string{StencilNames[static_cast<int>(state.stencil)]});
    }
    SetEnabled(GL_BLEND, state.blend != Blend::opaque);
    switch (state.blend) {
        case Blend::opaque: break;
        // The source is premultiplied already, so it is added whole.
        case Blend::alpha: Gl().glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
        // The second pair of factors leaves the target's alpha as it was.
        case Blend::add: Gl().glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE); break;
        // Colour becomes source * target + target * (1 - alpha): a source of 0.25 at alpha 0.5
        // over 0.8 gives 0.2 + 0.4 = 0.6. The target's alpha stays.
        case Blend::multiply: Gl().glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE); break;
    }
    SetEnabled(GL_CULL_FACE, state.faces != Faces::both);
    Gl().glFrontFace(GL_CW);
    // What is named here is the side to leave out, so showing back faces culls the front ones.
    // With both shown, culling is off and the value does not matter.
    Gl().glCullFace(state.faces == Faces::back ? GL_FRONT : GL_BACK);
    SetEnabled(GL_DEPTH_TEST, state.testsDepth);
    // Equal depth passes, so a surface drawn again at the same depth is not rejected.
    Gl().glDepthFunc(GL_LEQUAL);
    Gl().glDepthMask(state.writesDepth);
    ApplyStencil(state.stencil);
}

void Apply(const DrawState& state, const Shader& shader) {
    // An additive draw goes out with alpha blending and tells its shader through uAdditive, so it
    // shares the blend state of alpha draws and is noted as one of them.
    if (state.blend != Blend::add) return Apply(state);
    DrawState premultiplied = state;
    premultiplied.blend = Blend::alpha;
    Apply(premultiplied);
    shader.Set("uAdditive", Vec4{1});
}

void Finish() {
    // Waits until the GPU has carried out all commands, whereas Flush only sends them on their
    // way.
    Gl().glFinish();
}

void Flush() {
    Gl().glFlush();
}

Graphics::FrameStats& Stats() {
    return *stats;
}

void NoteProgram(const Shader& shader) {
    if (!notesState) return;
    // The shader is kept by address for NoteDraw, so it has to live until its draws are made.
    currentKey->program = shader.Program();
    // The textures noted belonged to the program before, so a program is noted ahead of its own
    // textures.
    currentKey->textures = {};
    *currentShader = &shader;
}

bool IsPowerOfTwo(Vec2i size) {
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 96 & 95 is 64.
    // Zero would pass that test and is ruled out first.
    const auto isPowerOfTwo = [](int side) { return side > 0 && (side & (side - 1)) == 0; };
    return isPowerOfTwo(size.x) && isPowerOfTwo(size.y);
}

void NoteTexture(int unit, const Image& image) {
    if (!notesState) return;
    // A unit beyond those the key holds is left out of it.
    if (unit < 0 || unit >= std::ssize(currentKey->textures)) return;
    currentKey->textures[unit] = image.GetKind() == Image::Kind::shadowMap ? Sampled::shadowMap
                                 : IsPowerOfTwo(image.Size())              ? Sampled::powerOfTwo
                                                                           : Sampled::other;
}

void NoteResolve(int from, int to, bool isPowerOfTwo) {
    if (!notesState) return;
    // The insertion succeeds only for a combination not met before, so repeats are not counted.
    if (resolvesMet->insert({from, to, isPowerOfTwo}).second) Stats().statesMet += 1;
}

void NoteTarget(int kind) {
    if (!notesState) return;
    *drawsOnTheScreen = false;
    currentKey->target = kind;
}

void NoteDraw(int vertexLayout, int triangles) {
    if (!notesState) return;
    Stats().drawCalls += 1;
    Stats().triangles += triangles;
    currentKey->vertexLayout = vertexLayout;
    // The set takes a copy, so currentKey may go on changing. Most of the work below is done only
    // for a state that is new.
    if (!keysMet->insert(*currentKey).second) return;
    Stats().statesMet += 1;
    // Draws on the screen make no recipe, as their target may be -1, which is no Image::Kind.
    if (!*newStateListener || *drawsOnTheScreen || !*currentShader) return;
    const Shader& shader = **currentShader;
    DrawRecipe recipe{.shader = shader.Path(),
                      .features = shader.Features(),
                      .state = *currentState,
                      .target = static_cast<Image::Kind>(currentKey->target),
                      .vertexLayout = vertexLayout};
    for (int unit = 0; unit < std::ssize(currentKey->textures); ++unit) {
        const std::string name = shader.SamplerAt(unit);
        // A unit for which the shader names no sampler is left out, though the key may hold a
        // texture for it.
        if (!name.empty()) recipe.pictures.emplace_back(name, currentKey->textures[unit]);
    }
    (*newStateListener)(recipe);
}

void ListNewStates(std::function<void(const DrawRecipe&)> listener) {
    *newStateListener = std::move(listener);
}

std::string DrawRecipe::Line() const {
    // Parse reads these eight words by their position, so a change of order here needs the same
    // there. A depth that is tested but not written appears as "1 0".
    std::string line =
        fmt::format("{} {} {} {} {} {} {} {}", shader, features, BlendNames[static_cast<int>(state.blend)],
                    FacesNames[static_cast<int>(state.faces)], state.testsDepth ? 1 : 0, state.writesDepth ? 1 : 0,
                    TargetNames[static_cast<int>(target)], LayoutNames[vertexLayout]);
    if (state.stencil != Stencil::none) line += fmt::format(" {}", StencilNames[static_cast<int>(state.stencil)]);
    for (const auto& [uniform, sampled] : pictures)
        line += fmt::format(" {}={}", uniform, SampledNames[static_cast<int>(sampled)]);
    return line;
}

std::optional<DrawRecipe> DrawRecipe::Parse(std::string_view line) {
    const std::vector<std::string_view> words = SplitWords(line);
    // The count of words that Line writes in every case; the stencil and the pictures follow them.
    constexpr size_t Fixed = 8;
    if (words.size() < Fixed) return std::nullopt;
    DrawRecipe recipe{.shader = std::string{words[0]}};
    const auto features = TryParse<unsigned>(words[1]);
    const int blend = IndexIn(BlendNames, words[2]), faces = IndexIn(FacesNames, words[3]);
    const int target = IndexIn(TargetNames, words[6]), layout = IndexIn(LayoutNames, words[7]);
    const auto isFlag = [](std::string_view word) { return word == "0" || word == "1"; };
    // An unknown name or a flag other than 0 or 1 refuses the whole line, so no half-read recipe
    // gets out.
    if (!features || blend < 0 || faces < 0 || target < 0 || layout < 0 || !isFlag(words[4]) || !isFlag(words[5]))
        return std::nullopt;
    recipe.features = *features;
    recipe.state = {.blend = static_cast<Blend>(blend),
                    .faces = static_cast<Faces>(faces),
                    .testsDepth = words[4] == "1",
                    .writesDepth = words[5] == "1"};
    recipe.target = static_cast<Image::Kind>(target);
    recipe.vertexLayout = layout;
    // The name at index 0, "none", is not taken for a stencil: it falls through to the pictures,
    // where a word without "=" refuses the line.
    size_t index = Fixed;
    // The stencil follows only when one is used.
    if (const int stencil = index < words.size() ? IndexIn(StencilNames, words[index]) : -1; stencil > 0) {
        recipe.state.stencil = static_cast<Stencil>(stencil);
        ++index;
    }
    for (; index < words.size(); ++index) {
        // "uPicture=powerOfTwo" gives the uniform's name before the sign and the kind of texture
        // after it.
        const size_t equals = words[index].find('=');
        const int sampled =
            equals == std::string_view::npos ? -1 : IndexIn(SampledNames, words[index].substr(equals + 1));
        if (sampled < 0) return std::nullopt;
        recipe.pictures.emplace_back(std::string{words[index].substr(0, equals)}, static_cast<Sampled>(sampled));
    }
    return recipe;
}

void DescribeDraws(bool on) {
    *describesDraws = on;
}

bool DescribesDraws() {
    // A thread that notes nothing describes nothing either, whatever DescribeDraws was told.
    return notesState && *describesDraws;
}

DrawMaking& Making() {
    return *making;
}

}  // namespace Gpu

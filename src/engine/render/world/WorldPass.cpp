#include "engine/render/world/WorldPass.h"

#include <list>
#include <set>

#include "engine/platform/Device.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Image.h"
#include "engine/render/world/DrawList.h"
#include "engine/render/world/DrawTimer.h"

namespace Drawing {
namespace {

using Veiling = DrawList::Veiling;
using Casters = DrawList::Casters;
using Graphics::Stencil;

constexpr int ShadowMapSide = 1536;
constexpr Vec2i GroundLightSize{320, 180};
constexpr Color Transparent{0, 0, 0, 0};

// Where a view is drawn before it goes to its target.
struct Scratch {
    TexturePtr picture;
    std::unique_ptr<Gpu::Image> samples;
};

struct ShadowMap : Gpu::Image {
    ShadowMap() : Image{Vec2i{ShadowMapSide}, Kind::shadowMap} {}
};

struct GroundLight : Gpu::Image {
    GroundLight() : Image{GroundLightSize, Kind::color} {}
};

AppStatic<std::list<Scratch>> scratches;
AppStatic<ShadowMap> shadowMap;
AppStatic<GroundLight> groundLight;
AppStatic<std::unique_ptr<Gpu::Image>> screenSamples;

// What the shadow map holds when it was drawn ahead for a camera's view in a picture: all that throws a shadow but what
// the veil may hide, which the view adds by the veil it is drawn with. Another view of that camera, of other layers,
// draws its own.
struct ShadowsAhead {
    const Camera* camera = nullptr;
    LayerMask layers = 0;
    uint64_t picture = 0;
    Mat4 projection{1};
};
AppStatic<std::optional<ShadowsAhead>> shadowsAhead;

// The few sizes that were used last are kept, so that portraits do not push the screen's out.
Scratch& ScratchOf(Vec2i size) {
    constexpr size_t MaxKept = 4;
    const auto found = std::ranges::find(*scratches, size, [](const Scratch& kept) { return kept.picture->Size(); });
    if (found != scratches->end()) {
        scratches->splice(scratches->end(), *scratches, found);
        return *found;
    }
    if (scratches->size() == MaxKept) scratches->pop_front();
    return scratches->emplace_back(Scratch{Texture::RenderTarget(size, true)});
}

// For a view of the whole screen, averaged straight onto it.
Gpu::Image& ScreenSamplesOf(Vec2i size, Gpu::Image::Kind kind) {
    std::unique_ptr<Gpu::Image>& samples = *screenSamples;
    if (!samples || samples->Size() != size || samples->GetKind() != kind) {
        samples = std::make_unique<Gpu::Image>(size, kind);
    }
    return *samples;
}

Gpu::Image& SamplesOf(Vec2i size) {
    std::unique_ptr<Gpu::Image>& samples = ScratchOf(size).samples;
    if (!samples) samples = std::make_unique<Gpu::Image>(size, Gpu::Image::Kind::multisampled);
    return *samples;
}

// None, and stand-ins for a sprite or a page of glyphs: a driver may compile apart for pictures whose sides are powers
// of two.
std::array<TexturePtr, 3> StandInTextures() {
    return {TexturePtr{}, Texture::RenderTarget({4, 4}, false), Texture::RenderTarget({3, 3}, false)};
}

// What models and effects come down to.
std::vector<Surface> UsualSurfaces(std::span<const TexturePtr> textures) {
    std::vector<Surface> surfaces{{.blend = Blend::opaque}, {.blend = Blend::alpha}};
    for (const TexturePtr& texture : textures) {
        for (const Blend blend : {Blend::alpha, Blend::add}) {
            surfaces.push_back({.material = Material::Parse("Materials/Unlit"), .texture = texture, .blend = blend});
        }
    }
    return surfaces;
}

// Covers an opaque view's target, or goes over what it holds. A picture of the target's size is read more cheaply.
Material EdgeSmoothing(bool isOpaque, bool isSameSize, bool isFlatPart = false) {
    const std::string name = fmt::format("Materials/SmoothEdges{}{}{}", isFlatPart ? "Flat" : "",
                                         isOpaque ? "" : "Over", isSameSize ? "SameSize" : "");
    return Material::Parse(name);
}

// The draws of the filter. The software renderer shades every pixel of a draw, though most of a picture is flat and
// kept as it is, but passes over a block of pixels that fails the stencil test: where the target has a stencil, the
// flat part of the filter draws and marks the flat pixels first, and the whole filter draws only the unmarked ones.
struct FilterDraw {
    Material material;
    Stencil stencil = Stencil::none;
};
std::vector<FilterDraw> EdgeSmoothingDraws(const TexturePtr& target, bool isOpaque, bool isSameSize) {
    const Material filter = EdgeSmoothing(isOpaque, isSameSize);
    if (!Gpu::HasStencil(target)) return {{filter}};
    return {{EdgeSmoothing(isOpaque, isSameSize, true), Stencil::marks}, {filter, Stencil::unmarked}};
}

// The view was drawn into the picture, so the target's depth holds nothing of it and goes with the marks.
void SmoothEdgesOnto(const TexturePtr& target, const TexturePtr& picture, bool isOpaque, bool isSameSize) {
    Graphics::BlitFlatFirst(picture, target, EdgeSmoothing(isOpaque, isSameSize, true),
                            EdgeSmoothing(isOpaque, isSameSize));
}

// The filter in each of its variants, once for each kind of target: the scale of the world may change in any picture,
// and a view without a background may come to be drawn over another later. Each is drawn as Blit draws it, without
// area, so that the target keeps its pixels.
void ReadyEdgeSmoothing(const TexturePtr& target, const TexturePtr& picture) {
    static AppStatic<std::set<int>> readied;
    if (!readied->insert(target ? static_cast<int>(target->OnGpu().GetKind()) : -1).second) return;
    const Graphics::FrameStats counted = Gpu::Stats();  // Of the draws, which readying adds none to.
    Gpu::Buffers speck;
    speck.Fill(std::array<Painter::Vertex, 1>{}, std::array<uint32_t, 3>{});
    for (const bool isOpaque : {true, false}) {
        for (const bool isSameSize : {true, false}) {
            for (const auto& [material, stencil] : EdgeSmoothingDraws(target, isOpaque, isSameSize)) {
                Gpu::BindTarget(target);
                const Gpu::Shader& shader = Gpu::Shader::Use(material, picture);
                Gpu::Apply({.blend = material.GetStyle().blend, .stencil = stencil}, shader);
                speck.Draw(0, 3);
            }
        }
    }
    Gpu::Stats().drawCalls = counted.drawCalls;
    Gpu::Stats().triangles = counted.triangles;
}

class WorldPass {
public:
    WorldPass(const Stage& stage, const View& view, const Material& replacement)
        : stage(stage), view(view), replacement(replacement), lighting(stage, view), list(stage, view, lighting) {}

    // Without a background, what the target holds shows through.
    void DrawInto(const TexturePtr& target, std::optional<Color> background, bool smoothEdges,
                  Gpu::EdgeSmoothing smoothing) {
        if (list.IsEmpty()) {
            Gpu::BindTarget(target);
            return Gpu::Clear(background, false);
        }
        // The ground's light map goes before the shadows. The software renderer makes a draw that reads a picture
        // wait for all that was handed over, as long as it keeps the pass that drew the picture, which it lets go of
        // once the slot of that pass takes the next one. So drawn, the map's slot takes the scene, and the ground
        // does not wait for the walls drawn before it.
        if (list.HasGround()) {
            const DrawTimer timer{[] { return std::string{"ground light map"}; }};
            lighting.DrawGroundLight(*groundLight);
        }
        if (lighting.SunShadows() != LightShadows::none && !replacement) {
            TakeShadowsAhead() ? DrawCasters(Casters::fading) : DrawShadows(Casters::all);
        }
        if (target && !(smoothEdges && target->HasDepth())) {
            return DrawOn(target->OnGpu(), background, view.camera.clear != Camera::Clear::nothing);
        }

        Scratch& scratch = ScratchOf(view.pixels);
        if (smoothEdges && smoothing == Gpu::EdgeSmoothing::filter) {
            DrawOn(scratch.picture->OnGpu(), background.value_or(Transparent), true);
            ReadyEdgeSmoothing(target, scratch.picture);
            const Vec2i targetSize = target ? target->Size() : Screen::Size();
            return SmoothEdgesOnto(target, scratch.picture, background.has_value(), view.pixels == targetSize);
        }

        // An opaque view of the whole screen needs no picture between: the copy would cost a full-screen draw.
        if (const auto kind = smoothEdges && !target && background ? Gpu::ScreenSamples(view.pixels) : std::nullopt) {
            Gpu::Image& samples = ScreenSamplesOf(view.pixels, *kind);
            DrawOn(samples, background, true);
            const DrawTimer timer{[] { return std::string{"averaging the samples onto the screen"}; }};
            if (Gpu::ResolveOntoScreen(samples)) return;
        }
        const TexturePtr& picture = target && background ? target : scratch.picture;
        if (smoothEdges) {
            Gpu::Image& samples = SamplesOf(view.pixels);
            DrawOn(samples, background.value_or(Transparent), true);
            const DrawTimer timer{
                [&] { return fmt::format("averaging the samples, {}x{}", view.pixels.x, view.pixels.y); }};
            samples.ResolveInto(picture->OnGpu());
        } else {
            DrawOn(picture->OnGpu(), background.value_or(Transparent), true);
        }
        if (picture != target) {
            Graphics::Blit(picture, target, Material::Parse(background ? "Materials/Copy" : "Materials/Widget"));
        }
    }

    void DrawShadowsAhead() {
        if (lighting.SunShadows() == LightShadows::none || replacement) return;
        DrawShadows(Casters::steady);
        if (shadowProjection) {
            *shadowsAhead = {&view.camera, view.camera.cullingMask, Stage::HeldPicture(), *shadowProjection};
        }
    }

    // Drivers finish compiling a shader when it is first drawn with, and again for each state that it is drawn in; a
    // triangle without area makes them do so. The sun's shadows may be switched off later, so both ways are drawn.
    // A mark is drawn with each stand-in texture and each veiling. A camera without a veil draws only the given
    // materials and marks, as they are drawn unveiled.
    void Rehearse(Gpu::Image& image, std::span<const Material> materials, std::span<const Material> marks) {
        Gpu::Buffers speck;
        speck.Fill(std::array<WorldVertex, 1>{}, std::array<uint32_t, 3>{});
        const bool isVeiled = view.camera.veil.mask != nullptr;
        if (isVeiled && lighting.SunShadows() != LightShadows::none) RehearseShadowCasters(speck);
        const auto draw = [&](const Surface& surface, Veiling veiling, bool isGround = false) {
            Prepare({.surface = &surface, .veiling = veiling, .isGround = isGround});
            speck.Draw(0, 3);
        };
        const std::array<TexturePtr, 3> textures = StandInTextures();
        const std::vector<Surface> usual = isVeiled ? UsualSurfaces(textures) : std::vector<Surface>{};
        const std::vector<Veiling> veilings =
            isVeiled ? std::vector{Veiling::none, Veiling::tinted, Veiling::hidden} : std::vector{Veiling::none};
        image.BindAsTarget();
        for (const bool withShadows : {true, false}) {
            if (withShadows && (!isVeiled || lighting.SunShadows() == LightShadows::none)) continue;
            shadowProjection = withShadows ? std::optional{Mat4{1}} : std::nullopt;
            if (!usual.empty()) draw(usual.front(), Veiling::tinted, true);
            for (const Surface& surface : usual) {
                for (const Veiling veiling : {Veiling::tinted, Veiling::hidden}) draw(surface, veiling);
            }
            for (const Material& material : materials) {
                draw({.material = material, .blend = material.GetStyle().blend},
                     isVeiled ? Veiling::tinted : Veiling::none);
            }
            for (const Material& mark : marks) {
                for (const TexturePtr& texture : textures) {
                    const Surface surface{.material = mark, .texture = texture, .blend = mark.GetStyle().blend};
                    for (const Veiling veiling : veilings) draw(surface, veiling);
                }
            }
        }
        shadowProjection.reset();
    }

private:
    // Into the shadow map as DrawShadows does, for a plain caster and for one that the veil may hide: a character
    // that first steps out of sight would otherwise stall its picture.
    void RehearseShadowCasters(const Gpu::Buffers& speck) const {
        const Mat4 projection{1};
        shadowMap->BindAsTarget();
        Gpu::Apply({.faces = Gpu::Faces::back, .testsDepth = true, .writesDepth = true});
        for (const Veiling veiling : {Veiling::none, Veiling::hidden}) {
            const Gpu::Shader& shader =
                Gpu::Shader::Use(Material::Parse("Materials/ShadowCaster"), {}, VeilFeature({.veiling = veiling}));
            shader.Set("uViewProjection", projection);
            ApplyVeil(shader);
            speck.Draw(0, 3);
        }
    }

    void DrawOn(Gpu::Image& image, std::optional<Color> background, bool clearsDepth) const {
        image.BindAsTarget();
        {
            const DrawTimer timer{[&] { return fmt::format("clearing {}x{}", view.pixels.x, view.pixels.y); }};
            Gpu::Clear(background, clearsDepth);
        }
        list.Draw([this](const DrawList::Setup& setup) { Prepare(setup); },
                  DrawTimer::IsOn() ? fmt::format("{}x{}", view.pixels.x, view.pixels.y) : std::string{});
    }

    bool TakeShadowsAhead() {
        const std::optional<ShadowsAhead>& ahead = *shadowsAhead;
        if (!ahead || ahead->camera != &view.camera || ahead->layers != view.camera.cullingMask ||
            ahead->picture != Stage::HeldPicture() || ahead->picture == 0)
            return false;
        shadowProjection = ahead->projection;
        shadowsAhead->reset();
        return true;
    }

    void DrawShadows(Casters which) {
        const Bounds receivers = list.OpaqueBounds();
        if (receivers.IsEmpty()) return;
        shadowsAhead->reset();  // They are drawn over.
        shadowProjection = lighting.ShadowProjection(receivers, ShadowMapSide);
        shadowMap->BindAsTarget();
        {
            const DrawTimer timer{[] { return std::string{"clearing the shadow map"}; }};
            Gpu::Clear({}, true);
        }
        DrawCasters(which);
    }

    // Into the shadow map, with its projection. Only the far sides are drawn, so that a lit face never shadows itself.
    void DrawCasters(Casters which) const {
        const DrawList casters{stage, view.camera, Frustum{*shadowProjection}, which};
        if (casters.IsEmpty()) return;
        shadowMap->BindAsTarget();
        Gpu::Apply({.faces = Gpu::Faces::back, .testsDepth = true, .writesDepth = true});
        casters.Draw(
            [this](const DrawList::Setup& setup) {
                const Gpu::Shader& shader =
                    Gpu::Shader::Use(Material::Parse("Materials/ShadowCaster"), {}, VeilFeature(setup));
                shader.Set("uViewProjection", *shadowProjection);
                ApplyVeil(shader);
            },
            "shadow map");
    }

    void Prepare(const DrawList::Setup& setup) const {
        const Surface& surface = *setup.surface;
        const Material material = replacement ? replacement : surface.material.Or(Material::Parse("Materials/Lit"));
        const Material::Style& style = material.GetStyle();
        const Blend blend = replacement ? style.blend : surface.blend;
        const bool mayFade = blend == Blend::opaque && setup.veiling == Veiling::hidden;

        unsigned features = VeilFeature(setup);
        if (shadowProjection) features |= Gpu::Shader::Shadows;
        if (shadowProjection && lighting.SunShadows() == LightShadows::soft) features |= Gpu::Shader::SoftShadows;
        if (surface.texture || material.GetTexture("_MainTex")) features |= Gpu::Shader::Textured;
        if (setup.isGround) features |= Gpu::Shader::Ground;
        const Gpu::Shader& shader = Gpu::Shader::Use(material, surface.texture, features);
        Gpu::Apply({.blend = mayFade ? Blend::alpha : blend,
                    .faces = style.twoSided ? Gpu::Faces::both : Gpu::Faces::front,
                    .testsDepth = style.depthTest,
                    .writesDepth = style.blend == Blend::opaque},
                   shader);
        shader.Set("uViewProjection", view.viewProjection);
        shader.Set("uToEye", Vec4{-view.forward, 0});
        shader.Set("uTextureOffset", Vec4{surface.textureOffset, 0, 0});
        shader.Set("uTime", Vec4{Time::SinceStart()});
        lighting.Apply(shader, setup.lamps, setup.isSunlit);
        if (setup.isGround) shader.Set("uGroundLamps", *groundLight);
        ApplyVeil(shader);
        if (shadowProjection) {
            shader.Set("uShadowProjection", *shadowProjection);
            shader.Set("uShadowMap", *shadowMap);
        }
    }

    static unsigned VeilFeature(const DrawList::Setup& setup) {
        if (setup.veiling == Veiling::none) return 0;
        return setup.veiling == Veiling::hidden ? Gpu::Shader::Hidden : Gpu::Shader::Veiled;
    }

    void ApplyVeil(const Gpu::Shader& shader) const {
        const Camera::Veil& veil = view.camera.veil;
        if (!veil.mask) return;
        shader.Set("uVeilProjection", view.viewProjection);
        shader.Set("uVeilTint", Vec4{veil.tint.r, veil.tint.g, veil.tint.b, 1});
        shader.Set("uVeilMask", veil.mask->OnGpu());
    }

    const Stage& stage;
    const View& view;
    const Material& replacement;
    Lighting lighting;
    DrawList list;
    std::optional<Mat4> shadowProjection;
};

}  // namespace

void DrawWorld(const Stage& stage, const Camera& camera, const TexturePtr& target, const Material& replacement) {
    const View view{camera, target ? target->Size() : Graphics::WorldResolution(), camera.Aspect()};
    const auto background = camera.clear == Camera::Clear::color ? std::optional{camera.background} : std::nullopt;
    WorldPass{stage, view, replacement}.DrawInto(target, background, camera.smoothEdges, Gpu::ChosenEdgeSmoothing());
}

void DrawShadowsAhead(const Stage& stage, const Camera& camera) {
    const View view{camera, camera.target ? camera.target->Size() : Graphics::WorldResolution(), camera.Aspect()};
    const Material none;
    WorldPass{stage, view, none}.DrawShadowsAhead();
}

void Rehearse(const Stage& stage, const Camera& camera, std::span<const Material> materials,
              std::span<const Material> marks) {
    const View view{camera, camera.target->Size(), camera.Aspect()};
    const Material none;
    WorldPass pass{stage, view, none};
    if (!camera.smoothEdges) return pass.Rehearse(camera.target->OnGpu(), materials, marks);
    if (Gpu::ChosenEdgeSmoothing() == Gpu::EdgeSmoothing::samples)
        return pass.Rehearse(SamplesOf(view.pixels), materials, marks);
    const TexturePtr& picture = ScratchOf(view.pixels).picture;
    pass.Rehearse(picture->OnGpu(), materials, marks);
    ReadyEdgeSmoothing(camera.target, picture);
}

TexturePtr Photograph(Ref<SceneObject> subject, Vec2i size) {
    const Stage stage = Stage::Below(subject);
    if (stage.cameras.empty()) throw ContentError{subject->name + ": a portrait needs a camera"};
    const View view{*stage.cameras.front(), size, static_cast<float>(size.x) / size.y};
    TexturePtr picture = Texture::RenderTarget(size, true);
    // Drawn once, it takes samples even where they are slow: the filter would soften its small features.
    WorldPass{stage, view, {}}.DrawInto(picture, Transparent, true, Gpu::EdgeSmoothing::samples);
    return picture;
}

void ReadyPortraits() {
    static AppStatic<bool> isDone;
    if (std::exchange(*isDone, true)) return;
    Gpu::Image samples{Vec2i{4}, Gpu::Image::Kind::multisampled};
    samples.BindAsTarget();
    Gpu::Buffers speck;
    speck.Fill(std::array<WorldVertex, 1>{}, std::array<uint32_t, 3>{});
    // A portrait's studio casts no shadows and has no veil.
    const Gpu::Shader& shader = Gpu::Shader::Use(Material::Parse("Materials/Lit"));
    Gpu::Apply({.blend = Blend::opaque, .testsDepth = true, .writesDepth = true}, shader);
    speck.Draw(0, 3);
}

}  // namespace Drawing

/*
 * Turns sprites, texts, lines, trails and particles into geometry for one view. AddSketches finds
 * the kind of renderer and calls the matching method of a short-lived Sketcher. That method starts
 * a sketch with Begin, which settles the surface, and fills the geometry it gets back. Pictures
 * are laid on a Sheet, whose corners come in the order that AddQuad expects. Sketches are only
 * added at the end of the deque, so a geometry reference stays valid while further sketches begin.
 */
#include "engine/render/world/Sketches.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Strings.h"
#include "engine/render/Font.h"

namespace Drawing {
namespace {

constexpr float MaxSpritePixels = 512;
// One size for all particles of a system, near or far, so that they can share a texture and a
// sketch.
constexpr Vec2i ParticleResolution{96, 96};
constexpr int SolidParticleSides = 6;
constexpr float SolidParticleGlow = 0.45f;
constexpr int TextSizeStep = 6, MaxTextSize = 96;
constexpr float TextBaseline = -0.36f;  // In ems from the middle.
constexpr Color TextOutline{0.06f, 0.08f, 0.18f};

// A place with two directions along which a picture is laid.
struct Sheet {
    // The directions carry the scale too, so rectangles are given in the sheet's own units.
    Vec3 origin, right, up;

    std::array<Vec3, 4> Corners(Rect rect) const {
        const auto at = [&](float x, float y) { return origin + right * x + up * y; };
        const Vec2 min = rect.min, max = rect.Max();
        return {at(min.x, min.y), at(min.x, max.y), at(max.x, max.y), at(max.x, min.y)};
    }
    // A size of 2 by 1 reaches from (-1, -0.5) to (1, 0.5).
    std::array<Vec3, 4> Around(Vec2 size) const { return Corners({size * -0.5f, size}); }
};

class Sketcher {
public:
    Sketcher(std::deque<Sketch>& sketches, const Renderer& renderer, const View& view)
        : sketches(sketches), renderer(renderer), view(view) {}

    void DrawSprite(const SpriteRenderer& sprite) {
        if (!sprite.sprite) return;
        const Sheet sheet = SheetOf(sprite.facesCamera);
        // Extents may be negative: their size counts here, while the quad gets them signed and is
        // mirrored.
        const Vec2 size = glm::abs(sprite.extents) * Vec2{Length(sheet.right), Length(sheet.up)};
        if (!IsInView(sheet.origin, Length(size))) return;
        // Asks for a picture about as large as it appears, up to the limit.
        const Vec2 pixels = glm::min(size * view.PixelsPerUnit(sheet.origin), MaxSpritePixels);
        Begin("Materials/Unlit", sprite.sprite.TextureAt(pixels))
            .AddQuad(sheet.Around(sprite.extents), sprite.color, sheet.origin);
    }

    void DrawText(const WorldText& text) {
        const std::u32string codes = ToUtf32(text.text);
        Sheet sheet = SheetOf(text.facesCamera);
        const float height = text.height * Length(sheet.up);
        if (!IsInView(sheet.origin, height * Count(codes))) return;
        const int steps = TruncateToInt(height * view.PixelsPerUnit(sheet.origin) / TextSizeStep);
        // The next step above the size on screen: 40 pixels are 6 whole steps and give 42. Close
        // sizes thus share their glyphs as the camera moves.
        const int size = Clamp(steps, 1, MaxTextSize / TextSizeStep) * TextSizeStep + TextSizeStep;
        // From here on, one unit of the sheet is one pixel of a glyph: a height of 0.84 at size 42
        // gives 0.02.
        sheet.right *= text.height / size;
        sheet.up *= text.height / size;
        // Goes into the sketches before the text itself and takes its alpha, so that both fade
        // together.
        DrawGlyphs(codes, sheet, size, std::max(1, size / 10), TextOutline.WithAlpha(text.color.a));
        DrawGlyphs(codes, sheet, size, 0, text.color);
    }

    void DrawLine(const LineRenderer& line) {
        std::vector<Knot> knots;
        for (const Vec3& point : line.points) {
            // Goes by the number of points, not by length: three points give 0, 0.5 and 1. The
            // minimum keeps a single point from dividing by zero.
            const float along = static_cast<float>(knots.size()) / std::max(1, Count(line.points) - 1);
            knots.push_back({line.inWorldSpace ? point : line.object->TransformPoint(point),
                             Lerp(line.startWidth, line.endWidth, along), line.color});
        }
        DrawRibbon(knots);
    }

    void DrawTrail(const TrailRenderer& trail) {
        std::vector<Knot> knots;
        for (const TrailRenderer::Mark& mark : trail.Marks()) {
            // A mark 0.5 seconds old in a trail of 2 seconds has an age of 0.25 and keeps three
            // quarters of its alpha.
            const float age = InverseLerp(0, trail.time, Time::SinceStart() - mark.time);
            knots.push_back({mark.position, Lerp(trail.startWidth, trail.endWidth, age),
                             trail.color.WithAlpha(trail.color.a * (1 - age))});
        }
        // Joins the newest mark to where the object is now, or the trail would lag behind it.
        knots.push_back({trail.object->Position(), trail.startWidth, trail.color});
        DrawRibbon(knots);
    }

    void DrawParticles(ParticleSystem& system) {
        if (system.Particles().empty()) return;
        const bool isSolid = system.look == ParticleSystem::Look::solid;
        Geometry& geometry = isSolid         ? Begin("Materials/Lit")
                             : system.sprite ? Begin("Materials/Unlit", system.sprite.TextureAt(ParticleResolution))
                                             : Begin("Materials/SoftDot");
        // Belongs to the sketch just begun, so changes below affect all of the system's particles.
        // No other sketch may begin while it's in use.
        Blend& blend = sketches.back().surface.blend;
        if (system.additive) blend = Blend::add;

        for (const Particle& particle : system.Particles()) {
            const Vec3 position =
                system.worldSpace ? particle.position : system.object->TransformPoint(particle.position);
            const float size = system.ShownSize(particle);
            const Color color = system.ShownColor(particle);
            if (!IsInView(position, size)) continue;
            // One see-through particle in view is enough to blend the whole system; an additive
            // one stays additive.
            if (color.a < 1 && blend == Blend::opaque) blend = Blend::alpha;
            if (isSolid) {
                const Mat4 matrix = Tumbled(position, particle.rotation, size);
                geometry.Add({matrix, color, system.shape, SolidParticleSides, 1, SolidParticleGlow}, position);
            } else {
                const bool liesFlat = system.look == ParticleSystem::Look::flat;
                geometry.AddQuad(Turned(position, particle.rotation, liesFlat).Around(Vec2{size}), color, position);
            }
        }
    }

private:
    struct Knot {
        Vec3 position;
        float width = 0;
        Color color;
    };

    Geometry& Begin(std::string_view usualMaterial, TexturePtr texture = {}) {
        // The renderer's own material goes before the usual one, and the material decides the
        // blend.
        Surface surface{renderer.material.Or(Material::Parse(usualMaterial)), std::move(texture),
                        renderer.textureOffset};
        surface.blend = surface.material.GetStyle().blend;
        return sketches.emplace_back(Sketch{std::move(surface)}).geometry;
    }

    // Tests a cube around the sphere, so something slightly outside may pass.
    bool IsInView(Vec3 center, float radius) const { return view.frustum.Touches({center - radius, center + radius}); }

    Sheet SheetOf(bool facesCamera) const {
        const Mat4& matrix = renderer.object->LocalToWorld();
        if (!facesCamera) return {matrix[3], matrix[0], matrix[1]};
        // Takes the directions of the view but the lengths of the object's axes: its scale still
        // counts, its rotation doesn't.
        return {matrix[3], view.right * Length(Vec3{matrix[0]}), view.up * Length(Vec3{matrix[1]})};
    }

    // Clockwise, which on the ground is the way a yaw turns.
    Sheet Turned(Vec3 position, float radians, bool liesFlat) const {
        const Vec3 right = liesFlat ? Axis::Right : view.right;
        const Vec3 up = liesFlat ? Axis::Forward : view.up;
        const float cos = std::cos(radians), sin = std::sin(radians);
        // After a quarter turn, right points down and up points right.
        return {position, right * cos - up * sin, right * sin + up * cos};
    }

    static Mat4 Tumbled(Vec3 position, float radians, float size) {
        // A unit vector along none of the axes, so that a single angle tumbles the shape in all
        // three.
        constexpr Vec3 SkewAxis{0.6f, 0.48f, 0.64f};
        // Read from the inside out, this is the reverse of what happens to a point: it's scaled,
        // turned and then moved.
        return glm::scale(glm::rotate(glm::translate(Mat4{1}, position), radians, SkewAxis), Vec3{size});
    }

    // The sheet is in pixels of the glyphs.
    void DrawGlyphs(const std::u32string& codes, const Sheet& sheet, int size, int outline, Color color) {
        Vec2 pen{0, TextBaseline * size};
        // Starts half the text's width to the left, which centres it: advances of 0.5 and 0.7 at
        // size 20 give -12. The outline isn't part of the advance, so both passes line up.
        for (const char32_t code : codes) pen.x -= Font::Advance(code, true) * size / 2;
        Geometry* geometry = nullptr;
        for (const char32_t code : codes) {
            const Font::Glyph& glyph = Font::Rasterise(code, true, size, outline);
            if (glyph.atlas) {
                // A surface has one texture, so a glyph from another atlas needs a new sketch. The
                // first glyph starts one in any case, or the text could end up in the sketch of
                // its outline.
                if (!geometry || sketches.back().surface.texture != glyph.atlas) {
                    geometry = &Begin("Materials/WorldText", glyph.atlas);
                }
                geometry->AddQuad(sheet.Corners({pen + glyph.box.min, glyph.box.size}),
                                  glyph.isColored ? Color{}.WithAlpha(color.a) : color, sheet.origin, glyph.uv);
            }
            // Also for glyphs without a picture, which still take up room.
            pen.x += Font::Advance(code, true) * size;
        }
    }

    void DrawRibbon(const std::vector<Knot>& knots) {
        if (knots.size() < 2) return;
        const auto halfAcross = [&](size_t i) {
            // The direction between both neighbours, or from the knot itself at an end. Crossed
            // with the way to the eye, it gives an edge that shows the ribbon's broad side to the
            // camera.
            const Vec3 along = knots[std::min(i + 1, knots.size() - 1)].position - knots[i > 0 ? i - 1 : 0].position;
            return Normalized(Cross(along, view.ToEye(knots[i].position))) * (knots[i].width / 2);
        };
        Geometry& geometry = Begin("Materials/Unlit");
        for (size_t i = 0; i + 1 < knots.size(); ++i) {
            const Vec3 from = knots[i].position, to = knots[i + 1].position;
            // The next quad starts with the same edge as this one ends with, so no gap opens at a
            // bend.
            const Vec3 a = halfAcross(i), b = halfAcross(i + 1);
            // A quad has one colour, so fading goes in steps from knot to knot.
            geometry.AddQuad({from - a, from + a, to + b, to - b}, Lerp(knots[i].color, knots[i + 1].color, 0.5f),
                             from);
        }
    }

    std::deque<Sketch>& sketches;
    const Renderer& renderer;
    const View& view;
};

}  // namespace

// The first matching kind ends the search, and a renderer of another kind adds nothing.
void AddSketches(std::deque<Sketch>& sketches, Renderer& renderer, const View& view) {
    Sketcher sketcher{sketches, renderer, view};
    if (auto* particles = dynamic_cast<ParticleSystem*>(&renderer)) return sketcher.DrawParticles(*particles);
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer)) return sketcher.DrawSprite(*sprite);
    if (auto* text = dynamic_cast<WorldText*>(&renderer)) return sketcher.DrawText(*text);
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) return sketcher.DrawLine(*line);
    if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) return sketcher.DrawTrail(*trail);
}

}  // namespace Drawing

/*
 * Collects the triangles of the widgets that one camera sees and draws them on the screen in as
 * few calls as their order allows. DrawCanvases takes the placements in turn, points the brush at
 * each with Begin and lets its graphic call Draw; the batches go to Painter once the last widget
 * is done. Draw writes pose, fades, greyness and shape into the vertices, so that widgets
 * differing only in these can share a call. It and the scale methods read the current placement,
 * so Begin has to come first.
 */
#include "engine/widgets/WidgetBrush.h"

#include <array>
#include <numeric>
#include <utility>

#include "engine/widgets/detail/Placement.h"

namespace {

constexpr float GreyBrightness = 0.82f;
constexpr float Unbounded = 1e5f;  // Half the size of the shape of triangles that have none.

// The shader's switches, summed in one vertex value.
constexpr float TexturedFlag = 1;
// Each switch has its own bit, so a sum of 3 means both textured and grey.
constexpr float GreyFlag = 2;

// DrawBatches picks among these: clipped inside a rounded mask, with or without a picture, else
// value for a picture and plain for none.
struct ShapeMaterial {
    Material value = Material::Parse("Materials/WidgetShape");
    Material plain = Material::Parse("Materials/WidgetShapePlain");
    Material clipped = Material::Parse("Materials/WidgetShapeClipped");
};
AppStatic<ShapeMaterial> shapeMaterial;

// Widgets inside a rounded mask, and batches without a picture, draw with shaders of their own. They are readied with
// the first canvas, with no picture and with either kind of picture that a driver may compile apart, so that the
// first such mask or batch does not wait.
void ReadyShapes() {
    static AppStatic<bool> isReady;
    if (std::exchange(*isReady, true)) return;
    // Three equal vertices cover no area, so these draws leave nothing on the screen.
    const std::array<Painter::Vertex, 3> speck{};
    constexpr std::array<uint32_t, 3> Corners{0, 1, 2};
    // A side of 4 is a power of two and a side of 3 is not.
    for (const TexturePtr& texture :
         {TexturePtr{}, Texture::RenderTarget({4, 4}, false), Texture::RenderTarget({3, 3}, false)}) {
        Painter::DrawOnScreen({speck, Corners, texture, shapeMaterial->clipped});
    }
    Painter::DrawOnScreen({speck, Corners, {}, shapeMaterial->plain});
}

bool SameRect(const Rect& a, const Rect& b) {
    return a.min == b.min && a.size == b.size;
}

// Compares what DrawBatches sets once per call, apart from the picture, which BatchFor checks.
// Whatever is set per call in future has to be compared here too.
bool CanShareBatch(const Placement& a, const Placement& b) {
    return !a.graphic->material && !b.graphic->material && SameRect(a.clip, b.clip) && a.clipRadius == b.clipRadius &&
           SameRect(a.roundedClip, b.roundedClip);
}

bool IsDrawn(const Placement& widget) {
    if (!widget.graphic || widget.alpha <= 0 || widget.clip.size.x <= 0 || widget.clip.size.y <= 0) return false;
    const auto mask = widget.object->Get<Mask>();
    // An enabled mask may cut its children without showing its own graphic.
    if (mask && mask->Enabled() && !mask->showGraphic) return false;

    // Shadows and long texts reach beyond their rectangles, so only what is well out of sight is left out.
    constexpr float Reach = 400;
    // In screen pixels: at a canvas scale of 2 the clip grows by 800 on every side.
    const Vec2 reach{Reach * widget.canvasScale};
    return widget.ScreenRect().Overlaps({widget.clip.min - reach, widget.clip.size + 2.0f * reach});
}

}  // namespace

void WidgetBrush::DrawCanvases(Ref<Camera> camera) {
    const bool hasCanvas = std::ranges::any_of(
        Canvas::All(), [&](Ref<Canvas> canvas) { return canvas && canvas->ActiveCamera() == camera; });
    if (!hasCanvas) return;
    ReadyShapes();

    // The batches keep pointers into this vector, so it must stay unchanged until DrawBatches is
    // done.
    const std::vector<Placement> widgets = Placement::All(Placement::Purpose::drawing);
    WidgetBrush brush;
    for (const Placement& widget : widgets) {
        if (widget.camera != camera || !IsDrawn(widget)) continue;
        brush.Begin(widget);
        widget.graphic->Draw(brush);
    }
    brush.DrawBatches();
}

void WidgetBrush::AddQuad(Triangles& triangles, const Rect& rect, const Rect& uv, Color bottom, Color top) {
    // Two triangles that meet along the diagonal from bottom left to top right, as six separate
    // vertices. The same corners pick the place in the picture and the bottom or top colour.
    static constexpr Vec2 Corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (const Vec2& corner : Corners) {
        triangles.push_back({rect.min + rect.size * corner, uv.min + uv.size * corner, corner.y > 0 ? top : bottom});
    }
}

void WidgetBrush::Draw(const Triangles& triangles, const Paint& paint) {
    if (triangles.empty()) return;
    const float pixels = PixelsPerUnit();
    const Shape shape = paint.shape.value_or(Shape{});
    // Without a shape the half size is so large that the cut does not reach the triangles.
    const Vec2 halfSize = paint.shape ? shape.rect.size * (pixels / 2) : Vec2{Unbounded};
    // No more than half the shorter side: a shape of 100 by 20 pixels with radius 30 gets 10,
    // which makes its ends round.
    const float radius = std::min({shape.radius * pixels, halfSize.x, halfSize.y});
    const float flags = (paint.texture ? TexturedFlag : 0) + (paint.grey || placement->grey ? GreyFlag : 0);
    // The blur is at least one pixel wide, which keeps the edge smooth at any size.
    const Vec4 style{radius, shape.ring * pixels, std::max(shape.blur * pixels, 1.0f), flags};
    // Only a widget that is grey by its placement is dimmed; grey asked for by the paint sets just
    // the flag.
    const float light = placement->brightness * (placement->grey ? GreyBrightness : 1);

    // Starts inside out, so that the first vertex sets both corners.
    Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
    for (const WidgetVertex& vertex : triangles) {
        const Vec2 at = placement->ToScreen(vertex.position);
        low = glm::min(low, at);
        high = glm::max(high, at);
    }
    Batch& batch = BatchFor(paint.texture, {low, high - low});
    for (const WidgetVertex& vertex : triangles) {
        const Color color = vertex.color;
        // custom0 gives the vertex's place from the shape's centre and the half size, in pixels
        // along the object's own axes. With that in the vertices, differently shaped quads need no
        // setting per call.
        batch.vertices.push_back(
            {.position = {placement->ToScreen(vertex.position), 0},
             .uv = vertex.uv,
             .color = {color.r * light, color.g * light, color.b * light, color.a * placement->alpha},
             .custom0 = {(vertex.position - shape.rect.Center()) * pixels, halfSize},
             .custom1 = style});
    }
}

void WidgetBrush::Modify(Triangles& triangles) const {
    if (triangles.empty()) return;
    // Modifiers run in component order, each on what the last one left, and may change the number
    // of vertices.
    for (const Ref<Component> component : placement->object->Components()) {
        const auto modifier = component.As<VertexModifier>();
        if (modifier && modifier->Enabled()) modifier->Modify(triangles);
    }
}

float WidgetBrush::PixelsPerUnit() const {
    // The first two columns are the screen steps of one unit along x and y. Their lengths are the
    // same however the widget is turned; the larger counts when it is stretched.
    return std::max(Length(Vec2{placement->toScreen[0]}), Length(Vec2{placement->toScreen[1]}));
}

float WidgetBrush::RasterScale() const {
    constexpr float Step = 0.5f;
    constexpr float Slack = 0.15f;  // A bounce may magnify this much before the next step is taken.
    constexpr float Largest = 4;
    // The widget's scale relative to its canvas, rounded up to steps of 0.5 once past the slack:
    // 1.1 gives 1, and 1.2 gives 1.5. The result stays between 0.5 and 4 times the canvas scale.
    const float ownScale = PixelsPerUnit() / placement->canvasScale;
    return placement->canvasScale * Clamp(std::ceil((ownScale - Slack) / Step) * Step, Step, Largest);
}

Vec2 WidgetBrush::Snap(Vec2 local) const {
    const Mat4& toScreen = placement->toScreen;
    const bool isUpright = toScreen[0].y == 0 && toScreen[1].x == 0;
    // Moving to whole pixels helps only where one glyph pixel covers one screen pixel, on a widget
    // that is not turned.
    if (!isUpright || !Approximately(PixelsPerUnit(), RasterScale())) return local;
    const Vec2 screen = placement->ToScreen(local);
    // The correction is taken back into local units: at 2 pixels per unit, a screen x of 10.3
    // moves the point by -0.15.
    return local + (glm::round(screen) - screen) / Vec2{toScreen[0].x, toScreen[1].y};
}

void WidgetBrush::Begin(const Placement& widget) {
    placement = &widget;
}

WidgetBrush::Batch& WidgetBrush::BatchFor(const TexturePtr& texture, const Rect& area) {
    const auto overlaps = [&](const Rect& drawn) {
        return drawn.min.x <= area.Max().x && area.min.x <= drawn.Max().x && drawn.min.y <= area.Max().y &&
               area.min.y <= drawn.Max().y;
    };
    const auto add = [&](Batch& batch) -> Batch& {
        const Vec2 low = glm::min(batch.bounds.min, area.min);
        batch.bounds = {low, glm::max(batch.bounds.Max(), area.Max()) - low};
        batch.areas.push_back(area);
        return batch;
    };
    // A widget's own material draws alone.
    const bool isShared = !placement->graphic->material;
    // Looks from the newest batch back. A match is taken before the overlap test, since joining it
    // still draws after all it holds; the search stops at a batch that differs and overlaps, as
    // going further back would put this widget beneath it.
    for (auto later = batches.rbegin(); isShared && later != batches.rend(); ++later) {
        if (later->texture == texture && CanShareBatch(*later->widget, *placement)) return add(*later);
        // The joint bounds are a quick first test. They also span gaps between the areas, so the
        // areas decide.
        if (overlaps(later->bounds) && std::ranges::any_of(later->areas, overlaps)) break;
    }
    // Growing the vector may move the batches, so a reference returned earlier must not be kept
    // across calls.
    return batches.emplace_back(Batch{placement, texture, {}, {area}, area});
}

void WidgetBrush::DrawBatches() {
    std::vector<uint32_t> indices;
    for (const Batch& batch : batches) {
        const Placement& widget = *batch.widget;
        // A graphic's own material is used with its own settings; Painter still gets the
        // rectangular clip.
        Material material = widget.graphic->material;
        if (!material && widget.clipRadius > 0) {
            material = shapeMaterial->clipped;
            material.SetVector("_ClipRect", {widget.roundedClip.Center(), widget.roundedClip.size * 0.5f});
            material.SetFloat("_ClipRadius", widget.clipRadius);
        } else if (!material) {
            material = batch.texture ? shapeMaterial->value : shapeMaterial->plain;
        }
        // Vertices are not shared between triangles, so the indices simply count up from 0.
        indices.resize(batch.vertices.size());
        std::iota(indices.begin(), indices.end(), 0);
        Painter::DrawOnScreen({batch.vertices, indices, batch.texture, material, widget.clip});
    }
    batches.clear();
}

#pragma once

#include <vector>

#include "engine/render/Painter.h"
#include "engine/widgets/Image.h"

class Camera;
struct Placement;

// What a Graphic draws with, in its object's own space. The brush adds the pose, the fades and the masks of the
// widgets above, and gathers all it can into one draw call.
class WidgetBrush {
public:
    using Triangles = std::vector<WidgetVertex>;

    // A rounded rectangle that the triangles are cut to, with a smooth edge at any size.
    struct Shape {
        Rect rect;
        float radius = 0;
        float ring = 0;  // Above 0, only a band this wide along the edge is left.
        float blur = 0;
    };

    struct Paint {
        TexturePtr texture;
        std::optional<Shape> shape;
        bool grey = false;
    };

    // Draws the canvases of that camera, or the overlays for an empty one.
    static void DrawCanvases(Ref<Camera> camera);

    static void AddQuad(Triangles& triangles, const Rect& rect, const Rect& uv, Color bottom, Color top);

    void Draw(const Triangles& triangles, const Paint& paint);
    // Runs the object's vertex modifiers.
    void Modify(Triangles& triangles) const;

    float PixelsPerUnit() const;
    // The same in coarse steps, to rasterise at: a widget that grows or bounces does not fill the caches.
    float RasterScale() const;
    // The nearest point that falls between pixels, so that glyphs stay sharp.
    Vec2 Snap(Vec2 local) const;

private:
    // Triangles that are drawn in one call. What a widget draws joins the last batch that shares its picture and its
    // cut, unless something in a later batch overlaps it: what overlaps keeps its order.
    struct Batch {
        const Placement* widget = nullptr;  // The first, whose material and cut all share.
        TexturePtr texture;
        std::vector<Painter::Vertex> vertices;
        std::vector<Rect> areas;  // On the screen, of what each draw added.
        Rect bounds;              // Of all the areas.
    };

    void Begin(const Placement& widget);
    Batch& BatchFor(const TexturePtr& texture, const Rect& area);
    void DrawBatches();

    const Placement* placement = nullptr;
    std::vector<Batch> batches;
};

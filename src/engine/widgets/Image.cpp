/*
 * Draws an image as layers of coloured triangles, from the bottom up: shadow, lip, face, gloss and
 * border. Image::Draw makes an ImageLayers for that one call, which settles the rectangle first
 * and then hands each layer to the brush, mostly with a rounded shape to clip it. A straight fill
 * shrinks a panel's rectangle at the start, whereas sprites and turning fills have their triangles
 * cut just before drawing. Only the face passes through the brush's Modify.
 */
#include "engine/widgets/Image.h"

#include "engine/widgets/WidgetBrush.h"

DEFINE_COMPONENT(Graphic)
DEFINE_COMPONENT(Image)
DEFINE_COMPONENT(Mask)
DEFINE_COMPONENT(VertexModifier)

namespace {

using Fill = Image::Fill;
using Shape = WidgetBrush::Shape;
using Triangles = WidgetBrush::Triangles;

constexpr Color ShadowColor{0.02f, 0.03f, 0.12f, 0.5f};
constexpr float ShadowDrop = 0.4f;  // Of its reach.
constexpr float LipDarkness = 0.85f;
constexpr float GlossInset = 4;

// A negative amount grows the rectangle, as Cover uses it.
Rect Inset(const Rect& rect, float by) {
    return {rect.min + by, rect.size - 2 * by};
}

// Weaker channels fade faster, so that amber darkens toward orange instead of toward mud.
Color Darkened(Color color, float amount) {
    // The floor keeps black from dividing by zero. At amount 1, (1, 0.5, 0) becomes (0.64, 0.16,
    // 0): green falls from a half of red to a quarter.
    const float strongest = std::max({color.r, color.g, color.b, 1e-3f});
    const auto darken = [&](float channel) {
        return channel * (1 - amount * 0.36f) * std::pow(std::max(channel, 0.0f) / strongest, amount);
    };
    return {darken(color.r), darken(color.g), darken(color.b), color.a};
}

// Keeps what lies on the side of the line through `origin` that `normal` points to.
Triangles CutToHalfPlane(const Triangles& triangles, Vec2 origin, Vec2 normal) {
    Triangles kept;
    for (size_t first = 0; first + 2 < triangles.size(); first += 3) {
        // Cutting one corner off a triangle leaves four at most, and the loop below fans them into
        // one or two triangles. A triangle wholly outside leaves none.
        std::array<WidgetVertex, 4> polygon;
        size_t corners = 0;
        for (size_t i = 0; i < 3; ++i) {
            const WidgetVertex& from = triangles[first + i];
            const WidgetVertex& to = triangles[first + (i + 1) % 3];
            const float fromSide = Dot(from.position - origin, normal);
            const float toSide = Dot(to.position - origin, normal);
            if (fromSide >= 0) polygon.at(corners++) = from;
            if ((fromSide >= 0) == (toSide >= 0)) continue;
            // The two sides differ in sign here, so the divisor is never zero. Distances of 3 and
            // -1 put the new corner at 0.75 of the edge, and its uv and colour are blended alike.
            const float t = fromSide / (fromSide - toSide);
            polygon.at(corners++) = {Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t),
                                     Lerp(from.color, to.color, t)};
        }
        for (size_t i = 2; i < corners; ++i) kept.insert(kept.end(), {polygon[0], polygon[i - 1], polygon[i]});
    }
    return kept;
}

// `side` is 1 for a turn that starts to the right, and -1 for one to the left.
Triangles CutToSector(const Triangles& triangles, Vec2 center, float turns, float side) {
    const float angle = turns * 2 * Pi;
    // Points back from the sweeping hand into the part already covered. A quarter turn to the
    // right gives (0, 1), which leaves the upper right quarter of the first half.
    const Vec2 behindHand{-side * std::cos(angle), std::sin(angle)};
    Triangles firstHalf = CutToHalfPlane(triangles, center, {side, 0});
    if (turns <= 0.5f) return CutToHalfPlane(firstHalf, center, behindHand);
    // A sector wider than half a turn is no longer the overlap of two half-planes, so the first
    // half is kept whole and the remainder is cut from the other. The two halves do not overlap,
    // so nothing is blended twice.
    const Triangles rest = CutToHalfPlane(CutToHalfPlane(triangles, center, {-side, 0}), center, behindHand);
    firstHalf.insert(firstHalf.end(), rest.begin(), rest.end());
    return firstHalf;
}

// The part of the rectangle that a straight fill covers.
Rect FilledPart(Rect rect, Fill fill, float amount) {
    if (fill == Fill::none || fill == Fill::clockwise || fill == Fill::counterClockwise) return rect;
    const int axis = fill == Fill::left || fill == Fill::right ? 0 : 1;
    // Filling from the right or top moves the low edge instead. A width of 200 from -100, filled
    // by 0.25 from the right, covers 50 to 100.
    if (fill == Fill::right || fill == Fill::top) rect.min[axis] += rect.size[axis] * (1 - amount);
    rect.size[axis] *= amount;
    return rect;
}

// Draws the layers of one image, from its shadow up to its border.
class ImageLayers {
public:
    ImageLayers(const Image& image, WidgetBrush& brush) : image(image), brush(brush), rect(image.object->LocalRect()) {
        if (image.sprite && image.preserveAspect) {
            // Fits the visible part of the sprite and centres it: 200 by 100 in a square of 100
            // becomes 100 by 50. The floor keeps an empty sprite from dividing by zero.
            const Vec2 native = glm::max(image.sprite.Size() * image.uv.size, Vec2{1e-3f});
            const Vec2 size = native * std::min(rect.size.x / native.x, rect.size.y / native.y);
            rect = {rect.Center() - size * 0.5f, size};
        }
        // A panel shrinks instead of being cut, so that a bar keeps its round end.
        if (!image.sprite) rect = FilledPart(rect, image.fill, amount);
    }

    void Draw() {
        if (rect.size.x <= 0 || rect.size.y <= 0 || (image.fill != Fill::none && amount <= 0)) return;
        const float alpha = image.color.a;
        // Taken from the rectangle after any shrinking, so a nearly empty bar still ends round.
        const float radius = std::min({image.radius, rect.size.x / 2, rect.size.y / 2});
        if (image.shadow > 0) {
            const Color shadow = ShadowColor.WithAlpha(ShadowColor.a * alpha);
            // A shadow of 10 sits 4 units lower, and its blur of 20 reaches 10 beyond the dropped
            // rectangle.
            const Rect dropped{rect.min - Vec2{0, image.shadow * ShadowDrop}, rect.size};
            DrawShape({dropped, radius + image.shadow / 2, 0, 2 * image.shadow}, shadow, shadow);
        }

        // The body ends under the border, or its colour would fringe the outer edge.
        const float tuck = image.borderColor.a >= 1 ? image.border / 2 : 0;
        Shape body{Inset(rect, tuck), std::max(radius - tuck, 0.0f), 0, image.blur};
        if (image.lip > 0) {
            const Color edge = Darkened(image.color, LipDarkness);
            DrawShape(body, edge, edge);
            // The dark body is already drawn, and the face now starts higher so that a strip of it
            // stays in view. With a border of 4 and a lip of 6, the body starts at 2 and the face
            // at 2 + 6 + 2 = 10, which leaves the 6 units above the border. The gloss uses this
            // raised body too.
            body.rect.min.y += image.lip + tuck;
            body.rect.size.y -= image.lip + tuck;
        }
        if (alpha > 0) DrawFace(body);
        if (image.gloss > 0) DrawGloss(body, tuck);
        if (image.border > 0) DrawShape({rect, radius, image.border}, image.borderColor, image.borderColor);
    }

private:
    void DrawFace(const Shape& body) {
        const Color bottom = Darkened(image.color, image.shade);
        Triangles triangles;
        WidgetBrush::Paint paint{.grey = image.grey};
        if (image.sprite) {
            AddSprite(triangles, body.rect, bottom);
            // The size in units of the whole sprite, not just of the part that uv shows: 50 units
            // showing half of it make 100, or 200 pixels at a raster scale of 2. Sliced borders
            // keep their native size, so there the sprite's own size decides.
            const Vec2 drawn = IsSliced() ? image.sprite.Size() : body.rect.size / glm::abs(image.uv.size);
            paint.texture = image.sprite.TextureAt(glm::clamp(glm::round(drawn * brush.RasterScale()), 1.0f, 4096.0f));
            if (body.radius > 0) paint.shape = body;
        } else {
            // A material of its own expects its coordinates to span the rectangle exactly.
            WidgetBrush::AddQuad(triangles, image.material ? body.rect : Cover(body), image.uv, bottom, image.color);
            paint.shape = body;
        }
        // The fill is cut before the modifiers run, so they receive the cut triangles and may move
        // them freely.
        triangles = Filled(std::move(triangles));
        brush.Modify(triangles);
        brush.Draw(triangles, paint);
    }

    void DrawGloss(const Shape& body, float tuck) {
        // Low bodies get a thinner margin: 4 units at a height of 40, but 2 at 16.
        const float inset = std::min(GlossInset, body.rect.size.y / 8) + tuck;
        Rect band = Inset(body.rect, inset);
        band.size.y /= 2;
        band.min.y += band.size.y;
        const Color light{1, 1, 1, image.gloss * image.color.a};
        // The upper half of a shape that follows the body's edge.
        Triangles triangles;
        // The quad reaches a unit past the band at the sides and top, to leave room for the
        // shape's soft edge, but not below, where it must end at the middle. The light rises from
        // a quarter of its strength there to the full at the top.
        WidgetBrush::AddQuad(triangles, {band.min - Vec2{1, 0}, band.size + Vec2{2, 1}}, {},
                             light.WithAlpha(light.a / 4), light);
        brush.Draw(Filled(std::move(triangles)),
                   {.shape = Shape{Inset(body.rect, inset), std::max(body.radius - inset, 0.0f)}});
    }

    void DrawShape(const Shape& shape, Color bottom, Color top) {
        Triangles triangles;
        WidgetBrush::AddQuad(triangles, Cover(shape), {}, bottom, top);
        brush.Draw(Filled(std::move(triangles)), {.shape = shape, .grey = image.grey});
    }

    // The shape's rectangle with room for its soft edge.
    Rect Cover(const Shape& shape) const { return Inset(shape.rect, -shape.blur / 2 - 1 / brush.PixelsPerUnit()); }

    bool IsSliced() const { return image.slice != Vec4{0}; }

    void AddSprite(Triangles& triangles, const Rect& area, Color bottom) const {
        if (!IsSliced()) return WidgetBrush::AddQuad(triangles, area, image.uv, bottom, image.color);

        // The slice is ordered left, top, right, bottom, so the low corner takes x and w and the
        // high one z and y.
        const Vec2 low{image.slice.x, image.slice.w}, high{image.slice.z, image.slice.y};
        // Borders too large for the area shrink together, each axis for itself: 20 and 20 in a
        // width of 30 become 15 each, with no middle left. Their uvs stay, so the borders are
        // squeezed rather than cropped.
        const Vec2 squeeze = glm::min(area.size / glm::max(low + high, Vec2{1e-3f}), Vec2{1});
        const Vec2 native = image.sprite.Size();
        const Vec2 edges[] = {area.min, area.min + low * squeeze, area.Max() - high * squeeze, area.Max()};
        const Vec2 uvs[] = {{0, 0}, low / native, 1.0f - high / native, {1, 1}};
        const auto cell = [](const Vec2* lines, int x, int y) {
            const Vec2 min{lines[x].x, lines[y].y};
            return Rect{min, Vec2{lines[x + 1].x, lines[y + 1].y} - min};
        };
        // The shade runs over the whole area rather than starting anew in each of the three rows.
        const auto colorAt = [&](int y) { return Lerp(bottom, image.color, (edges[y].y - area.min.y) / area.size.y); };
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 3; ++x) {
                WidgetBrush::AddQuad(triangles, cell(edges, x, y), cell(uvs, x, y), colorAt(y), colorAt(y + 1));
            }
        }
    }

    // Every layer is cut against the image's own rectangle, not the layer's, so that they all end
    // on the same line. A panel with a straight fill comes back uncut, since the constructor has
    // already shrunk it.
    Triangles Filled(Triangles triangles) const {
        if (image.fill == Fill::none || amount >= 1) return triangles;
        if (image.fill == Fill::clockwise) return CutToSector(triangles, rect.Center(), amount, 1);
        if (image.fill == Fill::counterClockwise) return CutToSector(triangles, rect.Center(), amount, -1);
        if (!image.sprite) return triangles;

        const Rect part = FilledPart(rect, image.fill, amount);
        const Vec2 along = image.fill == Fill::left || image.fill == Fill::right ? Vec2{1, 0} : Vec2{0, 1};
        // Keeps what lies between the low and high edges of the filled part, by two cuts that face
        // each other.
        return CutToHalfPlane(CutToHalfPlane(triangles, part.min, along), part.Max(), -along);
    }

    const Image& image;
    WidgetBrush& brush;
    Rect rect;
    // Not a number counts as empty. The initialiser reads the image member, which must therefore
    // stay declared before it.
    float amount = std::isnan(image.fillAmount) ? 0 : Clamp01(image.fillAmount);
};

}  // namespace

Vec2 Graphic::PreferredSize() const {
    return object->Size();
}

Vec2 Image::PreferredSize() const {
    return sprite ? sprite.Size() : Graphic::PreferredSize();
}

// Without a sprite the preferred size is the current one, so nothing changes.
void Image::SetNativeSize() {
    object->SetSize(PreferredSize());
}

void Image::Draw(WidgetBrush& brush) const {
    ImageLayers{*this, brush}.Draw();
}

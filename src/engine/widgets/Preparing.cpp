/*
 * Requests sprite textures and font glyphs ahead of time, at the pixel sizes at which widgets will
 * be drawn. One entry point walks a whole tree; the others take a single text or image, either
 * under its canvas or in a tree whose canvas scale is passed in. All of them multiply the scales
 * from the canvas down, step the result through RasterScale, and end in PrepareImage or
 * PrepareText. A size that cannot be known yet travels as an empty optional.
 */
#include "engine/core/Strings.h"
#include "engine/render/Font.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"

namespace Widgets {
namespace {

constexpr int LargestGlyph = 400;                      // As Text draws them.
constexpr std::u32string_view Digits = U"0123456789";  // Counts and times are filled in later.

// As WidgetBrush steps it for a widget of that scale within its canvas.
float RasterScale(float canvasScale, float ownScale) {
    constexpr float Step = 0.5f, Slack = 0.15f, Largest = 4;
    // Rounds up to steps of 0.5, but lets a scale exceed a step by 0.15 first: 1.1 gives ceil(1.9)
    // * 0.5 = 1, while 1.2 gives ceil(2.1) * 0.5 = 1.5. If this differed from the drawing code,
    // textures would be prepared at sizes that are not used.
    return canvasScale * Clamp(std::ceil((ownScale - Slack) / Step) * Step, Step, Largest);
}

bool Stretches(const SceneObject& widget) {
    return widget.AnchorMin() != widget.AnchorMax();
}

// The size of a widget whose parent has that size, or none is known. A rectangle that its anchors do not stretch
// keeps its own; one that they stretch follows its parent's, as layout will make it.
std::optional<Vec2> SizeWithin(const SceneObject& widget, std::optional<Vec2> parent) {
    Vec2 size = widget.Size();
    if (Stretches(widget)) {
        if (!parent) return std::nullopt;
        // In a parent 400 wide, anchors at 0.25 and 0.75 with a delta of -20 give 400 * 0.5 - 20 =
        // 180.
        size = *parent * (widget.AnchorMax() - widget.AnchorMin()) + widget.SizeDelta();
    }
    if (size.x <= 0 || size.y <= 0) return std::nullopt;
    return size;
}

void PrepareImage(const Owner& owner, const Image& image, const Sprite& sprite, float rasterScale,
                  std::optional<Vec2> size) {
    if (!sprite) return;
    const bool isSliced = image.slice != Vec4{0};
    Vec2 drawn = sprite.Size();
    // A sliced image is prepared at the sprite's own size, so it needs no widget size; any other
    // is skipped while its size is unknown.
    if (!isSliced) {
        if (!size) return;
        if (image.preserveAspect) {  // As the image fits it.
            const Vec2 native = glm::max(sprite.Size() * image.uv.size, Vec2{1e-3f});
            // The smaller ratio makes both sides fit: 100 by 50 in 300 by 100 gives min(3, 2) = 2,
            // so 200 by 100.
            size = native * std::min(size->x / native.x, size->y / native.y);
        }
        const float tuck = image.borderColor.a >= 1 ? image.border / 2 : 0;
        // The texture holds the whole sprite while the widget may show just a part, so a uv width
        // of 0.5 drawn 100 wide needs 200. The absolute value allows for mirrored uvs.
        drawn = glm::max(*size - 2 * tuck, 0.0f) / glm::abs(image.uv.size);
    }
    sprite.Prepare(owner, Vec2i{glm::clamp(glm::round(drawn * rasterScale), 1.0f, 4096.0f)});
}

void PrepareText(const Owner& owner, const Text& text, float rasterScale, const ToBeMade& made) {
    // Without a callback, or when it has no words for this text, the text's present content is
    // used.
    const std::optional<std::string> words = made.wordsOf ? made.wordsOf(text) : std::nullopt;
    std::u32string codes = ToUtf32(words ? *words : text.ShownText());
    codes += Digits;
    const int pixelSize = Clamp(RoundToInt(text.fontSize * rasterScale), 1, LargestGlyph);
    Font::Prepare(owner, codes, text.bold, pixelSize);
    // Outlined glyphs are requested besides the plain ones, with an outline of at least one pixel
    // however small the scale.
    if (text.outline > 0)
        Font::Prepare(owner, codes, text.bold, pixelSize, std::max(RoundToInt(text.outline * rasterScale), 1));
}

// The scale is the widget's own within the root, which may be the canvas and scaled by it.
void PrepareBelow(const Owner& owner, const SceneObject& widget, std::optional<Vec2> size, float canvasScale,
                  float ownScale, const ToBeMade& made) {
    // Nothing below a scale of zero would show, so the whole branch is skipped.
    if (ownScale <= 0) return;
    const float rasterScale = RasterScale(canvasScale, ownScale);
    for (const Ref<Component>& component : widget.Components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.Get())) {
            PrepareImage(owner, *image, image->sprite, rasterScale, size);
        }
        if (const auto* text = dynamic_cast<const Text*>(component.Get())) PrepareText(owner, *text, rasterScale, made);
    }
    // Inactive children are visited too, so that parts switched on later are ready. A child whose
    // size stays unknown still gets its texts and sliced images prepared.
    for (const Ref<SceneObject>& child : widget.Children()) {
        PrepareBelow(owner, *child, SizeWithin(*child, size), canvasScale, ownScale * std::abs(child->LocalScale().x),
                     made);
    }
}

std::optional<Vec2> RoomOf(const ToBeMade& made) {
    // A room without area in either direction counts as not given.
    return made.room.x > 0 && made.room.y > 0 ? std::optional{made.room} : std::nullopt;
}

}  // namespace

void PrepareToShow(const Owner& owner, Ref<SceneObject> root, float canvasScale, const ToBeMade& made) {
    if (!root) return;
    const std::optional<Vec2> room = RoomOf(made);
    // A root in a scene has been laid out already; a template's fills the room it is given.
    const Vec2 laidOut = root->Size();
    const std::optional<Vec2> size = room                             ? SizeWithin(*root, room)
                                     : laidOut.x > 0 && laidOut.y > 0 ? std::optional{laidOut}
                                                                      : std::nullopt;
    // The scale starts at 1 and the root's own local scale is left out; only those of its
    // descendants are multiplied in.
    PrepareBelow(owner, *root, size, canvasScale, 1, made);
}

namespace {

// A widget's scale within its canvas.
float ScaleIn(const Canvas& canvas, Ref<SceneObject> widget) {
    float ownScale = 1;
    // Stops short of the canvas, whose scale RasterScale takes separately. The absolute value lets
    // a mirrored widget count at its full size.
    for (; widget && widget != canvas.object; widget = widget->Parent()) ownScale *= std::abs(widget->LocalScale().x);
    return ownScale;
}

}  // namespace

float RasterScaleIn(const Canvas& canvas, Ref<SceneObject> widget) {
    return RasterScale(canvas.ScaleFactor(), ScaleIn(canvas, widget));
}

void PrepareToShow(const Owner& owner, const Text& text, std::string words) {
    const Ref<Canvas> canvas = RootCanvas(text.object);
    // Without a canvas there is no scale to prepare for.
    if (!canvas) return;
    const float ownScale = ScaleIn(*canvas, text.object);
    // Wraps the given words as the callback that PrepareText asks, so they replace the text's
    // present content. The captured reference is used only during this call.
    const ToBeMade made{.wordsOf = [&](const Text&) { return std::optional{words}; }};
    if (ownScale > 0) PrepareText(owner, text, RasterScale(canvas->ScaleFactor(), ownScale), made);
}

void PrepareToShow(const Owner& owner, const Image& image, const Sprite& sprite) {
    const Ref<Canvas> canvas = RootCanvas(image.object);
    if (!canvas) return;
    const float ownScale = ScaleIn(*canvas, image.object);
    const Vec2 size = image.object->Size();
    if (ownScale > 0) {
        PrepareImage(owner, image, sprite, RasterScale(canvas->ScaleFactor(), ownScale),
                     size.x > 0 && size.y > 0 ? std::optional{size} : std::nullopt);
    }
}

void PrepareToShow(const Owner& owner, const Image& image, const Sprite& sprite, float canvasScale,
                   const ToBeMade& made) {
    std::vector<Ref<SceneObject>> chain;
    // Collected from the image up and then read backwards, since each size follows from its
    // parent's.
    for (Ref<SceneObject> widget = image.object; widget; widget = widget->Parent()) chain.push_back(widget);
    std::optional<Vec2> size = SizeWithin(*chain.back(), RoomOf(made));
    float ownScale = 1;
    for (auto widget = chain.rbegin() + 1; widget < chain.rend(); ++widget) {
        // A widget that its anchors do not stretch brings its own size, so the sizes can become
        // known again below an ancestor whose size is not.
        size = SizeWithin(**widget, size);
        ownScale *= std::abs((*widget)->LocalScale().x);
    }
    if (ownScale > 0) PrepareImage(owner, image, sprite, RasterScale(canvasScale, ownScale), size);
}

}  // namespace Widgets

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
    return canvasScale * Clamp(std::ceil((ownScale - Slack) / Step) * Step, Step, Largest);
}

// Only a rectangle that its anchors do not stretch keeps the size it has before it is laid out.
std::optional<Vec2> FixedSize(const SceneObject& widget) {
    if (widget.AnchorMin() != widget.AnchorMax() || widget.Size().x <= 0 || widget.Size().y <= 0) return std::nullopt;
    return widget.Size();
}

void PrepareImage(const Owner& owner, const Image& image, const Sprite& sprite, float rasterScale) {
    if (!sprite) return;
    const bool isSliced = image.slice != Vec4{0};
    Vec2 drawn = sprite.Size();
    if (!isSliced) {
        const auto size = FixedSize(*image.object);
        if (!size) return;
        const float tuck = image.borderColor.a >= 1 ? image.border / 2 : 0;
        drawn = glm::max(*size - 2 * tuck, 0.0f) / glm::abs(image.uv.size);
    }
    sprite.Prepare(owner, Vec2i{glm::clamp(glm::round(drawn * rasterScale), 1.0f, 4096.0f)});
}

void PrepareText(const Owner& owner, const Text& text, float rasterScale) {
    std::u32string codes = ToUtf32(text.ShownText());
    codes += Digits;
    const int pixelSize = Clamp(RoundToInt(text.fontSize * rasterScale), 1, LargestGlyph);
    Font::Prepare(owner, codes, text.bold, pixelSize);
    if (text.outline > 0)
        Font::Prepare(owner, codes, text.bold, pixelSize, std::max(RoundToInt(text.outline * rasterScale), 1));
}

// The scale is the widget's own within the root, which may be the canvas and scaled by it.
void PrepareBelow(const Owner& owner, const SceneObject& widget, float canvasScale, float ownScale) {
    if (ownScale <= 0) return;
    const float rasterScale = RasterScale(canvasScale, ownScale);
    for (const Ref<Component>& component : widget.Components()) {
        if (const auto* image = dynamic_cast<const Image*>(component.Get())) {
            PrepareImage(owner, *image, image->sprite, rasterScale);
        }
        if (const auto* text = dynamic_cast<const Text*>(component.Get())) PrepareText(owner, *text, rasterScale);
    }
    for (const Ref<SceneObject>& child : widget.Children()) {
        PrepareBelow(owner, *child, canvasScale, ownScale * std::abs(child->LocalScale().x));
    }
}

}  // namespace

void PrepareToShow(const Owner& owner, Ref<SceneObject> root, float canvasScale) {
    if (root) PrepareBelow(owner, *root, canvasScale, 1);
}

void PrepareToShow(const Owner& owner, const Image& image, const Sprite& sprite) {
    const Ref<Canvas> canvas = RootCanvas(image.object);
    if (!canvas) return;
    float ownScale = 1;
    for (Ref<SceneObject> widget = image.object; widget && widget != canvas->object; widget = widget->Parent()) {
        ownScale *= std::abs(widget->LocalScale().x);
    }
    if (ownScale > 0) PrepareImage(owner, image, sprite, RasterScale(canvas->ScaleFactor(), ownScale));
}

}  // namespace Widgets

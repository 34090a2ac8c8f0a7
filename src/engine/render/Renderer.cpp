/*
 * Registers the drawable components and works out what some of them need: the size of a text in
 * the world and on the screen, a palette from its words, and the marks of a trail.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Strings.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"

DEFINE_COMPONENT(Renderer)
DEFINE_COMPONENT(Mesh)
DEFINE_COMPONENT(Model)
DEFINE_COMPONENT(SpriteRenderer)
DEFINE_COMPONENT(WorldText)
DEFINE_COMPONENT(LineRenderer)
DEFINE_COMPONENT(TrailRenderer)

float WorldText::Width() const {
    float width = 0;
    for (const char32_t code : ToUtf32(text)) width += Font::Advance(code, true) * height;
    return width;
}

std::optional<Rect> ScreenRectOf(const WorldText& text, const Camera& camera) {
    const Vec3 middle = text.object->Position();
    const Vec3 centre = camera.WorldToScreen(middle);
    if (centre.z <= 0) return std::nullopt;
    const SceneObject& sheet = text.facesCamera ? *camera.object : *text.object;
    const Vec2 across = Vec2{camera.WorldToScreen(middle + sheet.Right() * (text.Width() / 2))} - Vec2{centre};
    const Vec2 up = Vec2{camera.WorldToScreen(middle + sheet.Up() * (text.height / 2))} - Vec2{centre};
    // Adds both half edges without their signs, so that a tilted text still fits: (30, 10) and
    // (-5, 15) give a half size of (35, 25), a rectangle of 70 by 50.
    const Vec2 half = glm::abs(across) + glm::abs(up);
    return Rect{Vec2{centre} - half, half * 2.0f};
}

ModelPalette ModelPalette::Parse(std::string_view text) {
    ModelPalette palette;
    for (const std::string_view entry : SplitWords(text)) {
        const size_t colon = entry.find(':');
        if (colon == entry.npos) throw FormatError{"a palette entry reads slot:colour"};
        palette.colors[std::string{entry.substr(0, colon)}] = Color::Parse(entry.substr(colon + 1));
    }
    return palette;
}

void TrailRenderer::OnLateStep() {
    constexpr float MarkSpacing = 0.15f;
    const float now = Time::SinceStart();
    while (!marks.empty() && now - marks.front().time > time) marks.pop_front();

    const Vec3 position = object->Position();
    // Marks are added in order of time, which lets the loop above stop at the first young one. An
    // object at rest adds none until its last mark has run out, then one again.
    if (marks.empty() || Distance(marks.back().position, position) >= MarkSpacing) marks.push_back({position, now});
}

#include "engine/render/Renderer.h"

#include "engine/core/Strings.h"

DEFINE_COMPONENT(Renderer)
DEFINE_COMPONENT(Mesh)
DEFINE_COMPONENT(Model)
DEFINE_COMPONENT(SpriteRenderer)
DEFINE_COMPONENT(WorldText)
DEFINE_COMPONENT(LineRenderer)
DEFINE_COMPONENT(TrailRenderer)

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
    if (marks.empty() || Distance(marks.back().position, position) >= MarkSpacing) marks.push_back({position, now});
}

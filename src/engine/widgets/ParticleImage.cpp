/*
 * Draws each particle of the ParticleSystem on the same object as a quad in the widget's colour,
 * all in one call with one sprite texture.
 */
#include "engine/widgets/ParticleImage.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/widgets/WidgetBrush.h"

DEFINE_COMPONENT(ParticleImage)

void ParticleImage::Draw(WidgetBrush& brush) const {
    constexpr Vec2i TextureSize{128};
    const auto system = Get<ParticleSystem>();
    if (!system || !sprite) return;

    WidgetBrush::Triangles triangles;
    for (const Particle& particle : system->Particles()) {
        const size_t first = triangles.size();
        const Vec2 size{system->ShownSize(particle)};
        WidgetBrush::AddQuad(triangles, {-size / 2.0f, size}, {{0, 0}, {1, 1}}, color, color);
        const Quat turn = AngleAxis(particle.rotation * RadToDeg, Axis::Forward);
        // The quad was built around the origin, so it turns about its own centre before it moves
        // to the particle. The subspan leaves the quads of earlier particles alone.
        for (WidgetVertex& corner : std::span{triangles}.subspan(first)) {
            corner.position = particle.position + turn * Vec3{corner.position, 0};
        }
    }
    brush.Draw(triangles, {.texture = sprite.TextureAt(TextureSize)});
}

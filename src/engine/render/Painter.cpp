/*
 * Draws batches of triangles and copies of whole textures. Both end in Draw, which binds the
 * target, picks the shader, sets its state and clip, then fills the buffers and draws from them.
 * Widgets come through DrawBlended, which settles the default material and turns an opaque blend
 * into alpha. Blits bring their own corners and keep the blend of their material.
 */
#include "engine/render/Painter.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/gpu/Buffers.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Shader.h"
#include "engine/render/world/DrawTimer.h"

namespace Painter {
namespace {

AppStatic<Gpu::Buffers> stream;

void Draw(const Batch& batch, const Material& material, Blend blend, const Mat4& matrix, const TexturePtr& target,
          Graphics::Stencil stencil = Graphics::Stencil::none) {
    if (batch.indices.empty()) return;
    const Drawing::DrawTimer timer{[&] {
        const Vec2i size = target ? target->Size() : Screen::Size();
        return fmt::format("{}x{}: {} {}{}", size.x, size.y, material.GetStyle().shader, EnumName(blend),
                           batch.texture ? " textured" : "");
    }};
    Gpu::BindTarget(target);
    const Gpu::Shader& shader = Gpu::Shader::Use(material, batch.texture);
    shader.Set("uViewProjection", matrix);
    shader.Set("uTime", Vec4{Time::SinceStart()});
    Gpu::Apply({.blend = blend, .stencil = stencil}, shader);
    Gpu::SetClip(batch.clip);
    // Every batch refills the same buffers, so the draw must follow its own fill.
    stream->Fill(batch.vertices, batch.indices);
    stream->Draw(0, batch.indices.size());
    // Taken off again, or later draws could be cut to this batch's area.
    Gpu::SetClip({});
}

void DrawBlended(const Batch& batch, const Mat4& matrix, const TexturePtr& target) {
    const Material material = batch.material.Or(Material::Parse("Materials/Widget"));
    const Blend blend = material.GetStyle().blend;
    Draw(batch, material, blend == Blend::opaque ? Blend::alpha : blend, matrix, target);
}

// Widgets are drawn whatever their depth.
Mat4 Flattened(Mat4 matrix) {
    // Zeroes the row that yields depth, so every vertex gets z = 0 while x, y and w, and with them
    // the perspective, stay.
    for (int column = 0; column < 4; ++column) matrix[column].z = 0;
    return matrix;
}

}  // namespace

void DrawOnScreen(const Batch& batch) {
    const Vec2 size = Screen::Size();
    DrawBlended(batch, Flattened(glm::ortho(0.0f, size.x, 0.0f, size.y)), nullptr);
}

void DrawInWorld(const Batch& batch, const Camera& camera) {
    DrawBlended(batch, Flattened(camera.ViewProjection()), camera.target);
}

}  // namespace Painter

void Graphics::Blit(const TexturePtr& source, const TexturePtr& target, const Material& material, Stencil stencil) {
    if (!IsAvailable()) return;
    const Painter::Vertex corners[] = {
        {{-1, -1, 0}, {0, 0}}, {{-1, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}, {{1, -1, 0}, {1, 0}}};
    constexpr uint32_t Indices[] = {0, 1, 2, 0, 2, 3};
    const Material chosen = material.Or(Material::Parse("Materials/Copy"));
    // The corners run from -1 to 1 and so span the whole target already, which is why the matrix
    // is the identity.
    Painter::Draw({corners, Indices, source}, chosen, chosen.GetStyle().blend, Mat4{1}, target, stencil);
}

void Graphics::BlitFlatFirst(const TexturePtr& source, const TexturePtr& target, const Material& flat,
                             const Material& rest) {
    if (!IsAvailable()) return;
    if (!Gpu::HasStencil(target)) return Blit(source, target, rest);
    // The clear acts on the bound target and must come before both passes: the first marks pixels
    // and the second draws only where no mark stands, so old marks would leave holes.
    Gpu::BindTarget(target);
    {
        const Drawing::DrawTimer timer{[] { return std::string{"clearing the marks of flat pixels"}; }};
        Gpu::Clear({}, true);
    }
    Blit(source, target, flat, Stencil::marks);
    Blit(source, target, rest, Stencil::unmarked);
}

bool Graphics::SmoothsEdgesByFilter() {
    return Gpu::ChosenEdgeSmoothing() == Gpu::EdgeSmoothing::filter;
}

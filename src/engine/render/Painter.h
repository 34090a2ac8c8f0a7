#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/Material.h"

class Camera;

// Draws lists of triangles at once, in the order given, blended and two-sided. Only while a picture is drawn, that is,
// from a listener of Graphics::OnCameraDrawn. Each call is one draw call, so gather what shares a texture.
//
// The default material, "Materials/Widget", shows texture times colour. A shader reads a vertex as `position`, `uv`,
// `color`, `custom0` and `custom1`, and the batch's texture as `_MainTex`; see docs/content.md.
namespace Painter {

struct Vertex {
    Vec3 position;
    Vec2 uv;  // (0, 0) is the bottom left of every texture.
    Color color;
    Vec4 custom0, custom1;  // For the shader's own use.
};

struct Batch {
    std::span<const Vertex> vertices;
    std::span<const uint32_t> indices;
    TexturePtr texture;        // Null for white.
    Material material;         // Empty for the default.
    std::optional<Rect> clip;  // In pixels of the screen, from the bottom left.
};

// Positions are pixels of the screen, from the bottom left, at full resolution whatever the render scale; z is ignored.
void DrawOnScreen(const Batch& batch);
// Positions are in the world, as the camera sees it. It goes over all that is drawn so far, into the camera's target.
void DrawInWorld(const Batch& batch, const Camera& camera);

}  // namespace Painter

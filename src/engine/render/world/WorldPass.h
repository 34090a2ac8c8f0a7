#pragma once

#include "engine/render/world/Stage.h"

namespace Drawing {

// Draws the stage as the camera sees it into the target, which is null for the screen.
void DrawWorld(const Stage& stage, const Camera& camera, const TexturePtr& target, const Material& replacement);

// A picture, on a clear background, of an object that brings its own camera and lights.
TexturePtr Photograph(Ref<SceneObject> subject, Vec2i size);

// See Graphics::Rehearse.
void Rehearse(const Stage& stage, const Camera& camera, std::span<const Material> materials,
              std::span<const Material> marks);

}  // namespace Drawing

#pragma once

#include "engine/render/world/Stage.h"

namespace Drawing {

// Draws the stage as the camera sees it into the target, which is null for the screen.
void DrawWorld(const Stage& stage, const Camera& camera, const TexturePtr& target, const Material& replacement);
// Draws the sun's shadows for the camera's next DrawWorld in the same picture, as the camera is set up now; see
// Camera::CastShadows. Another view's shadows drawn in between are drawn over them, and that DrawWorld draws its own.
void DrawShadowsAhead(const Stage& stage, const Camera& camera);

// A picture, on a clear background, of an object that brings its own camera and lights.
TexturePtr Photograph(Ref<SceneObject> subject, Vec2i size);
// Has the driver build, once an app, what a portrait draws its models with, which no view of the world draws with:
// the first portrait would otherwise take several times as long as the others. It draws nothing.
void ReadyPortraits();

// See Graphics::Rehearse.
void Rehearse(const Stage& stage, const Camera& camera, std::span<const Material> materials,
              std::span<const Material> marks);

}  // namespace Drawing

#pragma once

#include "engine/scene/SceneObject.h"
#include "match/world/map/plan/MapPlan.h"

class G_LevelControl;

// The three parts of the map builder's work, and what they share.

// Floors, tracks, grass and the areas of the navigation mesh.
void BuildGround(const MapPlan& plan, Ref<SceneObject> map);
// Walls and props, with what makes them solid and blocks sight.
void BuildScenery(const MapPlan& plan, Ref<SceneObject> map);
// All that the match acts on: gears, gates, boards, ash bins, cars and moving floors.
void BuildItems(const MapPlan& plan, Ref<SceneObject> map, G_LevelControl& driver);

Ref<SceneObject> AddChildAt(Ref<SceneObject> parent, std::string name, Vec2 at, float yaw = 0);
// The parent of meshes that never move.
Ref<SceneObject> AddStaticModel(Ref<SceneObject> parent, std::string name, int layer, bool castsShadow);

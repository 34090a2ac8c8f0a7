#pragma once

#include "engine/render/Renderer.h"
#include "match/world/map/plan/MapKit.h"

// The meshes of the ground that no primitive shape gives.
namespace GroundMeshes {

// Tiles over the area, less those that lie wholly under one of the covers.
std::shared_ptr<const MeshData> Floor(const MapKit::Floor& floor, const Rect& area, const std::vector<Rect>& covers);
// A ribbon with rounded bends and ends.
std::shared_ptr<const MeshData> Track(const MapDescription::Track& track, Color color);
// A few blades of tall grass, one unit high.
std::shared_ptr<const MeshData> Tuft();

}  // namespace GroundMeshes

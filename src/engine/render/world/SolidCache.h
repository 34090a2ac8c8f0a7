#pragma once

#include "engine/render/world/Stage.h"
#include "engine/render/world/StaticBatch.h"

namespace Drawing {

// The triangles of a Model or a lone Mesh, kept for as long as none of its parts changes.
struct SolidCache {
    struct Group {
        Surface surface;
        Geometry geometry;
        std::unique_ptr<StaticBatch> batch;  // In place of the geometry, for a static model.
    };

    // Looks for changes, which is cheap; the triangles are made only when they are asked for.
    static SolidCache& Of(const Stage::Actor& actor);
    const Bounds& GetBounds() const { return bounds; }
    const std::vector<Group>& Groups();

private:
    struct Part {
        Solid solid;
        Surface surface;
        friend bool operator==(const Part&, const Part&) = default;
    };

    void Refresh(const Stage::Actor& actor);
    static Part Describe(const Mesh& mesh, const Model* model);

    std::vector<Part> parts;
    Bounds bounds;
    Vec3 foot;
    bool isStatic = false;
    bool isBuilt = false;
    std::vector<Group> groups;
};

}  // namespace Drawing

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
    // That of a renderer, made if it has none yet, without looking for changes.
    static SolidCache& Kept(const Renderer& renderer);
    const Bounds& GetBounds() const { return bounds; }
    const std::vector<Group>& Groups();

    // Of a static model: what the scene's last walk found below it, and the content version of the model's object
    // then, while which it stays the same. The lineage of each renderer is found afresh, as layers may change.
    struct Walked {
        uint32_t version = 0;
        std::vector<Ref<Mesh>> meshes;
        std::vector<Stage::Actor> actors;
        std::vector<Ref<Light>> lights;
        std::vector<Ref<Camera>> cameras;
        Ref<Ambience> ambience;
    };
    std::optional<Walked> walked;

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
    uint64_t refreshedIn = 0;     // The picture that it was last brought up to date in.
    uint32_t contentVersion = 0;  // Of the renderer's object then.
    std::vector<Group> groups;
};

}  // namespace Drawing

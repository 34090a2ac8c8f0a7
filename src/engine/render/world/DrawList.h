#pragma once

#include "engine/render/world/Lighting.h"
#include "engine/render/world/Sketches.h"
#include "engine/render/world/Stage.h"

namespace Drawing {

// The triangles within a frustum, and the draw calls that they come down to.
class DrawList {
public:
    enum class Veiling { none, tinted, hidden };

    // All that must be set up for a draw call.
    struct Setup {
        const Surface* surface = nullptr;
        Veiling veiling = Veiling::none;
        bool isSunlit = false;
        Lighting::LampSet lamps = 0;
        bool isGround = false;  // Then it takes its lamplight from the ground's light map.
    };

    // What the view shows: the opaque things, then the blended ones from far to near.
    DrawList(const Stage& stage, const View& view, const Lighting& lighting);
    // What throws a shadow within the frustum: all of it, or only what the camera's veil may hide or only the rest.
    enum class Casters { all, steady, fading };
    DrawList(const Stage& stage, const Camera& camera, const Frustum& frustum, Casters casters = Casters::all);

    bool IsEmpty() const { return items.empty(); }
    bool HasGround() const;
    Bounds OpaqueBounds() const;
    // The pass names the draws while each is timed.
    void Draw(const std::function<void(const Setup&)>& prepare, std::string_view pass) const;

private:
    struct Item {
        Setup setup;
        Bounds bounds;
        const Geometry* geometry = nullptr;  // Or else a range of the buffers.
        const Gpu::Buffers* buffers = nullptr;
        size_t firstIndex = 0, indexCount = 0;
        std::tuple<int, int, float> rank;
    };

    static Veiling VeilingOf(const Stage::Actor& actor, const Camera& camera);
    static bool LiesOnGround(const Item& item);
    static bool CanJoin(const Item& run, const Item& next);
    static std::string Describe(const Item& run, std::string_view pass);
    void AddSolids(const Stage::Actor& actor, const Frustum& frustum, bool onlyCasters);
    void Rank(Item& item, const View& view, Vec3 origin);

    std::vector<Item> items;
    std::deque<Sketch> sketches;
    std::vector<const Surface*> opaqueSurfaces;
};

}  // namespace Drawing

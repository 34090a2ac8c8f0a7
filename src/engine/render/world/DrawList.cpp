/*
 * Turns the actors of a stage into draw items, sorts them and draws neighbours with a matching
 * setup in one call. One constructor serves a view, with lighting and ranks; the other serves
 * shadows, where only veiling and the kind of storage set the order. An item is either loose
 * geometry, copied into one shared stream at each draw, or a range of indices in a batch's own
 * buffers. Items only point to their surfaces, geometry and buffers, so these must stay in place
 * until the list is drawn.
 */
#include "engine/render/world/DrawList.h"

#include <bit>

#include "engine/render/world/DrawTimer.h"
#include "engine/render/world/SolidCache.h"

namespace Drawing {
namespace {

constexpr float GroundThickness = 0.2f;  // To either side of y = 0.

struct Stream {
    Geometry geometry;
    Gpu::Buffers buffers;
};

AppStatic<Stream> stream;

bool IsSeenBy(const Stage::Actor& actor, const Camera& camera) {
    return actor.renderer && camera.cullingMask.Has(actor.renderer->object->layer);
}

}  // namespace

DrawList::DrawList(const Stage& stage, const View& view, const Lighting& lighting) {
    for (const Stage::Actor& actor : stage.actors) {
        if (!IsSeenBy(actor, view.camera)) continue;
        const size_t firstItem = items.size(), firstSketch = sketches.size();
        actor.meshes.empty() ? AddSketches(sketches, *actor.renderer, view) : AddSolids(actor, view.frustum, false);
        // Sketches are culled one by one here, while AddSolids culls its own. Items point into the
        // deque, whose elements stay in place as later actors append theirs.
        for (size_t i = firstSketch; i < sketches.size(); ++i) {
            const auto& [surface, geometry] = sketches[i];
            if (view.frustum.Touches(geometry.bounds)) items.push_back({{&surface}, geometry.bounds, &geometry});
        }

        const SceneObject& object = *actor.renderer->object;
        for (Item& item : std::span{items}.subspan(firstItem)) {
            // Veiling is set first, since both LiesOnGround and Rank read it.
            item.setup.veiling = VeilingOf(actor, view.camera);
            item.setup.isSunlit = lighting.SunShinesOn(object.layer);
            item.setup.isGround = LiesOnGround(item) && lighting.AllLampsShineOn(object.layer);
            // Ground keeps an empty set, so the limit on lamps never splits a run of it.
            if (!item.setup.isGround) item.setup.lamps = lighting.LampsOn(item.bounds, object.layer);
            Rank(item, view, object.Position());
        }
    }
    // Stable, so that cells of equal rank keep the order in which they were added and can still be
    // joined.
    std::ranges::stable_sort(items, {}, &Item::rank);
}

DrawList::DrawList(const Stage& stage, const Camera& camera, const Frustum& frustum, Casters casters) {
    // One surface for all casters, so that differing materials never keep two of them from being
    // joined.
    static const Surface anySurface;
    for (const Stage::Actor& actor : stage.actors) {
        if (actor.meshes.empty() || !IsSeenBy(actor, camera) || !actor.renderer->castsShadow) continue;
        const Veiling veiling = VeilingOf(actor, camera) == Veiling::hidden ? Veiling::hidden : Veiling::none;
        if (casters != Casters::all && (veiling == Veiling::hidden) != (casters == Casters::fading)) continue;
        const size_t firstItem = items.size();
        AddSolids(actor, frustum, true);
        for (Item& item : std::span{items}.subspan(firstItem)) item.setup = {&anySurface, veiling};
    }
    // Loose geometry comes before buffers within each veiling, so that it forms one run.
    std::ranges::stable_sort(items, {}, [](const Item& item) { return std::pair{item.setup.veiling, !item.geometry}; });
}

bool DrawList::HasGround() const {
    return std::ranges::any_of(items, [](const Item& item) { return item.setup.isGround; });
}

Bounds DrawList::OpaqueBounds() const {
    Bounds bounds;
    for (const Item& item : items) {
        if (item.setup.surface->blend == Blend::opaque) bounds.Add(item.bounds);
    }
    return bounds;
}

void DrawList::Draw(const std::function<void(const Setup&)>& prepare, std::string_view pass) const {
    for (auto next = items.begin(); next != items.end();) {
        const auto first = next++;
        Item run = *first;
        for (; next != items.end() && CanJoin(run, *next); ++next) {
            // The run is set up once, so it needs the lamps of every item in it.
            run.setup.lamps |= next->setup.lamps;
            run.indexCount += next->indexCount;
        }
        const DrawTimer timer{[&] { return Describe(run, pass); }};
        prepare(run.setup);
        if (run.buffers) {
            run.buffers->Draw(run.firstIndex, run.indexCount);
            continue;
        }
        // No buffers means loose geometry: the run's pieces are copied together, in place of what
        // the stream held before.
        Geometry& joined = stream->geometry;
        joined.Clear();
        for (const Item& item : std::span{first, next}) joined.Append(*item.geometry);
        stream->buffers.Fill(joined.vertices, joined.indices);
        stream->buffers.Draw(0, joined.indices.size());
    }
}

DrawList::Veiling DrawList::VeilingOf(const Stage::Actor& actor, const Camera& camera) {
    if (!camera.veil.mask || camera.veil.spares.Has(actor.renderer->object->layer)) return Veiling::none;
    return (actor.lineage & camera.veil.hides) != 0 ? Veiling::hidden : Veiling::tinted;
}

std::string DrawList::Describe(const Item& run, std::string_view pass) {
    const Setup& setup = run.setup;
    const Surface& surface = *setup.surface;
    constexpr std::array<std::string_view, 3> Veilings{"", " veiled", " hidden"};
    return fmt::format("{}: {} {}{}{}{}, {} lamps{}", pass,
                       surface.material ? surface.material.GetStyle().shader : std::string{"default"},
                       EnumName(surface.blend), surface.texture ? " textured" : "",
                       Veilings[static_cast<size_t>(setup.veiling)], setup.isGround ? " ground" : "",
                       std::popcount(setup.lamps), run.buffers ? ", static" : "");
}

// Only a veiled view is known to have its ground at y = 0.
bool DrawList::LiesOnGround(const Item& item) {
    // Only static, opaque things qualify, and the whole box must lie strictly between -0.2 and
    // 0.2.
    return item.buffers && item.setup.veiling == Veiling::tinted && item.setup.surface->blend == Blend::opaque &&
           item.bounds.min.y > -GroundThickness && item.bounds.max.y < GroundThickness;
}

bool DrawList::CanJoin(const Item& run, const Item& next) {
    const Setup &a = run.setup, &b = next.setup;
    // Ranges must touch: indices 0 to 299 join a cell that starts at 300, not one at 360. Loose
    // items have zeros here and no buffers, so they pass. Lamps count as a union: sets of 5 and 6
    // with 3 shared make 8 and may join, with 2 shared they make 9 and may not.
    return run.buffers == next.buffers && run.firstIndex + run.indexCount == next.firstIndex &&
           a.veiling == b.veiling && a.isSunlit == b.isSunlit && a.isGround == b.isGround &&
           std::popcount(a.lamps | b.lamps) <= Gpu::Shader::MaxLamps &&
           (a.surface == b.surface || *a.surface == *b.surface);
}

void DrawList::AddSolids(const Stage::Actor& actor, const Frustum& frustum, bool onlyCasters) {
    SolidCache& cache = SolidCache::Of(actor);
    // The whole actor is tested before its cells, which are then tested one by one; loose groups
    // are not tested again.
    if (!frustum.Touches(cache.GetBounds())) return;
    for (const auto& [surface, geometry, batch] : cache.Groups()) {
        if (onlyCasters && !surface.castsShadow) continue;
        if (!batch) {
            items.push_back({{&surface}, geometry.bounds, &geometry});
            continue;
        }
        for (const StaticBatch::Cell& cell : batch->cells) {
            if (!frustum.Touches(cell.bounds)) continue;
            items.push_back({{&surface}, cell.bounds, nullptr, &batch->buffers, cell.firstIndex, cell.indexCount});
        }
    }
}

// What may fade behind the veil must come after the solid things that it then lets through.
void DrawList::Rank(Item& item, const View& view, Vec3 origin) {
    // Compared first, so the order here is the order of drawing.
    enum Queue { Moving, Static, Fading, Blended };
    const Surface& surface = *item.setup.surface;
    if (surface.blend != Blend::opaque) {
        // Static ones are mostly marks on the ground, and keep their order so that their cells can be joined.
        const float distance = item.buffers ? view.camera.farClip : Dot(origin - view.position, view.forward);
        // Negated so that far comes first: 50 gives -50, which sorts before the -10 of a nearer
        // one.
        item.rank = {Blended, surface.material.GetStyle().order, -distance};
    } else if (item.buffers) {
        // Flat things, the ground above all, come last: much of them is covered by then and need not be shaded.
        item.rank = {Static, !surface.castsShadow, 0};
    } else {
        // Equal surfaces share the number of the first one met, which brings them together for
        // joining even when they are separate objects.
        auto found = std::ranges::find_if(opaqueSurfaces, [&](const Surface* known) { return *known == surface; });
        if (found == opaqueSurfaces.end()) found = opaqueSurfaces.insert(found, &surface);
        item.rank = {item.setup.veiling == Veiling::hidden ? Fading : Moving, found - opaqueSurfaces.begin(), 0};
    }
}

}  // namespace Drawing

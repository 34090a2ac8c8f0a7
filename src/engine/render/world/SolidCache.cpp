/*
 * Describes the parts of a renderer, keeps them from one picture to the next and makes triangles
 * of them only on demand. Of finds the cache through the renderer, judges whether a look for
 * changes is due and then has Refresh describe the parts anew. A difference renews the bounds at
 * once but merely marks the triangles as stale; the next call of Groups builds them, gathered by
 * surface.
 */
#include "engine/render/world/SolidCache.h"

namespace Drawing {
namespace {

constexpr Vec2i PictureResolution{256, 256};

// The palette of the mesh's model is asked first, then that of the next model above its object,
// and so on up. The mesh's own color serves if it has no slot or no palette lists it.
Color SlotColor(const Mesh& mesh, const Model* model) {
    while (model && !mesh.slot.empty()) {
        const auto found = model->palette.colors.find(mesh.slot);
        if (found != model->palette.colors.end()) return found->second;
        const Ref<SceneObject> parent = model->object->Parent();
        model = parent ? parent->GetInParents<Model>().Get() : nullptr;
    }
    return mesh.color;
}

}  // namespace

SolidCache& SolidCache::Kept(const Renderer& renderer) {
    std::shared_ptr<SolidCache>& cache = renderer.solidCache;
    if (!cache) cache = std::make_shared<SolidCache>();
    return *cache;
}

SolidCache& SolidCache::Of(const Stage::Actor& actor) {
    SolidCache* const cache = &Kept(*actor.renderer);
    // Each pass of a picture asks again; what it shows stays put while the picture is made.
    const uint64_t picture = Stage::HeldPicture();
    // Without the test for 0, two calls outside a picture would match, and a move between them
    // would be missed.
    if (picture != 0 && cache->refreshedIn == picture && cache->parts.size() == actor.meshes.size()) return *cache;
    // A static model is described again only when its parts come or go, or are switched.
    const uint32_t version = actor.renderer->object->ContentVersion();
    if (!cache->isStatic || cache->parts.size() != actor.meshes.size() || cache->contentVersion != version) {
        cache->Refresh(actor);
        cache->contentVersion = version;
    }
    cache->refreshedIn = picture;
    return *cache;
}

void SolidCache::Refresh(const Stage::Actor& actor) {
    const Model* model = actor.renderer.As<Model>().Get();
    isStatic = model && model->isStatic;
    foot = actor.renderer->object->Position();

    bool hasChanged = parts.size() != actor.meshes.size();
    parts.resize(actor.meshes.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Part part = Describe(*actor.meshes[i], model);
        if (part == parts[i]) continue;
        parts[i] = std::move(part);
        hasChanged = true;
    }
    if (!hasChanged) return;

    isBuilt = false;
    bounds = {};
    for (const Part& part : parts) bounds.Add(part.solid.GetBounds());
}

SolidCache::Part SolidCache::Describe(const Mesh& mesh, const Model* model) {
    const Renderer& owner = model ? static_cast<const Renderer&>(*model) : mesh;
    const Color own = SlotColor(mesh, model);
    const Color tint = model ? model->color : Color{};
    const Color color{own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};

    Surface surface{mesh.material.Or(owner.material)};
    const Material::Style& style = surface.material.GetStyle();
    if (!style.picture.empty()) surface.texture = Sprite::Parse(style.picture).TextureAt(PictureResolution);
    surface.textureOffset = model ? mesh.textureOffset + model->textureOffset : mesh.textureOffset;
    // With an opaque material, a mesh alpha of 0.8 under a model's 0.5 gives 0.4, so the part is
    // blended and casts no shadow. Other blends stay as the material has them.
    surface.blend = style.blend == Blend::opaque && color.a < 1 ? Blend::alpha : style.blend;
    surface.castsShadow = mesh.castsShadow && owner.castsShadow && surface.blend == Blend::opaque;
    return {{mesh.object->LocalToWorld(), color, mesh.shape, mesh.sides, mesh.taper, mesh.glow, mesh.custom},
            std::move(surface)};
}

const std::vector<SolidCache::Group>& SolidCache::Groups() {
    if (isBuilt) return groups;
    // Groups outlast a rebuild, so that parts find theirs by surface; those that gain no triangles
    // are erased below.
    for (Group& group : groups) group.geometry.Clear();
    for (const Part& part : parts) {
        if (part.solid.color.a <= 0) continue;
        const auto found = std::ranges::find(groups, part.surface, &Group::surface);
        Group& group = found != groups.end() ? *found : groups.emplace_back(Group{part.surface});
        group.geometry.Add(part.solid, isStatic ? Vec3{part.solid.matrix[3]} : foot);
    }
    std::erase_if(groups, [](const Group& group) { return group.geometry.indices.empty(); });
    for (Group& group : groups) {
        // This moves the geometry into the batch and leaves the group's own empty, so the erasing
        // by empty indices has to come first.
        group.batch = isStatic ? std::make_unique<StaticBatch>(std::exchange(group.geometry, {})) : nullptr;
    }
    isBuilt = true;
    return groups;
}

}  // namespace Drawing

/*
 * Chooses the lights for one view and hands them to shaders. The constructor settles the sun and
 * the list of lamps, and the other methods only read them. LampsOn answers with bits that stand
 * for places in that list, so its result means something only to the Lighting that gave it, whose
 * Apply turns it into shader values. ShadowProjection fits the sun's map to what the view can see,
 * and DrawGroundLight adds up all lamps in a map of their own. View and ambience are held by
 * reference and must outlive the object.
 */
#include "engine/render/world/Lighting.h"

#include <bit>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/gpu/Buffers.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Image.h"

namespace Drawing {
namespace {

// No more than a LampSet has bits.
constexpr size_t MaxLampsInView = 64;
constexpr float CasterReach = 40;    // How far toward the sun a thing may stand and still throw a shadow.
constexpr float ShadowSizeStep = 2;  // The map's extent changes in steps, or its edges would crawl.
// With flatter rays, the division by the direction's y in VisibleRegion would give huge or
// unsteady distances.
constexpr float MinDownwardLook = 0.2f;
constexpr float SpotSoftness = 0.3f;  // The share of a cone over which it fades.

AppStatic<Ambience> usualAmbience;
AppStatic<Gpu::Buffers> lampPools;
AppStatic<Gpu::Buffers> sightCover;

Vec4 Scaled(Color color, float intensity) {
    return Vec4{color.r, color.g, color.b, 0} * intensity;
}

// The last value times the squared distance reaches 1 at the range: a range of 4 gives 0.0625. The
// range must not be zero, which the constructor sees to.
Vec4 PlaceForShader(Vec3 position, float range) {
    return {position, 1 / (range * range)};
}

}  // namespace

Lighting::Lighting(const Stage& stage, const View& view)
    : view(view), ambience(stage.ambience ? *stage.ambience : *usualAmbience) {
    for (const Ref<Light> light : stage.lights) {
        if (!light || !light->Enabled() || light->intensity <= 0) continue;
        if ((light->cullingMask & view.camera.cullingMask) == 0) continue;
        if (light->type == LightType::directional) {
            // The first directional light that passes the checks is the sun; later ones are
            // ignored.
            if (!sun) sun = light;
            continue;
        }
        const Vec3 position = light->object->Position();
        // A spot light is tested by its whole range too, whatever way its cone points.
        const bool isInView = view.frustum.Touches({position - light->range, position + light->range});
        if (isInView && light->range > 0) lamps.push_back(Describe(*light));
    }
    if (lamps.size() <= MaxLampsInView) return;
    // Only a crowded view is sorted. Being stable, the sort leaves lamps at equal distances in the
    // stage's order.
    std::ranges::stable_sort(lamps, {}, [&](const Lamp& lamp) { return Distance(lamp.position, view.position); });
    lamps.resize(MaxLampsInView);
}

// The cone is a plane equation over directions that gives 0 at its rim and 1 or more inside.
Lighting::Lamp Lighting::Describe(const Light& light) {
    // Gives 1 in every direction, for lamps without a cone.
    Vec4 cone{0, 0, 0, 1};
    if (light.type == LightType::spot) {
        const float halfAngle = Clamp(light.spotAngle, 1, 179) * DegToRad / 2;
        const float rim = std::cos(halfAngle);
        // For a spot angle of 60 the rim is cos 30 = 0.866 and full light starts at cos 21 =
        // 0.934. The result is 0 at 30 degrees off the axis, 1 at 21 and about 1.98 on the axis.
        // The clamp above keeps the divisor from being zero.
        cone = Vec4{light.object->Forward(), -rim} / (std::cos(halfAngle * (1 - SpotSoftness)) - rim);
    }
    return {light.object->Position(), light.range, Scaled(light.color, light.intensity), cone, light.cullingMask};
}

Lighting::LampSet Lighting::LampsOn(const Bounds& bounds, int layer) const {
    std::array<std::pair<float, int>, MaxLampsInView> reaching;
    int count = 0;
    for (int i = 0; i < Count(lamps); ++i) {
        // The distance as a share of the range, so a strong lamp can win over a nearer weak one: 3
        // of 4 is 0.75, 2 of 2.5 is 0.8.
        const float remoteness = bounds.DistanceTo(lamps[i].position) / lamps[i].range;
        if (remoteness < 1 && lamps[i].layers.Has(layer)) reaching[count++] = {remoteness, i};
    }
    // The order matters only when some must be left out, as the result is a set.
    if (count > Gpu::Shader::MaxLamps) std::sort(reaching.begin(), reaching.begin() + count);
    LampSet chosen = 0;
    for (int i = 0; i < std::min(count, Gpu::Shader::MaxLamps); ++i) chosen |= LampSet{1} << reaching[i].second;
    return chosen;
}

// Sends a ray through each corner of the near plane, takes the two ends of the stretch that
// counts, and boxes these eight points in the sun's space. The box is then cut down to the
// receivers.
Bounds Lighting::VisibleRegion(const Bounds& receivers, const Mat4& toSun) const {
    const Camera& camera = view.camera;
    const Mat4 toWorld = glm::inverse(view.viewProjection);
    Bounds region;
    for (const Vec2& corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
        const Vec4 unprojected = toWorld * Vec4{corner, -1, 1};
        const Vec3 start = Vec3{unprojected} / unprojected.w;
        const Vec3 direction = -view.ToEye(start);
        // Measured from the near plane, where the rays start, hence the subtraction.
        std::array<float, 2> distances{0, std::min(camera.farClip, ambience.shadowDistance) - camera.nearClip};
        if (direction.y < -MinDownwardLook) {
            // Looking down, only the stretch between the highest and the lowest thing counts.
            const auto reach = [&](float y) { return Clamp((y - start.y) / direction.y, 0, distances[1]); };
            // From a height of 10 with a direction y of -0.5, things between 2 and 0 give the
            // stretch from 16 to 20.
            distances = {reach(receivers.max.y), reach(receivers.min.y)};
        }
        for (const float distance : distances) region.Add(Vec3{toSun * Vec4{start + direction * distance, 1}});
    }
    return region.Within(receivers.Transformed(toSun));
}

// Needs a sun, so ask SunShadows or SunShinesOn first.
Mat4 Lighting::ShadowProjection(const Bounds& receivers, int mapSide) const {
    const Mat4 toSun = glm::mat4_cast(glm::inverse(sun->object->Rotation()));
    Bounds region = VisibleRegion(receivers, toSun);
    // With no receiver in view, a single point still gives a valid projection.
    if (region.IsEmpty()) region = {Vec3{0}, Vec3{0}};

    // An extent of 9 gives (floor(4.75) + 1) * 2 = 10, and 9.6 gives 12. The quarter leaves a
    // margin of more than 0.5 for the shift below, and even an extent of 0 gives 2.
    const Vec2 size = (glm::floor(Vec2{region.max - region.min} / ShadowSizeStep + 0.25f) + 1.0f) * ShadowSizeStep;
    const Vec2 texel = size / static_cast<float>(mapSide);
    // Moves the map by whole texels only, so that the shadows of resting things don't shimmer as
    // the view moves.
    const Vec2 min = glm::round((Vec2{region.Center()} - size / 2.0f) / texel) * texel;
    return glm::ortho(min.x, min.x + size.x, min.y, min.y + size.y, region.min.z - CasterReach, region.max.z + 1) *
           toSun;
}

// The set may hold no more than MaxLamps lamps, which LampsOn ensures, and withSun needs a sun.
void Lighting::Apply(const Gpu::Shader& shader, LampSet chosen, bool withSun) const {
    shader.Set("uSkyLight", Scaled(ambience.sky, ambience.intensity));
    shader.Set("uGroundLight", Scaled(ambience.ground, ambience.intensity));
    shader.Set("uSunLight", withSun ? Scaled(sun->color, sun->intensity) : Vec4{0});
    shader.Set("uToSun", withSun ? Vec4{-sun->object->Forward(), sun->shadowBias} : Vec4{0});

    shader.Set("uLampCount", Vec4{static_cast<float>(std::popcount(chosen))});
    std::array<Vec4, Gpu::Shader::MaxLamps> places{}, colors{}, cones{};
    // Takes the lowest bit and clears it: binary 10110 puts lamps 1, 2 and 4 into slots 0, 1 and
    // 2. Slots left over stay zero.
    for (size_t slot = 0; chosen != 0; ++slot, chosen &= chosen - 1) {
        const Lamp& lamp = lamps[std::countr_zero(chosen)];
        places[slot] = PlaceForShader(lamp.position, lamp.range);
        colors[slot] = lamp.color;
        cones[slot] = lamp.cone;
    }
    shader.Set("uLampPlace", places);
    shader.Set("uLampLight", colors);
    shader.Set("uLampCone", cones);
}

// DrawGroundLight ignores layers, so its map fits a layer only if this holds. It does when there
// are no lamps.
bool Lighting::AllLampsShineOn(int layer) const {
    return std::ranges::all_of(lamps, [&](const Lamp& lamp) { return lamp.layers.Has(layer); });
}

// Into the bound map: its alpha takes the veil, which the ground reads at the same place, so that it looks at one
// picture for both. The lamps are added to the colours alone.
void Lighting::CopySight() const {
    const TexturePtr& sight = view.camera.veil.mask;
    if (!sight) return Gpu::Clear(Color{0, 0, 0}, false);
    constexpr Painter::Vertex Corners[] = {
        {{-1, -1, 0}, {0, 0}}, {{-1, 1, 0}, {0, 1}}, {{1, 1, 0}, {1, 1}}, {{1, -1, 0}, {1, 0}}};
    constexpr uint32_t Indices[] = {0, 1, 2, 0, 2, 3};
    const Gpu::Shader& shader = Gpu::Shader::Use(Material::Parse("Materials/GroundSight"), sight);
    Gpu::Apply({.blend = Blend::opaque}, shader);
    // The corners are already in clip space and cover the whole map.
    shader.Set("uViewProjection", Mat4{1});
    sightCover->Fill(Corners, Indices);
    sightCover->Draw(0, std::size(Indices));
}

void Lighting::DrawGroundLight(Gpu::Image& map) const {
    std::vector<Painter::Vertex> vertices;
    std::vector<uint32_t> indices;
    for (const Lamp& lamp : lamps) {
        // Comes before the corners are pushed, while the count is still the number of the lamp's
        // first corner: 0, 4, 8 and so on.
        for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) indices.push_back(Count(vertices) + corner);
        for (const Vec2& corner : {Vec2{-1, -1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}}) {
            const Vec2 at = Vec2{lamp.position.x, lamp.position.z} + corner * lamp.range;
            // Place and cone travel with the vertices, so that one call can draw all lamps.
            vertices.push_back({.position = {at.x, 0, at.y},
                                .uv = at,
                                .color = {lamp.color.x, lamp.color.y, lamp.color.z},
                                .custom0 = PlaceForShader(lamp.position, lamp.range),
                                .custom1 = lamp.cone});
        }
    }
    map.BindAsTarget();
    // Has to come before the lamps, since it replaces all that the map holds.
    CopySight();
    if (lamps.empty()) return;
    const Gpu::Shader& shader = Gpu::Shader::Use(Material::Parse("Materials/GroundLight"));
    Gpu::Apply({.blend = Blend::add}, shader);
    shader.Set("uViewProjection", view.viewProjection);
    lampPools->Fill(vertices, indices);
    lampPools->Draw(0, indices.size());
}

}  // namespace Drawing

#pragma once

#include "engine/render/gpu/Shader.h"
#include "engine/render/world/Stage.h"
#include "engine/render/world/View.h"

namespace Drawing {

// The lights that matter to one view: the ambience, one sun, and the point and spot lights, here called lamps.
class Lighting {
public:
    using LampSet = uint64_t;  // A bit for each lamp in view.

    Lighting(const Stage& stage, const View& view);

    // At most as many as a shader takes, the nearest first.
    LampSet LampsOn(const Bounds& bounds, int layer) const;
    bool SunShinesOn(int layer) const { return sun && sun->cullingMask.Has(layer); }
    LightShadows SunShadows() const { return sun ? sun->shadows : LightShadows::none; }

    // The sun's view of all that can throw a shadow on the visible part of the receivers.
    Mat4 ShadowProjection(const Bounds& receivers, int mapSide) const;
    void Apply(const Gpu::Shader& shader, LampSet chosen, bool withSun) const;

    // The ground fills most of a picture, and light changes slowly across it: the lamps are drawn once on the plane
    // y = 0 as the view sees it, into a small map, instead of being summed for every pixel. The veil goes into its
    // alpha.
    bool AllLampsShineOn(int layer) const;
    void DrawGroundLight(Gpu::Image& map) const;

private:
    struct Lamp {
        Vec3 position;
        float range = 0;
        Vec4 color, cone;
        LayerSet layers;
    };

    static Lamp Describe(const Light& light);
    void CopySight() const;
    Bounds VisibleRegion(const Bounds& receivers, const Mat4& toSun) const;

    const View& view;
    const Ambience& ambience;
    Ref<Light> sun;
    std::vector<Lamp> lamps;
};

}  // namespace Drawing

#include "match/world/camera/G_LVBright.h"

DEFINE_COMPONENT(G_LVBright)

void G_LVBright::OnCreate() {
    // A model of its own keeps the square on this layer when it hangs on a body.
    object->GetOrAdd<Model>();
    mf = object->GetOrAdd<Mesh>();
    mf->material = lightBrightMaterial.Or(Material::Parse("Materials/Match/ExtraSight"));
    BuildSquare();
}

void G_LVBright::SetRadius(float radius) {
    if (std::exchange(mRadius, radius) != radius && mf) BuildSquare();
}

void G_LVBright::BuildSquare() {
    const float r = mRadius;
    mf->custom = std::make_shared<MeshData>(MeshData{.positions = {{-r, 0, -r}, {-r, 0, r}, {r, 0, r}, {r, 0, -r}},
                                                     .uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}},
                                                     .triangles = {0, 1, 2, 0, 2, 3}});
}

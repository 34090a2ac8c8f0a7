/*
 * Passes the size, centre, colour and radius of the circle to the shader of blendMask. Every
 * setter goes through BlendMaterial, so they work in any order, but blendMask must be set.
 */
#include "match/world/screen/CircleMaterialCtr.h"

DEFINE_COMPONENT(CircleMaterialCtr)

void CircleMaterialCtr::Init(Vec2 imageSize, float radius) {
    blendMask->object->SetSize(imageSize);
    // An image 200 wide and 100 high gives 0.5; a width of zero gives 1 instead of a division by
    // zero.
    BlendMaterial().SetFloat("_HeightDivWidth", imageSize.x > 0 ? imageSize.y / imageSize.x : 1);
    SetCircleRadius(radius, radius);
}

void CircleMaterialCtr::SetWidthAndHeight(float width, float height) {
    BlendMaterial().SetFloat("_Width", width);
    BlendMaterial().SetFloat("_Height", height);
}

void CircleMaterialCtr::SetCircleCenter(Vec2 center) {
    BlendMaterial().SetFloat("_CenterX", center.x);
    BlendMaterial().SetFloat("_CenterY", center.y);
}

void CircleMaterialCtr::SetColor(Color color) {
    BlendMaterial().SetColor("_Color", color);
}

void CircleMaterialCtr::SetCircleRadius(float radius, float transition) {
    targetRadius = radius;
    targetTransition = transition;
    BlendMaterial().SetFloat("_Radius", radius);
    BlendMaterial().SetFloat("_Transition", transition);
}

Material& CircleMaterialCtr::BlendMaterial() {
    Material& material = blendMask->material;
    // Filled on first use and kept in the image, so later setters write to the same material.
    if (!material) material = uiBlendShader.Or(Material::Parse("Materials/Spotlight"));
    return material;
}

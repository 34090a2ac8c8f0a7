#pragma once

#include "engine/widgets/Image.h"

// The tutorial's spotlight: an image that darkens all but a circle.
class CircleMaterialCtr : public Component {
public:
    Ref<Image> blendMask;
    Material uiBlendShader;  // For an image without a material; by default "Materials/Spotlight".
    float targetRadius = 0, targetTransition = 0;
    bool bActive = false;

    void Init(Vec2 imageSize, float radius);
    void SetWidthAndHeight(float width, float height);
    void SetCircleCenter(Vec2 center);
    void SetColor(Color color);
    void SetCircleRadius(float radius, float transition);
    void SetActive(bool active) { bActive = active; }

    COMPONENT(CircleMaterialCtr, Component, blendMask, uiBlendShader, targetRadius, targetTransition, bActive)

private:
    Material& BlendMaterial();
};

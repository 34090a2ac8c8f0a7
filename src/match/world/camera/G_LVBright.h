#pragma once

#include "engine/render/Renderer.h"

// A flat square on the ground. On the layer MatchLayer::ExtraSight it adds a round patch to what the player sees,
// through walls too: around a dog, a bird or a repair, or where the shooter aims.
class G_LVBright : public Component {
public:
    Material lightBrightMaterial;  // By default "Materials/Match/ExtraSight".
    float mRadius = 0.5f;

    void SetRadius(float radius);

    COMPONENT(G_LVBright, Component, lightBrightMaterial, mRadius)

protected:
    void OnCreate() override;

private:
    void BuildSquare();

    Ref<Mesh> mf;
};

#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;
class Renderer;

// A patch of tall grass, one child a tuft. A tuft wobbles when a moving character brushes it, and the patch is drawn
// only near the local player. It decides nothing: hiding goes by the navigation area.
class G_HideGrassGroupCtrl : public Component {
public:
    float CheckDis = 20;       // Characters count within this.
    float GrassHitDis = 1.4f;  // They brush a tuft within this.

    bool IsRender = true;
    void IsGrassesRender(bool show);

    COMPONENT(G_HideGrassGroupCtrl, Component, CheckDis, GrassHitDis)

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnStep() override;

private:
    struct Tuft {
        Vec3 position;
        Ref<Renderer> renderer;
        Vec3 offset;      // Zero at rest.
        float phase = 0;  // In degrees.
    };

    void CheckPlayerDis();
    void Mark(Vec3 position, float speed);
    void ManageGrasses();
    void Wobble();

    Ref<CharacterCtrl> MCPlayer;
    std::vector<Tuft> Grasses;
    std::vector<Vec3> MarkPos;  // Of those who move through the patch in this frame.
    float patchRadius = 0;
    int wobbling = 0;
};

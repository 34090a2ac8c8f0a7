#pragma once

#include "engine/scene/Component.h"

class G_CameraCtrl;
class Renderer;

// A tall plant that leans away from the characters near it, and is left out of the map view. Each works in one frame
// of three.
class G_HighGrassCtrl : public Component {
public:
    float CheckDis = 2;
    bool Is2D = false;  // It is a sprite.

    COMPONENT(G_HighGrassCtrl, Component, CheckDis, Is2D)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    void CheckPlayerDis();
    void SetHitDir();

    Ref<Renderer> mMRender;
    Ref<G_CameraCtrl> mCamCtrl;
    Vec3 HitDir, LastDir;
    int ID = 0;  // Its frame.
};

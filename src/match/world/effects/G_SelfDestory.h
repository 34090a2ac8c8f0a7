#pragma once

#include "engine/scene/Component.h"

// Destroys its object after a while. Until then it may follow another object and fade its Image in and out.
class G_SelfDestory : public Component {
public:
    float LiftTime = 0;
    bool bBind2Obj = false;
    Ref<SceneObject> RelateObj;
    Vec3 PosOffset;
    bool bAlphaCtrl = false;
    float FadeInCT = 0, FadeOutCT = 0;

    COMPONENT(G_SelfDestory, Component, LiftTime, bBind2Obj, RelateObj, PosOffset, bAlphaCtrl, FadeInCT, FadeOutCT)

protected:
    void OnStep() override;

private:
    void Fade();

    float age = 0;
};

// Removes a showroom egg after two seconds.
class EggDestory : public Component {
public:
    COMPONENT(EggDestory, Component)

protected:
    void OnFirstFrame() override { DestroyAfter(object, 2); }
};

// For an event at the end of a clip.
class G_DestroyOnAnimEnd : public Component {
public:
    void DestroyOnAnimEnd() { Destroy(object); }

    COMPONENT(G_DestroyOnAnimEnd, Component)
};

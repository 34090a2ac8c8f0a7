/*
 * Adds a sine wave to the scale found on the first frame: an amplitude of 0.2 on a scale of 1
 * swings between 0.8 and 1.2.
 */
#include "engine/scene/Component.h"

// Makes an icon pulse in size.
class G_IconMappingCtrl : public Component {
public:
    bool bSelfScale = false;
    Vec3 ScaleValue;    // The amplitude.
    float ScaleCT = 0;  // Radians a second.

    COMPONENT(G_IconMappingCtrl, Component, bSelfScale, ScaleValue, ScaleCT)

protected:
    void OnFirstFrame() override { BaseScale = object->LocalScale(); }

    void OnStep() override {
        // Switching the pulse off freezes size and phase, so it later resumes from there.
        if (!bSelfScale) return;
        TotalTime += ScaleCT * Time::DeltaTime;
        object->SetLocalScale(BaseScale + ScaleValue * std::sin(TotalTime));
    }

private:
    Vec3 BaseScale;
    float TotalTime = 0;
};

DEFINE_COMPONENT(G_IconMappingCtrl)

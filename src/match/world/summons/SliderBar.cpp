/*
 * Keeps a bar over its target and scales its fill to the share of value in the maximum.
 */
#include "match/world/summons/SliderBar.h"

DEFINE_COMPONENT(SliderBar)

void SliderBar::Set(Ref<SceneObject> target, float most, float value, Vec3 rotation, Vec3 offset) {
    followGo = target;
    posOffset = offset;
    object->SetRotation(Euler(rotation));
    SetFillValue(most, value);
}

void SliderBar::SetFillValue(float most, float value) {
    nValue = most;
    mValue = value;
}

void SliderBar::OnLateStep() {
    // A maximum of 0 shows an empty bar instead of dividing; 150 of 100 is held at 1.
    fill->SetLocalScale({nValue > 0 ? Clamp01(mValue / nValue) : 0, 1, 1});
    if (followGo) object->SetPosition(followGo->Position() + posOffset);
}

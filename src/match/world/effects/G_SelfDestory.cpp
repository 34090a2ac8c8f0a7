/*
 * Counts LiftTime down to the object's destruction, following and fading on the way.
 */
#include "match/world/effects/G_SelfDestory.h"

#include "engine/widgets/Image.h"

DEFINE_COMPONENT(G_SelfDestory)
DEFINE_COMPONENT(EggDestory)
DEFINE_COMPONENT(G_DestroyOnAnimEnd, DestroyOnAnimEnd)

void G_SelfDestory::OnStep() {
    if (bAlphaCtrl) Fade();
    if ((LiftTime -= Time::DeltaTime) <= 0) Destroy(object);
    if (!bBind2Obj) return;
    if (RelateObj) {
        object->SetPosition(RelateObj->Position() + PosOffset);
    } else {
        // Once the followed object is gone, the zero makes the next step destroy this one.
        LiftTime = 0;
    }
}

void G_SelfDestory::Fade() {
    const Ref<Image> picture = Get<Image>();
    if (!picture) return;
    // Fading in goes first; a FadeInCT of 0 skips it.
    if (age < FadeInCT) {
        age += Time::DeltaTime;
        picture->color.a = Clamp01(age / FadeInCT);
    } else if (LiftTime <= FadeOutCT) {
        picture->color.a = InverseLerp(0, FadeOutCT, LiftTime);
    }
}

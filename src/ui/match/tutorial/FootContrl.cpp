#include "ui/match/tutorial/FootContrl.h"

#include "match/characters/CharacterCtrl.h"
#include "ui/match/HudParts.h"
#include "ui/match/UILevel.h"

DEFINE_COMPONENT(FootContrl)

void FootContrl::SetNva(Ref<SceneObject> newTarget, Ref<SceneObject> newUser) {
    target = newTarget;
    user = newUser;
}

void FootContrl::OnLateStep() {
    const bool isShown = isNav && target;
    navArrow->SetActive(isShown);
    if (!isShown) return;

    UILevel& hud = *UILevel::Instance();
    hud.PlaceMarker(object, user ? user->Position() : hud.RelateMC->Position());
    const Vec2 feet = object->AnchoredPosition();
    const Vec2 goal = hud.WolrdToUIPiont(target->Position(), feet);
    if (goal != feet) navArrow->SetLocalRotation(Hud::Heading(goal - feet));
    if (pin) hud.PlaceMarker(pin, target->Position());
}

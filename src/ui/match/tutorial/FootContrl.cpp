/*
 * Keeps a widget at the feet of the user, or of the local character if none is set, and turns its
 * arrow towards the target on each late step. Without isNav or a target the arrow is hidden.
 */
#include "ui/match/tutorial/FootContrl.h"

#include "match/characters/CharacterCtrl.h"
#include "ui/match/HudParts.h"
#include "ui/match/UILevel.h"

namespace {
constexpr float ArrowReach = 5;  // Nearer than this it would point past the target.
}

DEFINE_COMPONENT(FootContrl)

void FootContrl::SetNva(Ref<SceneObject> newTarget, Ref<SceneObject> newUser) {
    target = newTarget;
    user = newUser;
}

void FootContrl::OnLateStep() {
    if (!isNav || !target) return navArrow->SetActive(false);

    UILevel& hud = *UILevel::Instance();
    const Vec3 from = user ? user->Position() : hud.RelateMC->Position();
    navArrow->SetActive(Distance(from, target->Position()) > ArrowReach);
    hud.PlaceMarker(object, from);
    // Read after PlaceMarker, which has just moved the widget.
    const Vec2 feet = object->AnchoredPosition();
    const Vec2 goal = hud.WolrdToUIPiont(target->Position(), feet);
    // Equal points give no direction, so the arrow keeps its last one.
    if (goal != feet) navArrow->SetLocalRotation(Hud::Heading(goal - feet));
    if (pin) hud.PlaceMarker(pin, target->Position());
}

/*
 * Each step turns the two sticks into one direction and leaves it in the controller's InputSetDir.
 * A character with speed takes the movement stick, a standing shooter the aiming stick or its own
 * facing, and the others stop, except that a direction is left alone while the dog holds its
 * chicken. MoveDirection then applies the special cases.
 */
#include "match/characters/InputCtrl.h"

#include "match/characters/controller/CharacterParts.h"

namespace {
constexpr float RushTurnRate = 1.2f;

Vec3 OnGround(Vec2 stick) {
    return {stick.x, 0, stick.y};
}
}  // namespace

DEFINE_COMPONENT(InputCtrl)

void InputCtrl::OnStep() {
    if (!RelateMC) return;
    CharacterCtrl& ctrl = *RelateMC;
    const MatchHud& hud = ctrl.Hud();

    if (!ctrl.IsFrozenByTutorial() && ctrl.GetSpeed() != 0) {
        ctrl.InputSetDir = MoveDirection(hud.inputDir);
    } else if (ctrl.charType == CharType::shooter) {
        ctrl.InputSetDir = hud.rightDir == Vec2{} ? WithY(ctrl.object->Forward(), 0) : OnGround(hud.rightDir);
    } else if (!ctrl.beHitByDog) {
        ctrl.InputSetDir = {};
    }
}

Vec3 InputCtrl::MoveDirection(Vec2 stick) {
    const CharacterCtrl& ctrl = *RelateMC;
    const bool isRushing = ctrl.charType == CharType::repairman && ctrl.lm4S1Bool;
    // The rush is steered before the cases below are tested, so its heading goes on bending even
    // when beRidi turns the result to zero.
    const Vec3 direction = isRushing ? SteerRush(stick) : OnGround(stick);
    if (ctrl.IsChicken() && ctrl.BirdPursueMe) return -OnGround(stick);
    return ctrl.beRidi ? Vec3{} : direction;
}

// A rush does not follow the stick: it only bends toward it.
Vec3 InputCtrl::SteerRush(Vec2 stick) {
    Vec3& heading = RelateMC->lm4SpeedV3;
    if (stick != Vec2{}) {
        float maxDelta = Time::DeltaTime * RushTurnRate;
        if (const float talent = RelateMC->Talent(8); talent > 0) maxDelta *= talent * 0.1f;
        heading.x = MoveTowards(heading.x, stick.x, maxDelta);
        heading.z = MoveTowards(heading.z, stick.y, maxDelta);
        heading = Normalized(heading);
    }
    return WithY(heading, 0);
}

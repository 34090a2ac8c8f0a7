/*
 * On the first frame, sets the animator's MoveX to 1 and, if a weapon is given, has the
 * character's renderer create it.
 */
#include "app/TitleRunner.h"

#include "engine/anim/Animator.h"
#include "match/world/body/CharRenderer.h"

DEFINE_COMPONENT(TitleRunner)

void TitleRunner::OnFirstFrame() {
    Require<Animator>()->SetFloat("MoveX", 1);
    if (weapon) Require<CharRenderer>()->CreateNewWeapon(*weapon, false);
}

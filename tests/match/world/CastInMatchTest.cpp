#include "engine/anim/Animator.h"
#include "match/world/body/CharModel.h"
#include "support/MatchTest.h"

namespace {

using CastInMatch = MatchTest;

// As for another player's hunter, whose own button is never pressed here.
TEST_F(CastInMatch, AHookedChickenStaysInSightAndInItsPose) {
    StartMatch({{CharType::hen}});
    FaceOff(hunter, me, 3);
    me->Net_SetCkHP(0, false);
    Wait(1);
    hunter->Net_SetHongCK(me);
    for (const float seconds : {1.0f, 1.5f}) {  // In his hand, then on the pole.
        Wait(seconds);
        EXPECT_NE(me->modelScript->obj_model->Parent(), me->object);
        EXPECT_TRUE(me->modelScript->obj_model->ActiveInHierarchy());
        EXPECT_EQ(me->modelScript->ani->CurrentState(), "Roast");
    }
}

}  // namespace

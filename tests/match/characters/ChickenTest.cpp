/*
 * Checks the chickens' skills and states, and the hunter's effects on them, in matches that run
 * for real in game time. A test starts a match, puts characters where a skill can reach its
 * target, uses the skill and waits a little longer than it should take. Calls that begin with Net_
 * stand for what the authority reports, and several tests give them late, early or not at all.
 * Speeds are compared as factors of the character's own speed, so that they hold whatever that
 * speed is.
 */
#include "match/FNetPlayerInfo.h"
#include "match/MatchHud.h"
#include "match/characters/PowerClip.h"
#include "match/characters/skills/Char_CKMuscle.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "support/MatchTest.h"

namespace {

// An ASSERT that fails in one of these helpers leaves the helper only, not the test that called
// it.
class ChickenTest : public MatchTest {
protected:
    // The chicken must be down before the hunter's skill 2 can take it to the fire. Afterwards the
    // hunter is put 6 behind the open place, away from the chicken.
    void Hook(Character chicken) {
        chicken->Net_SetCkHP(0, false);
        FaceOff(hunter, chicken, 2.5f);
        hunter->UseSkill2();
        Wait(2.2f);
        ASSERT_TRUE(chicken->beHonged);
        Place(hunter, open - Axis::Forward * 6.0f);
    }

    // Skill 2 must be ready, so callers wait out its cool-down between two rescues. Health above 0
    // is the sign that the rescue is complete.
    void Rescue(Character rescuer, Character downed) {
        Place(rescuer, downed->Position() + Axis::Right * 2.0f);
        rescuer->UseSkill2();
        ASSERT_TRUE(WaitUntil([&] { return downed->HP() > 0; }, 5));
    }
};

TEST_F(ChickenTest, OpensAGearOnlyWhileItHoldsOnAndStaysNear) {
    StartMatch({{CharType::hen}});
    // A reference into the level's list, so each read of hp below sees the present value.
    const auto& gear = level->list_gear[0];
    PlaceBefore(me, gear.gear->object, 3);
    me->UseSkill0();
    Wait(3);
    EXPECT_LT(gear.hp, 100);
    EXPECT_EQ(level->gearOpenPlayerNum[0], 1);

    // Moving away is enough to stop the work, without ending the skill, and what was done so far
    // is kept.
    Place(me, open);
    const float left = gear.hp;
    Wait(3);
    EXPECT_EQ(gear.hp, left);

    PlaceBefore(me, gear.gear->object, 3);
    // Coming back does not take the work up again by itself; the skill has to be used once more.
    me->UseSkill0();
    ASSERT_TRUE(WaitUntil([&] { return !me->cIsOpen; }, 90));
    EXPECT_EQ(gear.gear->gearState, G_SceneGear::GearState::destroy);
}

TEST_F(ChickenTest, RescuesFromTheFloorAndFromTheFire) {
    StartMatch({{CharType::hen}});
    Place(chickens[1], open);
    chickens[1]->Net_SetCkHP(0, false);
    Place(me, open + Axis::Right * 2.0f);
    me->UseSkill2();
    // A second is less than a rescue takes, so ending the skill here must leave the chicken down
    // and free for another helper.
    Wait(1);
    me->UseSkill2End();
    EXPECT_EQ(chickens[1]->HP(), 0) << "let go too early";
    EXPECT_FALSE(chickens[1]->otherHelpMe);

    Wait(me->skill2Cd + 0.1f);
    Rescue(me, chickens[1]);
    Hook(chickens[1]);
    Wait(me->skill2Cd);
    Rescue(me, chickens[1]);
    EXPECT_FALSE(chickens[1]->beHonged);
    // The fire holds the chicken in place, so this makes sure that it can be steered again once
    // freed.
    EXPECT_TRUE(chickens[1]->CurrentNavAgent()->IsOnNavMesh());
}

TEST_F(ChickenTest, StartTimesShortenARescueButNeverFromTheFuture) {
    StartMatch({{CharType::hen}});
    // Puts the match clock past the 1999 ms that are taken from it.
    Wait(5);
    // A rescue from the fire takes 4 seconds, and only whole seconds that have passed are taken
    // off: 1999 ms ago leaves 3. A start half a second ahead leaves the full 4, not more.
    for (const auto& [millisecondsAgo, timeLeft] : {std::pair{1999, 3}, {-500, 4}}) {
        me->Net_SetHelpStart(chickens[1], CkHelpType::onHong, level->GetSTime() - millisecondsAgo);
        EXPECT_EQ(me->helpTime, timeLeft);
    }
}

TEST_F(ChickenTest, HidesInABoxAndCanTryAgainWhenAnotherWasQuicker) {
    StartMatch({{CharType::hen}});
    // A new box goes to the end of the list, so the count before it is made is its index.
    const int index = Count(level->list_box);
    level->CreateOneBox(open, {}, index);
    Place(me, open);
    Step(2);
    ASSERT_TRUE(me->childBox);

    // Puts the second chicken in the middle of asking for the box that the first already has. The
    // answer must set it back to Idle, or it could not ask again.
    chickens[1]->isInBox = CharacterCtrl::Requested;
    chickens[1]->Net_SetInBox(index, false);
    EXPECT_EQ(chickens[1]->isInBox, CharacterCtrl::Idle);

    me->UseSkill1();
    EXPECT_FALSE(me->childBox) << "laying an egg breaks the box";
}

// An authority that turns a box down may say nothing; the chicken must not be kept out of boxes for the match.
TEST_F(ChickenTest, AsksForABoxAgainWhenTheFirstAskGetsNoAnswer) {
    StartMatch({{CharType::hen}});
    int asked = 0;
    // Takes the place of the usual handler, so the request is counted but never answered.
    me->Net_OnInBox.Set(level, [&asked](Character, int) { ++asked; });
    const int index = Count(level->list_box);
    level->CreateOneBox(open, {}, index);
    Place(me, open);
    Step(2);
    EXPECT_EQ(asked, 1);
    Wait(1.5f);
    EXPECT_EQ(asked, 2) << "no answer came, so it asks again";
    me->Net_SetInBox(index, false);
    EXPECT_TRUE(me->childBox);
    EXPECT_EQ(me->isInBox, CharacterCtrl::Confirmed);
    // Once confirmed, the chicken stops asking, even after the time that made it ask again before.
    Wait(1.5f);
    EXPECT_EQ(asked, 2);
}

TEST_F(ChickenTest, EggAshAndBombStunTheHunter) {
    StartMatch({{CharType::hen}});
    // Egg, ash and bomb all set the same flag. It must come on within half a second and go off
    // again within 2.2, so that each cause is seen on its own.
    const auto expectStun = [&](const char* cause) {
        EXPECT_TRUE(WaitUntil([&] { return hunter->lmFootEgg; }, 0.5f)) << cause;
        EXPECT_TRUE(WaitUntil([&] { return !hunter->lmFootEgg; }, 2.2f)) << cause;
    };

    Place(me, open);
    me->UseSkill1();
    const Ref<G_SceneAsh> ash = level->list_ash.at(0);
    PlaceBefore(me, ash->object, 1.5f);
    Place(hunter, open);
    expectStun("egg");

    // Skill 0 acts on whatever is in front of the chicken: here it sets off the ash, then it picks
    // a bomb from the pile, and with a bomb in hand it throws it.
    me->UseSkill0();
    EXPECT_EQ(ash->state, G_SceneAsh::State::active);
    const Ref<G_BoomGroup> pile = level->boomManager->GetBoomGroupById(0);
    PlaceBefore(me, pile->object, 2);
    // The chicken is moved to the pile first, so that its next skill 0 does not act on the ash
    // again.
    PlaceBefore(hunter, ash->object, 1.5f);
    expectStun("ash");

    me->UseSkill0();
    ASSERT_TRUE(me->childBoom);
    EXPECT_EQ(pile->state, G_BoomGroup::BoomGroupState::delay);
    FaceOff(me, hunter, 4);
    // Gives the chicken time to have the bomb in hand before the throw.
    Wait(1.1f);
    me->UseSkill0();
    expectStun("bomb");
    EXPECT_TRUE(level->boomManager->list_boom.empty());
}

TEST_F(ChickenTest, ScoutRevealsTheHunter) {
    StartMatch({{CharType::scout, 2}});
    me->UseSkill1();
    EXPECT_TRUE(me->cS1ShowLmBool);
    // No step has passed since the skill was used, so the whole cool-down is still left.
    EXPECT_EQ(me->skill1Time, me->skill1Cd);
}

TEST_F(ChickenTest, CureHealsAWoundedTeamMate) {
    StartMatch({{CharType::cure}});
    chickens[1]->Net_SetCkHP(1, false);
    FaceOff(me, chickens[1], 2);
    me->UseSkill1();
    Step(2);
    // The patient is held still while the cure goes on.
    EXPECT_EQ(chickens[1]->GetSpeed(), 0);
    ASSERT_TRUE(WaitUntil([&] { return chickens[1]->HP() == 2; }, 30));
    Step(2);
    // Neither side may stay in the cure once it is done, or the patient could not move.
    EXPECT_FALSE(me->isCuring || chickens[1]->otherCureMe);
}

TEST_F(ChickenTest, EngineerBlastsAGearAndRebuildsBoards) {
    StartMatch({{CharType::engineer, 4}});
    PlaceBefore(me, level->list_gear[0].gear->object, 3);
    me->UseSkill1();
    Wait(5.2f);
    EXPECT_EQ(level->list_gear[0].hp, 80);

    PlaceBefore(me, level->list_obs[0].obs->object, 3);
    // The board is set to no health first, so that there is something for skill 3 to rebuild.
    level->Net_UpdateObsHp(0, 0);
    me->UseSkill3();
    Wait(3.2f);
    EXPECT_EQ(level->list_obs[0].obs->ObsState(), G_SceneObs::State::ok);
}

TEST_F(ChickenTest, TimeChickenGoesBackAndShortensCoolDowns) {
    StartMatch({{CharType::time, 4}});
    const Vec3 start = me->Position();
    // Skill 1 goes back to an earlier state, so the chicken needs some time spent unhurt at its
    // start before it is moved and wounded.
    Wait(15);
    Place(me, open);
    me->Net_SetCkHP(1, false);
    me->UseSkill1();
    Step(2);
    EXPECT_LT(Distance(me->Position(), start), 1);
    // The health comes back together with the place.
    EXPECT_EQ(me->HP(), 2);

    const float before = me->skill1Time;
    me->UseSkill3();
    // Read without a step in between, so that the cool-down's own running does not blur the 10
    // seconds.
    EXPECT_FLOAT_EQ(me->skill1Time, before - 10);
}

TEST_F(ChickenTest, CopyChickenUsesACopiedSkillOnce) {
    StartMatch({{CharType::copy}});
    FaceOff(me, chickens[1], 3);
    me->UseSkill1();
    EXPECT_EQ(me->copyCType, CharType::hen);
    me->UseSkill3();
    // The copied skill is the hen's, so using it lays an egg, and that spends the copy.
    EXPECT_EQ(level->list_egg.size(), 1u);
    EXPECT_EQ(me->copyNum, 0);
}

TEST_F(ChickenTest, MuscleTauntsSpeedsOthersUpAndRunsOnAtNoHealth) {
    StartMatch({{CharType::muscle, 4}});
    FaceOff(me, hunter, 8);
    Place(chickens[1], me->Position() + Axis::Right * 3.0f);
    Wait(0.7f);
    // The chicken beside it, 3 away, runs at 1.3 times its speed without anyone using a skill.
    EXPECT_FLOAT_EQ(chickens[1]->GetSpeed(), chickens[1]->speed * 1.3f);
    me->UseSkill1();
    EXPECT_TRUE(hunter->beRidi);
    Wait(3.2f);
    EXPECT_FALSE(hunter->beRidi);

    me->Net_SetCkHP(0, false);
    Wait(1);
    // At no health it first runs at 1.5 times its speed. Six seconds after the fall the run is
    // over and it crawls at a twentieth, and later it gets 1 health back unaided.
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed * 1.5f);
    Wait(5);
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed * 0.05f);
    EXPECT_TRUE(WaitUntil([&] { return me->HP() == 1; }, 11));
}

TEST_F(ChickenTest, MuscleSkillsLoseTheSecondsTheyAreLateButGainNoneWhenEarly) {
    StartMatch({{CharType::muscle, 4}});
    Wait(5.5f);
    const uint32_t now = level->GetSTime();
    // The taunt lasts 3 seconds. One that began 2 seconds ago has 1 left, while one dated 3
    // seconds ahead gets 3 and not 6. Chicken and hunter must agree on it.
    for (const auto& [offset, rideLeft] : {std::pair{3000, 3.0f}, {-2000, 1.0f}}) {
        me->Net_SetMyRidiLM(now + offset);
        EXPECT_FLOAT_EQ(me->muscleScript->skill1->ridiLMTime, rideLeft) << offset;
        EXPECT_FLOAT_EQ(hunter->beRidiTime, rideLeft) << offset;
    }
    // The run belongs to a chicken with no health, so it is downed before the start time is given.
    me->Net_SetCkHP(0, false);
    me->Net_SetRunByHPZero(now + 3000);
    EXPECT_FLOAT_EQ(me->muscleScript->skill3->runByHP0Time, me->muscleScript->skill3->runByHP0TimeMax);
}

TEST_F(ChickenTest, MuscleCrawlsOnceItsRunIsBroken) {
    StartMatch({{CharType::muscle, 4}});
    me->Net_SetCkHP(0, false);
    // Ends the run long before its time, and the crawl must follow at once rather than when the
    // run would have ended.
    me->muscleScript->skill3->Skill_Break();
    Step(2);
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed * 0.05f);
}

// Until the answer comes the downed muscle chicken keeps running; without one it crawls like any other.
TEST_F(ChickenTest, MuscleCrawlsWhenItsRunIsNeverConfirmed) {
    StartMatch({{CharType::muscle, 4}});
    // With no handler left, the request for the run goes nowhere, and no answer comes.
    me->Net_OnRunByHPZero.Clear();
    me->Net_SetCkHP(0, false);
    Step(2);
    // Its plain speed, neither the 1.5 of a confirmed run nor the crawl.
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed) << "the run is asked for";
    Wait(1.5f);
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed * 0.05f);
}

TEST_F(ChickenTest, HuntersClipsActOnAChickenFreedFromTheFire) {
    // Pairs each clip with the flag that it sets on the chicken, as a pointer to member, so that
    // one loop can test them all.
    const std::pair<int, bool CharacterCtrl::*> cases[] = {{PowerClip::NoCure, &CharacterCtrl::isCannotCure},
                                                           {PowerClip::LongFootprints, &CharacterCtrl::isFootEfxFar},
                                                           {PowerClip::SlowDown, &CharacterCtrl::lmPC6},
                                                           {PowerClip::NoWarning, &CharacterCtrl::lmPC8}};
    for (const auto& [clip, effect] : cases) {
        // A new match for each clip, so that no flag or cool-down is carried over from the last.
        StartMatch({{CharType::person, 0, {clip, 1}}});
        Hook(chickens[0]);
        Rescue(chickens[1], chickens[0]);
        EXPECT_TRUE(*chickens[0].*effect) << clip;
        // Each effect must also wear off by itself, within a minute.
        EXPECT_TRUE(WaitUntil([&] { return !(*chickens[0].*effect); }, 60)) << clip;
    }
}

// Resistance only weakens a slow-down: more of it than the hunter's clip takes, or no such clip, is no speed-up.
TEST_F(ChickenTest, ResistanceWeakensTheHuntersSlowDown) {
    // The factor is 1 less what is left of the clip after the resistance, in hundredths. A clip of
    // 30 against 10 leaves 20 and so 0.8; 10 against 30 would leave -20, which counts as none.
    struct Case {
        std::array<int, 2> huntersClip;
        int resistance;
        float factor;
    };
    const Case cases[] = {{{PowerClip::SlowDown, 30}, 30, 1.0f},
                          {{PowerClip::SlowDown, 30}, 10, 0.8f},
                          {{PowerClip::SlowDown, 10}, 30, 1.0f},
                          {{-1, 0}, 30, 1.0f}};
    for (const auto& [huntersClip, resistance, factor] : cases) {
        StartMatch({{CharType::person}});
        // Set on the characters once the match has started, in time for the rescue that brings the
        // slow-down on.
        hunter->pPowerClip = huntersClip;
        chickens[0]->pPowerClip = {PowerClip::ResistSlowDown, resistance};
        Hook(chickens[0]);
        Rescue(chickens[1], chickens[0]);
        Step(2);
        const auto label = std::to_string(huntersClip[1]) + " against " + std::to_string(resistance);
        // Where nothing is left of the slow-down, the flag stays off too.
        EXPECT_EQ(chickens[0]->lmPC6, factor != 1) << label;
        EXPECT_NEAR(chickens[0]->GetSpeed(), chickens[0]->speed * factor, 1e-4) << label;
    }
}

TEST_F(ChickenTest, OwnClipsRefundCoolDownsAndSprintFromAHunterWhoStaysNear) {
    StartMatch({{CharType::hen}});
    me->pPowerClip = {PowerClip::CoolDownWhenHit, 20};
    Place(me, open);
    me->UseSkill1();
    const float left = me->skill1Time;
    me->Net_SetCkHP(1, false);
    // The clip's 20 is a percentage of the full cool-down, not of what is left of it.
    EXPECT_NEAR(me->skill1Time, left - 0.2f * me->skill1Cd, 1e-4);
    me->Net_SetCkHP(0, false);
    EXPECT_NEAR(me->skill1Time, left - 0.2f * me->skill1Cd, 1e-4) << "only the first wound pays";

    StartMatch({{CharType::hen}});
    me->pPowerClip = {PowerClip::SprintWhenChased, 2};
    FaceOff(me, hunter, 10);
    Wait(1.5f);
    // Breaks the chase after 1.5 seconds. The next 1.5 would make 3 in all, but the speed stays
    // plain, so the time before the break does not count.
    Place(hunter, me->Position() + Axis::Right * 40.0f);
    Step(2);
    FaceOff(me, hunter, 10);
    Wait(1.5f);
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed) << "the warning broke off, so it gathers anew";
    Wait(0.7f);
    // By now the hunter has been near for 2.2 seconds without a break. The sprint then ends by
    // itself, although the hunter has not gone.
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed * 1.15f);
    Wait(5);
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed);
}

TEST_F(ChickenTest, SpeedChangesAddUpExpireAndNeverGoNegative) {
    StartMatch({{CharType::hen}});
    // The returned number is what takes this change away again, as one set Forever does not run
    // out.
    const int lasting = me->SetSpeedAdd(2, CharacterCtrl::Forever);
    me->SetSpeedMul(0.5f, 1);
    Step();
    // Additions come before factors: with a factor first, the 2 would be added whole.
    EXPECT_FLOAT_EQ(me->GetSpeed(), (me->speed + 2) * 0.5f);
    Wait(1.1f);
    EXPECT_FLOAT_EQ(me->GetSpeed(), me->speed + 2);
    me->RemoveSpeedAdd(lasting);
    me->SetSpeedAdd(-100, 1);
    Step();
    // The sum would be far below zero and is held at 0, so the chicken stands still rather than
    // walking backwards.
    EXPECT_EQ(me->GetSpeed(), 0);
}

TEST_F(ChickenTest, IdlePlayerIsFlaggedUntilItMoves) {
    StartMatch({{CharType::hen}});
    Wait(31);
    EXPECT_TRUE(me->isHongGaming);
    Place(me, open);
    // The flag goes with the move itself, without waiting for a step.
    EXPECT_FALSE(me->isHongGaming);
}

TEST_F(ChickenTest, TakesUpTheStateThatTheServerReports) {
    StartMatch({{CharType::hen}});
    chickens[1]->Net_ResetCkStatePro(
        {.Position = open, .PlayerType = 1, .HP = 0, .ExeStatus = FNetPlayerInfo::Hooked, .ExeValue = 42});
    // The report says that the chicken already hangs, so it must not pass through being hung
    // first. ExeValue becomes the time on the fire.
    EXPECT_TRUE(chickens[1]->beHonged && !chickens[1]->isBeHonging);
    EXPECT_EQ(chickens[1]->beHongTime, 42);

    // A later report replaces the state as a whole: nothing in it mentions the fire, so the
    // chicken is off it, and it has a box though no index was given.
    chickens[1]->Net_ResetCkStatePro({.Position = open, .PlayerType = 1, .HP = 2, .HideInBox = FNetPlayerInfo::InBox});
    EXPECT_FALSE(chickens[1]->beHonged);
    EXPECT_TRUE(chickens[1]->childBox);
}

}  // namespace

/*
 * Plays short matches in which a hunter uses his attacks, skills, summons and charges, and checks
 * what they do to chickens, gears, boards and boxes. A typical test starts a match, places the
 * characters by hand around the spot called open, triggers a skill directly and lets time pass
 * before it reads the state. State read straight after the call shows what a skill does at once;
 * state read after a wait shows its duration, cool-down or refill. The last test adds listeners to
 * the network events to compare offline with online play.
 */
#include "engine/nav/NavBarrier.h"
#include "engine/physics/Collider.h"
#include "match/MatchHud.h"
#include "match/MatchLayers.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"
#include "support/MatchTest.h"

namespace {

using LmState = CharacterCtrl::LmState;

class HunterTest : public MatchTest {
protected:
    // Six seconds bound the wait, so an action that does not end fails the test instead of hanging
    // it.
    bool WaitUntilFree() {
        return WaitUntil([this] { return hunter->lmState == LmState::no; }, 6);
    }
};

TEST_F(HunterTest, HitsDownsHooksAndRoastsAChicken) {
    StartMatch({{CharType::person}});
    const Character chicken = chickens[0];
    // A chicken starts with 2 HP, so the rounds go 2 to 1 and 1 to 0. If the second press counted
    // as a swing of its own, the first round would already end at 0.
    for (const float healthAfter : {1, 0}) {
        FaceOff(hunter, chicken, 2.5f);
        hunter->UseSkill0();
        hunter->UseSkill0();  // Still swinging.
        EXPECT_EQ(chicken->HP(), healthAfter);
        Step(2);
        EXPECT_EQ(hunter->GetSpeed(), 0);
        ASSERT_TRUE(WaitUntilFree());
    }
    // Downed is not dead: at 0 HP the chicken still crawls, at a twentieth of its base speed.
    EXPECT_FLOAT_EQ(chicken->GetSpeed(), chicken->speed * 0.05f);

    // isBeHonging covers the catch itself and ends within 2 seconds, while beHonged stays set
    // afterwards. The long wait that follows lets the hung chicken die without further help, and
    // the points are read after that because the death belongs to the total.
    hunter->UseSkill2();
    EXPECT_TRUE(chicken->isBeHonging);
    ASSERT_TRUE(WaitUntil([&] { return !chicken->isBeHonging; }, 2)) << "the catch clip must hang the chicken up";
    EXPECT_TRUE(chicken->beHonged);
    ASSERT_TRUE(WaitUntil([&] { return chicken->cIsDead; }, 120));
    EXPECT_EQ(level->levelEvent->MVP_GetMyPoint(), 2 + 2 + 5 + 5);
}

TEST_F(HunterTest, SwingReachesOnlyWhatLiesAhead) {
    StartMatch({{CharType::hunter}});
    // The hunter stands in the centre and the chicken is turned around him, so degrees is the
    // angle off Axis::Forward. The pairs bracket the limits: 3 m is hit at 70 degrees but missed
    // at 87, and 5 m is too far even straight ahead.
    const auto hits = [&](float degrees, float distance) {
        Place(chickens[0], open + Euler(0, degrees, 0) * Axis::Forward * distance);
        Place(hunter, open);
        return hunter->FireHitCheck(false, false).ckCtrl == chickens[0];
    };
    EXPECT_TRUE(hits(70, 3));
    EXPECT_FALSE(hits(87, 3));
    EXPECT_FALSE(hits(180, 3));
    EXPECT_FALSE(hits(0, 5));
}

TEST_F(HunterTest, UnansweredAttackReleasesHimEvenWhileHeKeepsPressing) {
    StartMatch({{CharType::person}});
    Place(hunter, open);
    hunter->Net_OnAttackStart.Clear();
    // Presses fall at 0, 0.2, 0.4 and 0.6 seconds, and he still stands at 0.8. He must be free by
    // 1.2, counted from the first press. If a later press restarted the hold, the one at 0.6 would
    // keep him until at least 1.4.
    for (int press = 0; press < 4; ++press) {
        hunter->UseSkill0();
        Wait(0.2f);
        EXPECT_EQ(hunter->GetSpeed(), 0);
    }
    Wait(0.4f);
    EXPECT_EQ(hunter->lmState, LmState::no);
    EXPECT_GT(hunter->GetSpeed(), 0);
}

TEST_F(HunterTest, RunsAlongAWallThatHeMeetsAtAnAngle) {
    StartMatch({{CharType::person}});
    Place(hunter, open);
    const Ref<SceneObject> wall = SceneObject::Create("Wall");
    wall->layer = MatchLayer::Obstacle;
    wall->Add<BoxCollider>()->extents = {6, 3, 0.2f};
    wall->SetPosition(open + Axis::Forward * 1.2f + Axis::Up);
    wall->SetRotation(Euler(0, 30, 0));
    level->uiLevel->inputDir = {0, 1};
    Step(2);

    // Walking into the wall keeps just the part of the motion that runs along it. With the wall
    // turned by 30 degrees that part is sin 30, half his speed. The wall's right may point either
    // way along it, because along enters the product twice and its sign cancels.
    const Vec3 along = Normalized(wall->Right());
    const Vec3 expected = along * Dot(along, Axis::Forward) * hunter->GetSpeed();
    EXPECT_NEAR(hunter->InputDir.x, expected.x, 1e-3);
    EXPECT_NEAR(hunter->InputDir.z, expected.z, 1e-3);
    level->uiLevel->inputDir = {};
}

TEST_F(HunterTest, SmashesBoardsAndBoxes) {
    StartMatch({{CharType::person}});
    const Ref<G_SceneObs> boards = level->list_obs.at(0).obs;
    const Vec3 gap = boards->object->Position();
    // PushOut gives a value while a body of the hunter's radius would be pushed away from the gap.
    // It is asked anew on each call, so the same check serves before and after the boards break.
    const auto stopsHunter = [&] { return NavBarrier::PushOut(gap, hunter->CurrentNavAgent()->radius).has_value(); };
    EXPECT_TRUE(stopsHunter());
    PlaceBefore(hunter, boards->object, 2.5f);
    hunter->UseSkill0();
    ASSERT_TRUE(WaitUntilFree());
    EXPECT_EQ(level->list_obs[0].hp, 0);
    EXPECT_FALSE(stopsHunter());

    const Ref<SceneObject> box = level->CreateOneBox(open + Axis::Forward * 3.0f, {}, Count(level->list_box));
    Place(hunter, open);
    hunter->UseSkill0();
    Wait(0.2f);
    // The reference turns false once the box object is destroyed, so this asks for its removal and
    // not merely for damage.
    EXPECT_FALSE(box);
}

TEST_F(HunterTest, PersonBurstsAndReveals) {
    StartMatch({{CharType::person, 2}});
    hunter->UseSkill1();
    // The burst must still run at 2.8 seconds and be over at 3.2, which brackets its length from
    // both sides.
    Wait(2.8f);
    EXPECT_FLOAT_EQ(hunter->GetSpeed(), hunter->speed + 8);
    Wait(0.4f);
    EXPECT_FLOAT_EQ(hunter->GetSpeed(), hunter->speed);
    hunter->UseSkill1();
    EXPECT_FALSE(hunter->lmS1Bool) << "still cooling down";

    hunter->UseSkill3();
    EXPECT_EQ(hunter->skill3Time, hunter->skill3Cd);
}

TEST_F(HunterTest, TrapKeepsItsDistanceAndSpringsOnce) {
    StartMatch({{CharType::hunter, 4}});
    Place(hunter, open);
    hunter->UseSkill1();
    ASSERT_TRUE(WaitUntilFree());
    // A refused placement must cost nothing: the count stays at 1 and one trap lies in the scene.
    hunter->UseSkill1();
    EXPECT_EQ(hunter->lm2Trap, 1) << "too near the first";
    EXPECT_EQ(G_Trap::GetLiveTrapCnt(), 1);

    // The hunter steps back so that the chicken alone stands near the trap, which was set from
    // open. Springing takes 1 HP and removes the trap.
    Place(hunter, open - Axis::Forward * 4.0f);
    Place(chickens[0], open + Axis::Forward * 2.5f);
    Wait(1);
    EXPECT_EQ(chickens[0]->HP(), 1);
    EXPECT_EQ(G_Trap::GetLiveTrapCnt(), 0);
    Wait(45);
    EXPECT_EQ(hunter->lm2Trap, 2);
}

TEST_F(HunterTest, BirdWakesFollowsAndDies) {
    StartMatch({{CharType::hunter}});
    FaceOff(hunter, chickens[0], 5);
    hunter->UseSkill3();
    EXPECT_EQ(hunter->lm2Bird, 0);
    // The bird is still idle at 4.5 seconds and pursues by 6. While it does, the chicken loses 1
    // from its speed, and at 48 seconds both the pursuit and the bird must be gone.
    Wait(4.5f);
    EXPECT_FALSE(chickens[0]->BirdPursueMe);
    Wait(1.5f);
    EXPECT_TRUE(chickens[0]->BirdPursueMe);
    EXPECT_FLOAT_EQ(chickens[0]->GetSpeed(), chickens[0]->speed - 1);
    Wait(42);
    EXPECT_FALSE(chickens[0]->BirdPursueMe);
    EXPECT_EQ(G_Bird::GetLiveBirdsCnt(), 0);
}

TEST_F(HunterTest, ShooterCancelsForFreeAndHitsWhatHeAimsAt) {
    StartMatch({{CharType::shooter}});
    FaceOff(hunter, chickens[0], 8);
    hunter->UseSkill3();
    // Ending the aim with false gives the shot up: the count stays at 1 and the hunter is free at
    // once, without waiting.
    hunter->UseSkill3End(false);
    EXPECT_EQ(hunter->lm3Shooter, 1);
    EXPECT_EQ(hunter->lmState, LmState::no);

    Wait(1.1f);
    hunter->UseSkill3();
    Wait(0.3f);
    hunter->UseSkill3End(true);
    EXPECT_EQ(chickens[0]->HP(), 1);
    EXPECT_EQ(hunter->lm3Shooter, 0);
    EXPECT_TRUE(WaitUntilFree());
}

TEST_F(HunterTest, DogWoundsOnlyAChickenThatDoesNotStruggle) {
    // Both rounds are set up alike and differ just in the chicken's UseSkill0 during the bite, so
    // the HP left, 2 or 1, depends on that alone. The dog is tired after either.
    for (const bool struggles : {false, true}) {
        StartMatch({{CharType::shooter}});
        const Character chicken = chickens[0];
        FaceOff(hunter, chicken, 7);
        hunter->myDog->ResetPos(hunter->Position());
        Step(2);
        hunter->UseSkill1();
        ASSERT_TRUE(WaitUntil([&] { return chicken->beHitByDog; }, 5));
        if (struggles) chicken->UseSkill0();
        ASSERT_TRUE(WaitUntil([&] { return !chicken->beHitByDog; }, 4));
        EXPECT_EQ(chicken->HP(), struggles ? 2 : 1);
        EXPECT_FALSE(hunter->myDog->CanPursuite()) << "it is tired";
    }
}

TEST_F(HunterTest, RepairmanRushesUntilHisFirstHit) {
    StartMatch({{CharType::repairman}});
    FaceOff(hunter, chickens[0], 7);
    hunter->UseSkill1();
    // The flag drops when the rush ends, and the limit of 1 second makes that the hit on the
    // chicken 7 m ahead. The cool-down must be running by then.
    ASSERT_TRUE(WaitUntil([&] { return !hunter->lm4S1Bool; }, 1));
    EXPECT_EQ(chickens[0]->HP(), 1);
    EXPECT_EQ(hunter->lm4RushResult, CharacterCtrl::Lm4RushResult::other);
    EXPECT_GT(hunter->skill1Time, 0);
    EXPECT_TRUE(WaitUntilFree());
}

TEST_F(HunterTest, RepairObjectMendsAGearUntilAChickenBreaksIt) {
    StartMatch({{CharType::hen}, {CharType::repairman}});
    level->Net_UpdateGearHp(0, 50);
    PlaceBefore(hunter, level->list_gear[0].gear->object, 3.5f);
    hunter->UseSkill3();
    const Ref<G_Repair> repair = level->repairManager->list_repair.at(0);
    ASSERT_TRUE(WaitUntil([&] { return level->list_gear[0].hp > 52; }, 15));

    Place(hunter, open);
    PlaceBefore(me, repair->object, 2);
    me->UseSkill0();
    ASSERT_TRUE(WaitUntil([&] { return !repair->IsStanding(); }, 7));
    Wait(1.1f);
    EXPECT_EQ(me->cIsDesRepair, 0);
    // Exact equality over 3 seconds shows that mending has stopped, not merely slowed.
    const float left = level->list_gear[0].hp;
    Wait(3);
    EXPECT_EQ(level->list_gear[0].hp, left);

    // A repair object restored with id 7 must push the next id to 8, or a new one could take an id
    // already in use.
    level->Net_SetRepairRelink({{.netId = 7, .gearId = 1, .pos = open, .hp = 10}});
    EXPECT_EQ(level->repairManager->GetId(), 8);
}

TEST_F(HunterTest, ChargesAreRestoredFromWhenTheyBeganToRefill) {
    StartMatch({{CharType::hunter}});
    // One charge takes 50 seconds. Starting from 1, 70 seconds give 2 charges with 20 seconds
    // toward the next; 120 give 3, where the timer rests at 0 because the count is full. A start 5
    // seconds in the future counts as no time passed.
    for (const auto& [secondsAgo, count, timer] : {std::tuple{120, 3, 0}, {70, 2, 20}, {10, 1, 10}, {-5, 1, 0}}) {
        hunter->Net_ResetSkillNum(CharacterCtrl::SkillType::trap, 1, level->GetSTime() - secondsAgo * 1000);
        EXPECT_EQ(hunter->lm2Trap, count) << secondsAgo;
        EXPECT_EQ(hunter->lm2TrapTime, timer) << secondsAgo;
    }
}

// Offline the client finds whom a swing or a shot reaches; online it only reports them, and the server decides.
TEST_F(HunterTest, OnlineTheServerJudgesSwingsAndShots) {
    for (const bool isOnline : {false, true}) {
        StartMatch({{CharType::shooter}});
        // Switched after StartMatch, so both rounds begin from the same offline match.
        if (isOnline) GameData::GManager::Instance().runType = GameRunType::net;
        std::vector<std::string> asked;
        hunter->Net_OnAttackStart.Add(Unowned, [&](Character) { asked.push_back("swing"); });
        hunter->Net_OnAttackCK.Add(Unowned, [&](Character, Character, int) { asked.push_back("hit"); });
        hunter->Net_OnShooterNo.Add(Unowned,
                                    [&](Character, bool fired) { asked.push_back(fired ? "shot" : "cancel"); });
        hunter->Net_OnShooterCK.Add(Unowned, [&](Character, Character, int) { asked.push_back("shot hit"); });

        FaceOff(hunter, chickens[0], 2.5f);
        hunter->UseSkill0();
        ASSERT_TRUE(WaitUntilFree());
        // Waits out whatever is left of the shot's cool-down, so that the aim below is not
        // refused.
        Wait(hunter->skill3Time + 0.1f);
        FaceOff(hunter, chickens[0], 8);
        hunter->UseSkill3();
        Wait(0.3f);
        hunter->UseSkill3End(true);

        const std::vector<std::string> expected =
            isOnline ? std::vector<std::string>{"swing", "shot"} : std::vector<std::string>{"hit", "shot hit"};
        EXPECT_EQ(asked, expected) << isOnline;
        // Offline the swing and the shot take 1 HP apiece, 2 to 0. Online nobody answers the
        // reports here, so the chicken keeps its 2.
        EXPECT_EQ(chickens[0]->HP(), isOnline ? 2 : 0) << isOnline;
        EXPECT_EQ(hunter->lm3Shooter, 0) << "a shot costs one either way";
    }
}

}  // namespace

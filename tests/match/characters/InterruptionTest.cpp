// Actions that meet another halfway, and what only shows with a server's clock or a remote player.

#include <limits>

#include "data/books/quests/QuestEnum.h"
#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_TranslateAreaMgr.h"
#include "playerdata/LastData.h"
#include "support/MatchTest.h"

namespace {

class InterruptionTest : public MatchTest {};

TEST_F(InterruptionTest, FinishedGearCountsOnceForTheQuest) {
    StartMatch({{CharType::hen}});
    PlaceBefore(me, level->list_gear[0].gear->object, 3);
    me->UseSkill0();
    // The gear is finished from outside while the chicken is still at work on it, so the same gear
    // could be credited by two routes.
    level->Net_UpdateGearHp(0, 0);
    Step(2);

    int counted = 0;
    PlayerData::LastData::Instance()->Week_OnGameEnd.Add(me, [&](const std::vector<DailiQuest::WeekAddInfo>& progress) {
        for (const auto& [quest, amount] : progress) {
            if (quest == DailiQuest::QuestEnum::小鸡_破坏两台电机) counted += amount;
        }
    });
    // Taking the chickens out ends the match, which is when the weekly progress is handed to the
    // listener.
    for (const Character chicken : chickens) chicken->Net_SetOut();
    Wait(5);
    EXPECT_EQ(counted, 1);
}

TEST_F(InterruptionTest, SuperOpenOutlastsTheCopiedSkill) {
    StartMatch({{CharType::copy}});
    PlaceBefore(me, level->list_gear[0].gear->object, 3);
    me->CopySkill(CharType::engineer);
    me->UseSkill3();
    ASSERT_TRUE(me->isSuperOpen);
    // The second copy replaces the engineer's skill in mid-use. The state it started must still
    // run out, or the chicken would stay in it for good.
    me->CopySkill(CharType::hen);
    EXPECT_TRUE(WaitUntil([&] { return !me->isSuperOpen; }, 6));
}

TEST_F(InterruptionTest, ChickenHealedInTheHuntersHandIsLetGo) {
    StartMatch({{CharType::hen}});
    me->Net_SetCkHP(0, false);
    FaceOff(hunter, me, 2.5f);
    hunter->UseSkill2();
    // The heal lands during the catch. It does not free the chicken at once, as the next check
    // shows; the release comes when the catch has run its course, and both sides must then be
    // clear of it.
    me->Net_SetCkHP(1, false);
    EXPECT_TRUE(me->beHonged);
    Wait(2.2f);
    EXPECT_GT(me->GetSpeed(), 0);
    EXPECT_FALSE(hunter->isBeHonging);
}

TEST_F(InterruptionTest, MovingFloorCarriesAChickenButNotItsCookFire) {
    StartMatch({{CharType::hen}}, IndexOf(GameData::GManager::MapScenes, "Kvo2_Supermarket"));
    const Vec3 start = WithY(level->translateArea->AllAreas.at(0)->Paths.at(1)->Position(), 0);
    Place(me, start);
    Wait(0.3f);
    // Nobody walks here, so the floor alone accounts for the metre. Without this guard the check
    // on the fire would also pass on a floor that stands still.
    ASSERT_GT(Distance(me->Position(), start), 1);

    me->RunLearnHook();
    Step(3);
    const Vec3 fire = me->Position();
    Wait(1);
    // At the pace just measured the floor would carry a chicken more than 3 m in this second.
    EXPECT_LT(Distance(me->Position(), fire), 0.01f);
}

TEST_F(InterruptionTest, AuraLeavesWithTheMuscleChicken) {
    StartMatch({{CharType::muscle, 2}});
    FaceOff(me, hunter, 8);
    Place(chickens[1], me->Position() + Axis::Right * 3.0f);
    Wait(0.7f);
    // The gain has to be seen first, otherwise the return to the base speed below would prove
    // nothing.
    ASSERT_GT(chickens[1]->GetSpeed(), chickens[1]->speed);
    me->ImOut();
    Step(2);
    EXPECT_EQ(chickens[1]->GetSpeed(), chickens[1]->speed);
}

TEST_F(InterruptionTest, CureReportedTwiceSpendsOneCopy) {
    StartMatch({{CharType::copy}});
    me->CopySkill(CharType::cure);
    chickens[1]->Net_SetCkHP(1, false);
    me->Net_SetCureStart(chickens[1], level->GetSTime());
    // The end of the cure arrives twice, here as state 0 and then through Net_SetCureOk. Whichever
    // comes second must find nothing left to spend.
    me->Net_UpdateMyCureState(0);
    Step();
    me->Net_SetCureOk(chickens[1]);
    EXPECT_EQ(me->copyNum, 0);
}

TEST_F(InterruptionTest, WallShieldsAChickenFromASwing) {
    StartMatch({{CharType::person}});
    // The ray looks for the Wall layer alone, so other things in between cannot be taken for the
    // wall.
    const auto wall = Physics::Raycast(open + Axis::Up, Axis::Forward, 150, LayerBit(MatchLayer::Wall));
    ASSERT_TRUE(wall);
    // Off the mesh, so that they can stand closer to the wall than walking would let them.
    const Vec3 foot = WithY(wall->point, me->Position().y);
    for (const Character character : {me, chickens[0]}) character->CurrentNavAgent()->SetEnabled(false);
    me->object->SetPosition(foot - Axis::Forward);
    me->object->SetRotation({});
    chickens[0]->object->SetPosition(foot - Axis::Forward * 0.2f);
    EXPECT_EQ(me->FireHitCheck(false, false).ckCtrl, chickens[0]);
    // Now 3 m from the attacker and still straight ahead, with the wall in between.
    chickens[0]->object->SetPosition(foot + Axis::Forward * 2.0f);
    EXPECT_FALSE(me->FireHitCheck(false, false).ckCtrl);
}

TEST_F(InterruptionTest, OnlineCoolDownsFollowTheMatchClock) {
    StartMatch({{CharType::copy, 2}});
    GameData::GManager::Instance().runType = GameRunType::net;
    me->CopySkill(CharType::hen);
    Step(2);
    ASSERT_LE(me->skill3Time, 0) << "a fresh copy is ready";
    me->UseSkill3();
    Wait(2);
    EXPECT_NEAR(me->skill3Time, me->skill3Cd - 2, 0.05f);
    // The start is given in milliseconds of the match clock. The new start replaces the old one: 5
    // seconds are gone from the full cool-down, not 5 on top of the 2 already waited.
    me->Net_ResetAllSkillTime(0, level->GetSTime() - 5000);
    Step();
    EXPECT_NEAR(me->skill3Time, me->skill3Cd - 5, 0.05f);
}

TEST_F(InterruptionTest, RemoteCharacterWalksToItsReportedPlaceAndJumpsWhenFar) {
    StartMatch({{CharType::hen}});
    const Character remote = chickens[1];
    // With the AI off and its agent stopped, whatever moves this character comes from the reported
    // places.
    remote->IsAI = false;
    remote->CurrentNavAgent()->isStopped = true;
    Place(me, open);
    // True puts the character there at once; false sets a place to walk to. The two lie 4 m apart,
    // so being more than 3 m away after two steps shows a walk and not a jump.
    remote->NetWarpPostion(open + Axis::Right * 2.0f, true);
    const Vec3 target = open - Axis::Right * 2.0f;
    remote->NetWarpPostion(target, false);
    Step(2);
    EXPECT_GT(Distance(remote->Position(), target), 3);
    Wait(1);
    EXPECT_LT(Distance(remote->Position(), target), 0.2f);

    // The agent is switched off so that it cannot hold the character back from a place 80 m away.
    // One step must then bring it home, far more than walking could cover.
    remote->CurrentNavAgent()->SetEnabled(false);
    remote->object->SetPosition(open + Axis::Right * 80.0f);
    Step();
    EXPECT_LT(Distance(remote->Position(), target), 0.2f);
}

// A place that is no place of the match, should one get past the readers, moves nobody.
TEST_F(InterruptionTest, ARemoteCharacterIsNeverPutOffTheMap) {
    StartMatch({{CharType::hen}});
    const Character remote = chickens[1];
    remote->IsAI = false;
    remote->NetWarpPostion(open, true);
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN(), Inf = std::numeric_limits<float>::infinity();
    // Besides NaN and infinity there are finite traps: 3.4e38 is close to the largest float, so
    // squaring it for a distance overflows, and 5000 is an ordinary number far outside the map.
    for (const Vec3& place :
         {Vec3{NaN, 0, 0}, Vec3{0, 0, Inf}, Vec3{-Inf, 0, 0}, Vec3{0, NaN, 0}, Vec3{3.4e38f, 0, 0}, Vec3{0, 0, 5000}}) {
        // The three calls cover walking, warping and resetting, as a bad place could enter by each
        // of them.
        remote->NetWarpPostion(place, false);
        remote->NetWarpPostion(place, true);
        remote->Net_ResetPos(place);
        Step(2);
        EXPECT_LT(Distance(remote->Position(), open), 0.5f) << place.x << " " << place.y << " " << place.z;
    }
}

}  // namespace

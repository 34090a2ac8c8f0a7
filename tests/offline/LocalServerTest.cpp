/*
 * Checks the offline host's rules for seats, gears, machines, hits, cures, the fire and bomb piles
 * by making Net_ calls on the characters and the level, then reading health, hit points, places or
 * states. A test starts its match through LoadAsSetUp or one of the shared start helpers and picks
 * characters by seat number. Effects that come with the host's tick need time to pass before they
 * can be read, so those tests wait first; several read a value just before and just after the
 * moment it should change.
 */
#include "offline/host/LocalServer.h"

#include "match/characters/PowerClip.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/repair/G_RepairManager.h"
#include "offline/OfflineMatchTest.h"

using GameData::GManager;

class LocalServerTest : public OfflineMatchTest {
protected:
    // Whatever a test wants in GManager or in the scene's load callback must be set before this
    // call, because it returns only once the level has initialised. The brains are switched off so
    // that no bot acts on its own during a test.
    void LoadAsSetUp() {
        LoadScene(GManager::MapScenes[0]);
        level = G_LevelControl::Instance();
        for (const auto brain : Scene::FindAll<BotBrain>()) brain->SetEnabled(false);
        ASSERT_TRUE(WaitUntil([this] { return level->IsInit(); }, 1));
    }
    // What one tick of the host takes off the gear.
    float GearLossPerTick(int gear) {
        const float before = GearHp(gear);
        // A gain in hit points comes out as a negative loss. A gear that keeps its value for 1.1 s
        // gives 0.
        return WaitUntil([&] { return GearHp(gear) != before; }, 1.1f) ? before - GearHp(gear) : 0;
    }
    void Hit(int seat) { At(0)->Net_OnAttackCK(At(0), At(seat), 1); }
};

TEST_F(LocalServerTest, FillsTheSeatsThatTheLobbyLeftEmpty) {
    GManager::Instance().runType = GameRunType::local;
    GManager::Instance().list_players = {{.group = 1}, {.playerName = "Listed", .charLevel = 3}};
    LoadAsSetUp();
    EXPECT_EQ(level->lmCtrl, At(1));
    EXPECT_EQ(At(1)->pName, "Listed");
    EXPECT_EQ(At(1)->charLevel, 3);
    // A filled seat is named one above its index, so seat 2 is player3 and seat 4 is player5.
    EXPECT_EQ(At(2)->pName, "player3");
    EXPECT_EQ(At(4)->pName, "player5");
    EXPECT_EQ(Count(level->ckCtrl), 4);
    EXPECT_EQ(level->localServer->levelIndex, 0);
    EXPECT_EQ(Count(level->boomManager->dic_boomGroup), 4);
}

TEST_F(LocalServerTest, ATutorialGetsOneBotForEachFurtherStartPointAndNobodyRoasts) {
    GManager::Instance().runType = GameRunType::learn;
    Vec3 start;
    Object lesson;
    // The start points are handed over from the load callback, since by the time LoadAsSetUp
    // returns the seats are already filled. Two points make one bot, and seat 1 must turn up at
    // the second point, beside the gear.
    Scene::OnLoaded().Add(&lesson, [&](const std::string&) {
        const auto driver = G_LevelControl::Instance();
        driver->TestOwnerChar = CharType::person;
        start = driver->list_gear[0].gear->object->Position();
        driver->Require<LocalServer>()->SetLearnV3({start + Axis::Right * 4.0f, start});
    });
    LoadAsSetUp();
    ASSERT_EQ(Count(level->otherCtrl), 1);
    EXPECT_LT(Distance(At(1)->Position(), start), 3);
    EXPECT_TRUE(level->boomManager->dic_boomGroup.empty());

    At(1)->Net_OnOpenGear(At(1), 0);
    // A lone opener takes off 12 a tick in the tutorial, against 2 in the match of the next test.
    EXPECT_FLOAT_EQ(GearLossPerTick(0), 12);
    Hook(1);
    Wait(3);
    // After 3 s on the fire the time left is still the full 100, so nobody can die of it here.
    EXPECT_EQ(At(1)->beHongTime, 100);
}

TEST_F(LocalServerTest, ACrowdOpensAGearLittleFasterAndAChickenOpensOneGearOnly) {
    StartAsHunter();
    // These are totals for the whole crowd, not shares: the second chicken adds only 0.1, the
    // third 0.12 and the fourth 0.08.
    const std::array rates{2.0f, 2.1f, 2.22f, 2.3f};
    for (int seat = 1; seat <= 4; ++seat) {
        At(seat)->Net_OnOpenGear(At(seat), 0);
        EXPECT_NEAR(GearLossPerTick(0), rates[seat - 1], 1e-3f) << seat;
    }
    At(4)->Net_OnOpenGear(At(4), 1);
    At(3)->Net_OnEndOpenGear(At(3), 5);
    At(2)->Net_OnOpenGear(At(2), 99);
    // Opening gear 1 took seat 4 off gear 0. Two openers must remain here after the other two
    // calls, which gives 2.1, while seat 4 alone takes 2 off gear 1.
    EXPECT_NEAR(GearLossPerTick(0), 2.1f, 1e-3f);
    EXPECT_NEAR(GearLossPerTick(1), 2, 1e-3f);
}

TEST_F(LocalServerTest, MachinesRepairUntilTheGearIsOpenAndBombsKnowTheirGear) {
    StartMatch({{CharType::repairman}});
    level->Net_OnRepairStateChance(0, 2, false);  // A stop without a start is no debt.
    level->Net_OnRepairStateChance(0, 2, true);
    for (const int noGear : {-1, 99}) {
        level->Net_OnRepairStateChance(0, noGear, true);
        level->Net_OnBoomExp(0, nullptr, noGear);
    }
    level->Net_OnBoomExp(0, nullptr, 2);
    // No time passes between the blast and this read, so no repair tick can blur the 66.
    EXPECT_EQ(GearHp(2), 66);
    EXPECT_NEAR(GearLossPerTick(2), -level->repairManager->repairBase.repairSpeed, 1e-3f);
    EXPECT_GT(GearHp(2), 66);
    level->Net_UpdateGearHp(2, 0);
    // The machine has not reported a stop, yet an open gear must stay at 0.
    EXPECT_EQ(GearLossPerTick(2), 0);
}

TEST_F(LocalServerTest, ABoxShieldStopsOnlyASwingAtABoxedChicken) {
    StartAsHunter();
    // All three carry the shield, but seat 3 is not in a box and seat 2 is rushed instead of
    // struck, so only seat 1 keeps both its points.
    for (const int seat : {1, 2, 3}) At(seat)->pPowerClip = {PowerClip::BoxShield, 100};
    for (const int seat : {1, 2}) At(seat)->Net_SetInBox(-1, true);
    Hit(1);
    At(0)->Net_OnRushCk(At(0), At(2), 1);
    Hit(3);
    EXPECT_EQ(At(1)->HP(), 2);
    EXPECT_EQ(At(2)->HP(), 1);
    EXPECT_EQ(At(3)->HP(), 1);
    Hit(3);
    // Seat 3 has one point left, so one of these two hits is to spare and must not take it below
    // 0.
    Hit(3);
    EXPECT_EQ(At(3)->HP(), 0);
}

TEST_F(LocalServerTest, AMasterHunterNeverGoesTwelveHitsWithoutAKnockOut) {
    StartMatch({{CharType::person, 4}, {CharType::hen}});
    int knockOuts = 0, misses = 0;
    for (int hit = 0; hit < 100; ++hit) {
        // Starting each swing from 2 means that a health of 0 afterwards is the work of a single
        // hit.
        At(1)->Net_SetCkHP(2, true);
        Hit(1);
        knockOuts += At(1)->HP() == 0;
        misses = At(1)->HP() == 0 ? 0 : misses + 1;
        ASSERT_LT(misses, 12);
    }
    EXPECT_LT(knockOuts, 40);  // About one in four, since a success starts the chance over.
}

TEST_F(LocalServerTest, TheFireGoesOnWhereItStoppedAndALateRescueChangesNothing) {
    StartAsHunter();
    Hook(1);
    Wait(40);
    At(2)->Net_OnHelpOk(At(2), At(1), CkHelpType::onHong);
    // The time left on the fire, which stands still while seat 1 is off it.
    const float left = At(1)->beHongTime;
    EXPECT_EQ(At(1)->HP(), 1);
    Wait(5);
    EXPECT_EQ(At(1)->beHongTime, left);

    Hook(1);
    At(2)->beHitByDog = true;
    At(2)->Net_OnHelpOk(At(2), At(1), CkHelpType::onHong);
    EXPECT_EQ(At(1)->HP(), 0);
    // The second hooking must go on from `left`: seat 1 is alive 10 s before that runs out and
    // dead within the next 10. Had the clock started over, it would have about 40 s more and
    // outlast both waits.
    Wait(left - 10);
    EXPECT_FALSE(At(1)->cIsDead);
    EXPECT_TRUE(WaitUntil([&] { return At(1)->cIsDead; }, 10));
}

TEST_F(LocalServerTest, ACureTakesFiveTicksOrThreeForAWoundedExpert) {
    StartMatch({{CharType::person}, {CharType::cure}, {CharType::cure, 2}, {CharType::hen}, {CharType::scout}});
    for (const int seat : {2, 3, 4}) At(seat)->Net_SetCkHP(1, false);
    At(1)->Net_OnCureStart(At(1), At(3));
    At(2)->Net_OnCureStart(At(2), At(4));
    ASSERT_TRUE(WaitUntil([&] { return At(4)->HP() == 2; }, 3.1f));
    // The wounded expert's cure lands at about 3 s, so this wait ends near 4.9 s, just short of
    // the fifth tick. The 0.2 s below carries the other cure past it.
    Wait(1.9f);
    EXPECT_EQ(At(3)->HP(), 1);
    Wait(0.2f);
    EXPECT_EQ(At(3)->HP(), 2);
}

TEST_F(LocalServerTest, TurningTimeBackRestoresThePlaceAndForAMasterTheHealth) {
    StartMatch({{CharType::person}, {CharType::time, 4}, {CharType::time}, {CharType::copy}, {CharType::hen}});
    // Gives each seat a past at its starting place. The move below is only half a second old when
    // time is turned back, so the return has to reach further back than that.
    Wait(4);
    for (const auto& [seat, health, returns] : {std::tuple{1, 2, true}, {2, 1, true}, {3, 1, true}, {4, 1, false}}) {
        const Vec3 before = At(seat)->Position();
        Put(seat, GearPlace(seat));
        At(seat)->Net_SetCkHP(1, false);
        Wait(0.5f);
        At(seat)->Net_OnMyTimeBack(At(seat));
        EXPECT_EQ(Distance(At(seat)->Position(), before) < 1, returns) << seat;
        EXPECT_EQ(At(seat)->HP(), health) << seat;
    }
}

TEST_F(LocalServerTest, AMasterMuscleGetsUpByItselfUnlessItIsHooked) {
    StartMatch({{CharType::person}, {CharType::muscle, 4}, {CharType::muscle, 4}});
    At(1)->Net_SetCkHP(0, false);
    Hook(2);
    Wait(12);
    // Still down after 12 s and up by 16 s, with a single point; seat 2, on the fire for as long,
    // stays at 0.
    EXPECT_EQ(At(1)->HP(), 0);
    Wait(4);
    EXPECT_EQ(At(1)->HP(), 1);
    EXPECT_EQ(At(2)->HP(), 0);
}

TEST_F(LocalServerTest, ABombPileRefillsInAMinute) {
    StartAsHunter();
    Wait(2);
    const auto pile = level->boomManager->GetBoomGroupById(0);
    At(1)->Net_OnGetBoom(At(1), 0);
    EXPECT_TRUE(At(1)->childBoom);
    Wait(59);
    EXPECT_EQ(pile->state, G_BoomGroup::BoomGroupState::delay);
    Wait(2);
    EXPECT_EQ(pile->state, G_BoomGroup::BoomGroupState::wait);
}

// A machine that breaks before it has started reports a stop all the same; the machine at work beside it goes on.
TEST_F(LocalServerTest, AMachineThatNeverStartedStopsNoOtherMachine) {
    StartMatch({{CharType::repairman}});
    // Leaves the gear room to gain, so that a repair shows.
    level->Net_UpdateGearHp(2, 50);
    level->Net_OnRepairStateChance(0, 2, true);
    level->Net_OnRepairStateChance(1, 2, false);
    const float speed = level->repairManager->repairBase.repairSpeed;
    EXPECT_NEAR(GearLossPerTick(2), -speed, 1e-3f);
    level->Net_OnRepairStateChance(0, 2, true);  // Reported twice, it still counts once.
    EXPECT_NEAR(GearLossPerTick(2), -speed, 1e-3f);
    level->Net_OnRepairStateChance(0, 2, false);
    // One stop is enough although the start was reported twice, so a repeated start must not leave
    // a second one behind.
    EXPECT_EQ(GearLossPerTick(2), 0);
}

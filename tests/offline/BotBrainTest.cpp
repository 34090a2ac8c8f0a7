#include "engine/physics/Physics.h"
#include "match/MatchLayers.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_SceneExit.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "offline/OfflineMatchTest.h"
#include "offline/bots/BotDirector.h"

// What a chicken's brain is told of the hunter, in place of the truth.
struct ToldOfHunter : HunterPerception {
    std::optional<HunterBelief> hunter;
    std::optional<HunterBelief> Hunter() const override { return hunter; }
};

class BotBrainTest : public OfflineMatchTest {
protected:
    // The first chicken, 6 m from a quiet gear, at work on it and told of the hunter only what `told` says.
    void SetToWorkBeingTold(const std::shared_ptr<ToldOfHunter>& told) {
        StartAsHunter();
        EmptyBombPiles();
        const int gear = QuietGear();
        Put(1, GearPlace(gear) + Axis::Right * 6.0f);
        Brain(1)->SetPerception(told);
        Wake(1);
        ASSERT_TRUE(WaitUntil([&] { return GearHp(gear) < 95; }, 10));
    }

    static AICtrlData::G_AI_MapDate& Map() { return AICtrlData::G_AI_MapDate::GetSingle(); }

    static int Reservations() {
        int count = 0;
        for (const auto& gear : Map().Generators) {
            EXPECT_GE(gear->nActive, 0);
            count += gear->nActive;
        }
        return count;
    }

    void EmptyBombPiles() {
        for (const auto& [id, pile] : level->boomManager->dic_boomGroup) level->Net_BoomGroupReset(id, 900'000);
    }

    bool Turns(int seat, int action, float seconds = 1) {
        return WaitUntil([&] { return Brain(seat)->CurrentAction() == action; }, seconds);
    }

    // Seat 1 is on the fire, far from the hunter, with seat 2 the nearest chicken.
    void HookOneNearARescuer() {
        const Vec3 place = GearPlace(QuietGear());
        EmptyBombPiles();
        Put(1, place);
        Put(2, place + Axis::Right * 9.0f);
        for (const int seat : {3, 4}) Put(seat, At(0)->Position() + Axis::Right * 8.0f);
        Hook(1);
    }
};

TEST_F(BotBrainTest, AChickenOpensAGearAndGivesItUpWhenTheHunterComes) {
    StartAsHunter();
    EmptyBombPiles();
    const int gear = QuietGear();
    Put(1, GearPlace(gear) + Axis::Right * 6.0f);
    Wake(1);
    ASSERT_TRUE(WaitUntil([&] { return GearHp(gear) < 95; }, 10));
    EXPECT_EQ(Reservations(), 1);
    EXPECT_EQ(Count(Map().mWarningArea), 1);

    Put(0, At(1)->Position() + Axis::Forward * 5.0f);
    ASSERT_TRUE(Turns(1, EscaperAction::Flee));
    Wait(0.2f);
    const float hp = GearHp(gear);
    EXPECT_EQ(Reservations(), 0);
    EXPECT_TRUE(Map().mWarningArea.empty());
    EXPECT_TRUE(WaitUntil([&] { return Distance(At(0)->Position(), At(1)->Position()) > 14; }, 15));
    EXPECT_EQ(GearHp(gear), hp);
}

// A brain that is told where the hunter is goes by that alone: it ignores the true hunter at its side, flees from a
// hunter who is not there, and goes by the truth again once it is told nothing.
TEST_F(BotBrainTest, AChickenGoesByWhatItIsToldOfTheHunter) {
    const auto told = std::make_shared<ToldOfHunter>();
    ASSERT_NO_FATAL_FAILURE(SetToWorkBeingTold(told));

    Put(0, At(1)->Position() + Axis::Forward * 5.0f);
    EXPECT_FALSE(Turns(1, EscaperAction::Flee, 1)) << "it fled from a hunter whom it was not told of";
    EXPECT_EQ(Count(Map().mWarningArea), 1) << "it stopped work";

    Put(0, At(1)->Position() + Axis::Forward * 40.0f);
    const Vec3 believed = At(1)->Position() + Axis::Right * 5.0f;
    told->hunter = HunterBelief{believed, -Axis::Right};
    ASSERT_TRUE(Turns(1, EscaperAction::Flee));
    EXPECT_TRUE(WaitUntil([&] { return Distance(At(1)->Position(), believed) > 12; }, 10))
        << "it did not run from where it believed him to be";

    told->hunter.reset();
    ASSERT_TRUE(Turns(1, EscaperAction::OpenGear, 10)) << "its flight from a hunter lost to mind never ended";
    Brain(1)->SetPerception(nullptr);
    Put(0, At(1)->Position() + Axis::Forward * 5.0f);
    EXPECT_TRUE(Turns(1, EscaperAction::Flee)) << "told nothing, it does not go by the truth";
}

// A hunter farther than a chicken's alarm distance leaves it at work, unless a player's screen shows him coming.
TEST_F(BotBrainTest, AChickenTakesFrightAtAHunterOnItsScreenBeyondItsAlarmDistance) {
    const auto told = std::make_shared<ToldOfHunter>();
    ASSERT_NO_FATAL_FAILURE(SetToWorkBeingTold(told));

    Put(0, At(1)->Position() + Axis::Forward * 40.0f);
    // An alarm reaches 14 m at most here. He is believed farther, looking its way, with no wall between.
    const Vec3 me = At(1)->Position();
    const auto isOpen = [&](Vec3 way) {
        return !Physics::Linecast(me + Axis::Up, me + way * 16.0f + Axis::Up, LayerBit(MatchLayer::Wall));
    };
    const std::vector<Vec3> ways{Axis::Right, -Axis::Right, Axis::Forward, -Axis::Forward};
    const auto way = std::ranges::find_if(ways, isOpen);
    ASSERT_NE(way, ways.end());
    told->hunter = HunterBelief{me + *way * 16.0f, -*way};
    EXPECT_FALSE(Turns(1, EscaperAction::Flee, 1)) << "it fled from a hunter beyond its alarm distance";
    told->hunter->isInView = true;
    EXPECT_TRUE(Turns(1, EscaperAction::Flee, 1)) << "it stayed at work with the hunter coming on its screen";
}

// Beyond arm's reach, a hunter puts a chicken to flight only when he is after it: here when he looks its way. After
// five wins of the player a chicken takes fright at 12 m at the least.
TEST_F(BotBrainTest, AChickenFleesAHunterWhoIsAfterItNotOneWhoPassesBy) {
    for (int win = 0; win < 5; ++win) Map().SetResult(true);
    StartAsHunter();
    EmptyBombPiles();
    Place(At(0), open - Axis::Forward * 5.25f, -Axis::Forward);
    Place(At(1), open + Axis::Forward * 5.25f);
    Wake(1);
    EXPECT_FALSE(Turns(1, EscaperAction::Flee, 1)) << "he looks away";
    Place(At(1), open + Axis::Forward * 5.25f);
    Place(At(0), At(0)->Position(), WithY(At(1)->Position() - At(0)->Position(), 0));
    EXPECT_TRUE(Turns(1, EscaperAction::Flee, 1))
        << "he looks its way from " << Distance(At(0)->Position(), At(1)->Position());
}

TEST_F(BotBrainTest, AChickenBreaksTheMachineBeforeItOpensTheGear) {
    StartMatch({{CharType::repairman}, {CharType::hen}});
    EmptyBombPiles();
    const int gear = QuietGear();
    const Vec3 home = At(0)->Position();
    level->Net_UpdateGearHp(gear, 50);
    Put(0, GearPlace(gear));
    Step(2);
    At(0)->UseSkill3();
    const Ref<G_Repair> machine = level->repairManager->list_repair.at(0);
    Put(0, home);
    ASSERT_TRUE(WaitUntil([&] { return machine->IsStanding(); }, 10));

    Put(1, GearPlace(gear) + Axis::Right * 6.0f);
    Wake(1);
    ASSERT_TRUE(WaitUntil([&] { return At(1)->cIsOpen; }, 60));
    EXPECT_EQ(machine->repairInfo.state, G_Repair::RepairState::destroy);
    Brain(1)->EnableGroupCtrl(false);
    EXPECT_FALSE(At(1)->cIsOpen);
}

TEST_F(BotBrainTest, TheNearestChickenClaimsARescueAndCarriesItOut) {
    StartAsHunter();
    HookOneNearARescuer();
    Wake(2);
    ASSERT_TRUE(Turns(2, EscaperAction::Rescue));
    EXPECT_EQ(Map().mSaveMemberArea.at(0)->nAction, 1);
    EXPECT_EQ(Reservations(), 0);
    ASSERT_TRUE(WaitUntil([&] { return At(1)->HP() == 1; }, 15));
    EXPECT_TRUE(Turns(2, EscaperAction::OpenGear));
    EXPECT_TRUE(Map().mSaveMemberArea.empty());
}

TEST_F(BotBrainTest, AClaimIsReleasedOnceAndOnItsOwnArea) {
    StartAsHunter();
    Map().AddSaveMemberArea(At(0)->Position());
    HookOneNearARescuer();
    Wake(2);
    ASSERT_TRUE(Turns(2, EscaperAction::Rescue));
    const auto area = Map().mSaveMemberArea.at(1);
    Map().RemoveSaveMemberArea(At(0)->Position());  // The claimed one moves up the list.

    Put(0, At(2)->Position() + Axis::Forward * 4.0f);
    ASSERT_TRUE(Turns(2, EscaperAction::Flee));
    EXPECT_EQ(area->nAction, 0);
    Brain(2)->EnableGroupCtrl(true, EscaperAction::Wander);
    EXPECT_EQ(area->nAction, 0);
}

// A rescuer that goes out through a gate must not keep the others off its teammate for good.
TEST_F(BotBrainTest, ARescuerThatLeavesTheMatchGivesUpItsClaim) {
    StartAsHunter();
    HookOneNearARescuer();
    Wake(2);
    ASSERT_TRUE(Turns(2, EscaperAction::Rescue));
    const auto area = Map().mSaveMemberArea.at(0);
    ASSERT_EQ(area->nAction, 1);
    At(2)->Net_SetOut();
    Wait(0.5f);
    EXPECT_EQ(area->nAction, 0);
}

// A chicken that stands beside a downed teammate, and comes before it in the list, rescues it and not itself.
TEST_F(BotBrainTest, AChickenBesideADownedTeammateRescuesIt) {
    StartAsHunter();
    EmptyBombPiles();
    const Vec3 place = GearPlace(QuietGear());
    Put(1, place + Axis::Right * 3.0f);
    Put(2, place);
    ASSERT_GT(Distance(At(0)->Position(), place), 35);
    At(2)->Net_SetCkHP(0, false);
    Map().AddSaveMemberArea(At(2)->Position());
    Wake(1);
    ASSERT_TRUE(Turns(1, EscaperAction::Rescue));
    EXPECT_EQ(Brain(1)->CurrentTarget, At(2));
    EXPECT_TRUE(WaitUntil([&] { return At(2)->HP() > 0; }, 15)) << "the downed teammate was left lying";
}

TEST_F(BotBrainTest, ACurerTendsTheWoundedAndWalksPastTheDead) {
    StartAsHunter();
    EmptyBombPiles();
    const Vec3 place = GearPlace(QuietGear());
    for (const int seat : {1, 2, 3}) Put(seat, place + Axis::Right * (2.0f + seat));
    At(1)->Net_SetCkHP(1, false);
    At(2)->Net_OnMyDead(At(2));
    At(2)->CurrentState->SetHP(0);
    Wake(3);
    EXPECT_TRUE(WaitUntil([&] { return At(1)->HP() == 2; }, 10));
    EXPECT_TRUE(WaitUntil([&] { return At(3)->cIsOpen; }, 10));
}

// A patient who escapes, or who may not be cured for a long while, once kept its curer standing by it for good.
TEST_F(BotBrainTest, ACurerGivesUpAPatientWhomItCannotCure) {
    for (const bool escapes : {true, false}) {
        Restart();
        StartAsHunter();
        EmptyBombPiles();
        const Vec3 place = GearPlace(QuietGear());
        Put(1, place);
        Put(3, place + Axis::Right * 3.0f);
        At(1)->Net_SetCkHP(1, false);
        Wake(3);
        ASSERT_TRUE(Turns(3, EscaperAction::Cure)) << escapes;
        if (escapes) {
            At(1)->Net_SetOut();
        } else {
            At(1)->isCannotCure = true;
            At(1)->cannotCureTime = 600;
        }
        EXPECT_TRUE(WaitUntil([&] { return Brain(3)->CurrentAction() != EscaperAction::Cure; }, 30)) << escapes;
        EXPECT_EQ(At(1)->HP(), 1) << escapes;
    }
}

TEST_F(BotBrainTest, AChickenThatWasDownedOnItsWayOutStillHasToReachAnExit) {
    StartAsHunter();
    for (int gear = 0; gear < level->needGearOpen; ++gear) level->Net_UpdateGearHp(gear, 0);
    Put(1, GearPlace(QuietGear()));
    Wake(1);
    ASSERT_TRUE(Turns(1, EscaperAction::GoToExit));
    Wait(0.5f);
    At(1)->Net_SetCkHP(0, false);
    Wait(1);
    At(1)->Net_SetCkHP(2, false);
    ASSERT_TRUE(WaitUntil([&] { return At(1)->cIsOut; }, 40));
    EXPECT_TRUE(std::ranges::any_of(
        level->list_exit, [&](auto exit) { return Distance(exit->object->Position(), At(1)->Position()) < 8; }));
}

// The hunter cannot follow into a gate's lane, and stood at its mouth over a chicken that fled in there for good.
TEST_F(BotBrainTest, AChickenThatFleesIntoAnOpenGatesLaneGoesOut) {
    StartAsHunter();
    EmptyBombPiles();
    for (int gear = 0; gear < level->needGearOpen; ++gear) level->Net_UpdateGearHp(gear, 0);
    ASSERT_TRUE(level->DoorIsOpen());
    const Vec3 gate = level->list_exit.at(0)->object->Position();
    ASSERT_TRUE(NavMesh::SamplePosition(gate, 0.5f, NavMesh::MaskOf("ExitArea")));
    Put(1, gate);
    const Vec3 mouth = gate + Normalized(WithY(-gate, 0)) * 8.0f;
    Place(At(0), NavMesh::SamplePosition(mouth, 10).value().position, WithY(gate - mouth, 0));
    Wake(1);
    EXPECT_TRUE(WaitUntil([&] { return At(1)->cIsOut; }, 20));
}

TEST_F(BotBrainTest, EveryKindOfHunterDownsAndHooksAChickenThatItSees) {
    for (const CharType type : {CharType::person, CharType::hunter, CharType::repairman}) {
        Restart();
        StartMatch({{CharType::hen}, {type}});
        Put(0, At(1)->Position() + At(1)->object->Forward() * 6.0f);
        Wake(1);
        ASSERT_TRUE(Turns(1, HunterAction::Chase) || Turns(1, HunterAction::Rush)) << EnumName(type);
        EXPECT_TRUE(WaitUntil([&] { return At(0)->beHonged; }, 20)) << EnumName(type);
        EXPECT_TRUE(WaitUntil([&] { return Distance(At(0)->Position(), At(1)->Position()) > 10; }, 20))
            << EnumName(type);
    }
}

TEST_F(BotBrainTest, TheHunterComesToAGearThatHeHears) {
    StartMatch({{CharType::hen}, {CharType::person}});
    EmptyBombPiles();
    for (const int seat : {0, 2, 3, 4}) std::erase(Map().mChicken, At(seat));
    const int gear = QuietGear();
    At(2)->Net_OnOpenGear(At(2), gear);
    Wake(1);
    EXPECT_TRUE(WaitUntil([&] { return Distance(At(1)->Position(), GearPlace(gear)) < 5; }, 30));
}

TEST_F(BotBrainTest, ADirectorFindsEveryBrainAndItsGuideHurriesByOneAdditionOnly) {
    const Ref<SceneObject> group = SceneObject::Create("Lesson");
    group->tag = "AIGroup";
    group->KeepAcrossScenes();
    const Ref<BotDirector> director = group->Add<BotDirector>();
    StartMatch({{CharType::hen}, {CharType::person}});
    for (int seat = 1; seat <= 4; ++seat) {
        Wake(seat);
        Brain(seat)->IsFreeze = true;
    }
    Step();
    ASSERT_EQ(Count(director->AIList), 4);
    EXPECT_EQ(director->MarkZarn, Brain(1));

    const Vec3 start = At(2)->Position();
    Wait(1);
    EXPECT_EQ(At(2)->Position(), start);
    Brain(2)->IsFreeze = false;
    Brain(2)->EnableGroupCtrl(true, EscaperAction::Guided);
    Brain(2)->SetGroupCtrlInfo(At(1));
    Wait(1);
    EXPECT_FLOAT_EQ(At(2)->GetSpeed(), At(2)->speed + 10);
    Wait(15);
    EXPECT_NEAR(Distance(At(2)->Position(), At(1)->Position()), 10, 3);
    EXPECT_EQ(Brain(2)->CurrentAction(), EscaperAction::Guided);

    director->nStep = 7;
    EXPECT_TRUE(Turns(2, EscaperAction::Flee, 2));
    Brain(2)->EnableGroupCtrl(false);
    EXPECT_EQ(Brain(2)->CurrentAction(), EscaperAction::Flee);
}

TEST_F(BotBrainTest, ABotThatIsFrozenOnItsWayStandsStillAndLaterWalksOn) {
    StartAsHunter();
    EmptyBombPiles();
    Put(1, GearPlace(QuietGear()) + Axis::Right * 14.0f);
    Wake(1);
    Wait(0.3f);
    Brain(1)->IsFreeze = true;
    Wait(0.6f);
    const Vec3 place = At(1)->Position();
    Wait(2);
    EXPECT_LT(Distance(At(1)->Position(), place), 0.1f);

    Brain(1)->IsFreeze = false;
    EXPECT_TRUE(WaitUntil([&] { return At(1)->cIsOpen; }, 5));
}

TEST_F(BotBrainTest, ARepairmanWhoIsCalledOffARushTurnsFreelyAgain) {
    StartMatch({{CharType::hen}, {CharType::repairman}});
    Put(0, At(1)->Position() + At(1)->object->Forward() * 8.0f);
    Wake(1);
    ASSERT_TRUE(Turns(1, HunterAction::Rush));
    const float whileRushing = At(1)->CurrentNavAgent()->angularSpeed;
    Brain(1)->SetActionCode(HunterAction::Scripted);
    EXPECT_GT(At(1)->CurrentNavAgent()->angularSpeed, whileRushing);
}

TEST_F(BotBrainTest, AMatchStartsAndRunsWithABrokenWaypointFile) {
    WriteAsset(std::string{GameData::GManager::MapScenes[0]} + ".xml", "<PathInfo><Exits>");
    ExpectError("The bots have no map");
    StartMatch({{CharType::hen}, {CharType::person}});
    for (int seat = 1; seat <= 4; ++seat) Wake(seat);
    Wait(20);
    EXPECT_TRUE(std::ranges::none_of(level->ckCtrl, [](Character chicken) { return chicken->cIsOut; }));
}

// After five wins of the player every walk of the hunter's is meant to end at the nearest chicken, and a gear that a
// chicken begins to open calls him at once; but in the opening seconds of the match he knows of no chicken that he has
// not seen, and his first walks go elsewhere. Once the opening is over, the same roll and the same noise bring him.
TEST_F(BotBrainTest, TheHunterDoesNotMakeForAnUnseenChickenAtTheStart) {
    const auto headsFor = [](const std::vector<Vec3>& waypoints, Vec3 place) {
        return std::ranges::any_of(waypoints, [place](Vec3 point) { return Distance(point, place) < 0.5f; });
    };
    for (const bool gearNoise : {false, true}) {
        for (const float alreadyPlayed : {0.0f, 15.0f}) {
            Restart();
            for (int win = 0; win < 5; ++win) Map().SetResult(true);
            StartMatch({{CharType::hen}, {CharType::person}});
            EmptyBombPiles();
            for (const int seat : {2, 3, 4}) std::erase(Map().mChicken, At(seat));
            Put(0, At(1)->Position() + Axis::Right * 30.0f);
            const Vec3 chicken = At(0)->Position();
            ASSERT_GT(Distance(chicken, At(1)->Position()), 20) << "too near to be out of sight";
            const int gear = QuietGear();
            if (gearNoise) At(2)->Net_OnOpenGear(At(2), gear);
            level->gamePassTime = alreadyPlayed;
            Wake(1);
            const bool came = WaitUntil(
                [&] {
                    const auto& waypoints = Brain(1)->Waypoints();
                    return gearNoise
                               ? headsFor(waypoints, GearPlace(gear))
                               : Brain(1)->CurrentAction() == HunterAction::Patrol && headsFor(waypoints, chicken);
                },
                3);
            EXPECT_EQ(came, alreadyPlayed > 0)
                << (gearNoise ? "to the gear" : "to the chicken") << ", with " << alreadyPlayed << " s already played";
        }
    }
}

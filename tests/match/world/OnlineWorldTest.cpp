/*
 * Plays one client's side of an online match and checks which changes the client makes itself and
 * which wait for the server. SilentLink writes the client's requests down as short strings, and
 * the test then plays the answers by hand through Net_ methods, DogData records and the static
 * calls of G_Bird and G_Trap. Every test begins with Join, which loads the map, seats a hunter and
 * a chicken and sets them 7 apart on open ground. Reading the requests also empties them, so each
 * check covers only what was asked since the one before.
 */
#include <gmock/gmock.h>

#include "match/FNetPlayerInfo.h"
#include "match/MatchAuthority.h"
#include "match/MatchHud.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/places/G_CarList.h"
#include "match/world/repair/G_Repair.h"
#include "match/world/repair/G_RepairManager.h"
#include "match/world/summons/G_Bird.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"
#include "match/world/summons/SliderBar.h"
#include "match/world/voice/CharacterBattleTalk.h"
#include "support/MatchTest.h"

namespace {

using testing::ElementsAre;

// An index into MapScenes. The layout test needs a map whose carParent has places to fill.
constexpr int MapWithCars = 2;

// Notes what the match asks of its server, and answers nothing.
class SilentLink : public MatchLink {
public:
    uint32_t ServerTime() const override { return now; }
    bool IsInMatch() const override { return true; }
    const FNetPlayerInfo& Myself() const override { return myself; }
    std::vector<Ref<CharacterCtrl>> OtherCharacters() const override { return others; }
    void SetFarSyncInterval(int milliseconds) override { Note(fmt::format("sync {}", milliseconds)); }
    void ForgetReconnectInfo() override { Note("forget"); }
    void GameEnd() override { Note("end"); }
    // These four leave no note, so they never appear in the lists that the tests compare.
    // SkillInit also never calls back.
    void SendShortMsg(uint8_t, int) override {}
    void SkillInit(int, Callback<const SummonerSkill::InGame::SumSkillObj&>) override {}
    void BeginSpell(const std::vector<int>&) override {}
    void AbortSpell() override {}
    void CreateDog(const DogCreatInfo&) override { Note("dog"); }
    void DogBeginPursuit(const DogPursuitInfo&) override { Note("pursue"); }
    // Anything other than Hold is noted as a lunge.
    void DogBeginCapture(const DogCaptureInfo& info) override { Note(info.atkState == info.Hold ? "hold" : "lunge"); }
    // The reason is written as a number, so giving up a hold reads "back 2" in a test's list.
    void DogBeginBack(const DogBackInfo& info) override { Note(fmt::format("back {}", int{info.reason})); }
    void DogBeAtk(const DogBeAtkInfo&) override { Note("struggle"); }
    void SetupABird(Vec3) override { Note("bird"); }
    void SetupATrap(Vec3) override { Note("trap"); }

    std::vector<std::string> TakeRequests() { return std::exchange(requests, {}); }

    // Server time in milliseconds. It stands still unless a test moves it, however long the test
    // waits.
    uint32_t now = 0;
    // NetId 1 is also the id that Join gives to this client's seat, so a message naming player 1
    // means me.
    FNetPlayerInfo myself{.NetId = 1, .RoomId = 5};
    std::vector<Ref<CharacterCtrl>> others;

    COMPONENT(SilentLink, MatchLink)

private:
    void Note(std::string request) { requests.push_back(std::move(request)); }

    std::vector<std::string> requests;
};
DEFINE_COMPONENT(SilentLink)

// An online match of two, in which the test is the server.
class OnlineWorld : public MatchTest {
protected:
    // Join loads a scene, and the layout test does so several times. Without this the link would
    // go down with the old scene.
    OnlineWorld() { link->object->KeepAcrossScenes(); }

    // One of the two types must be a hunter's and the other a chicken's, because hunter and
    // chicken are taken from lmCtrl and ckCtrl.at(0). A failed ASSERT leaves only Join and not the
    // test that called it.
    void Join(CharType mine, CharType other, int seed = 3) {
        // Set ahead of the scene, so that it is in place when the objects of the match come up.
        GameData::GManager::Instance().runType = GameRunType::net;
        LoadScene(GameData::GManager::MapScenes[MapWithCars]);
        level = G_LevelControl::Instance();
        me = level->ownerCtrl;
        level->Net_CreateBox(seed);
        SetUpSeat(me, 1, mine);
        // Only this client is seated so far. These frames prove that the level does not start by
        // itself before the second player is there and the server has given its word.
        Step(3);
        ASSERT_FALSE(level->IsInit()) << "it waits for the others";
        link->others = {Instantiate(Prefab{"Prefabs/Match/Player"})->Require<CharacterCtrl>()};
        SetUpSeat(link->others[0], 2, other);
        level->Net_SetOtherPlayerOk();
        Step(3);
        ASSERT_TRUE(level->IsInit());
        hunter = level->lmCtrl;
        chicken = level->ckCtrl.at(0);
        open = FindOpenGround();
        Meet(7);
    }

    // Puts the hunter on the open spot and the chicken straight ahead of it, then gives both two
    // frames to settle there.
    void Meet(float distance) {
        hunter->NetWarpPostion(open, true);
        chicken->NetWarpPostion(open + Axis::Forward * distance, true);
        Step(2);
    }

    // The dog, sent after the chicken until it asks to lunge.
    std::shared_ptr<DogData> SendDog() {
        DogCreatInfo created{.processd = true, .netID = 9, .ownerPlayer = 1, .pt = {open.x, open.z}};
        // The test keeps this shared record after the dog is made from it. Calling its OnBegin
        // methods is how the server's answers reach the dog.
        auto record = std::make_shared<DogData>(created);
        G_Dog::CreatDog(record);
        Step(2);
        record->OnBeginPursuit({.targetPlayer = chicken->NetID, .pt = created.pt});
        Wait(2);
        return record;
    }

    // Initialized before the constructor body runs, which relies on it.
    const Ref<SilentLink> link = SceneObject::Create("Link")->Add<SilentLink>();
    Character chicken;

private:
    // These ids are what the messages in the tests refer to: 1 is this client and 2 the other
    // player.
    static void SetUpSeat(Character character, int netId, CharType type) {
        character->NetID = netId;
        character->Net_SetCharType(PlayerOf(type, netId));
    }
};

TEST_F(OnlineWorld, OneSeedGivesEveryClientTheSameLayout) {
    const auto layout = [this](int seed) {
        Join(CharType::hen, CharType::person, seed);
        // Counted before any car exists, so the children are just the marked places. The count
        // must grow once the gears are set.
        const int emptyPark = level->carParent->object->ChildCount();
        EXPECT_EQ(emptyPark, Count(level->carParent->list_carPos)) << "no car before the gears have their places";
        // The gear is sent at height 90 and must still end up at open, so its height comes from
        // the ground and not from the message.
        level->Net_CreateGear(std::vector<Vec3>{{open.x, 90, open.z}});
        Step(2);
        EXPECT_EQ(level->list_gear[0].gear->object->Position(), open);
        EXPECT_GT(level->carParent->object->ChildCount(), emptyPark);

        // The places are compared exactly and in list order, so clients with one seed must agree
        // on the order of the objects as well as on where they stand.
        std::vector<Vec3> places;
        for (const auto box : level->list_box) places.push_back(box->object->Position());
        for (const auto ash : level->list_ash) places.push_back(ash->object->Position());
        for (const auto car : level->carParent->object->Children()) places.push_back(car->Position());
        return places;
    };
    const std::vector<Vec3> first = layout(3);
    EXPECT_EQ(layout(3), first);
    EXPECT_NE(layout(4), first);
}

TEST_F(OnlineWorld, TheServerKeepsTheClockAndOnlyTheFinishedMayLeave) {
    Join(CharType::hen, CharType::person);
    // One millisecond short of 350 seconds still shows a whole second left, so the remainder is
    // rounded up. The next millisecond brings the escape time.
    link->now = 349'999;
    Step(2);
    EXPECT_EQ(level->gameTime, 1);
    link->now = 350'000;
    Step(2);
    EXPECT_TRUE(level->IsEscTime());

    level->uiLevel->OnMapOpen(true);
    // Has no effect, because the player is still in play. The same call works further down, once
    // the player is dead.
    level->SetMyEarlyGo();
    me->Net_SetMyDead();
    Wait(4);
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
    level->SetMyEarlyGo();
    EXPECT_EQ(level->overType, MatchOverType::ckEarly);
    // A single "forget" and a single "end" prove that the first attempt to leave sent nothing.
    EXPECT_THAT(link->TakeRequests(), ElementsAre("sync 100", "forget", "end"));
}

TEST_F(OnlineWorld, TheDogAsksAndActsOnlyOnTheAnswer) {
    Join(CharType::shooter, CharType::hen);
    const auto record = SendDog();
    // No "pursue" is noted, because SendDog gave that order itself in the server's name.
    EXPECT_THAT(link->TakeRequests(), ElementsAre("dog", "lunge"));
    // The server grants the lunge only. A second later the dog has asked to hold, but the chicken
    // stays free until that too is granted.
    record->OnBeginCapture({.processd = true, .targetPlayer = 2, .captureDt = 3});
    Wait(1);
    EXPECT_THAT(link->TakeRequests(), ElementsAre("hold"));
    EXPECT_FALSE(chicken->beHitByDog);

    record->OnBeginCapture({.processd = true, .targetPlayer = 2, .captureDt = 3, .atkState = DogCaptureInfo::Hold});
    // Longer than the captureDt of 3, so a hold that ended by its own timer would show here.
    Wait(5);
    EXPECT_TRUE(chicken->beHitByDog) << "the server ends the hold";
    // Two presses lead to one "struggle", and the hit on the chicken then makes the dog ask to go
    // back. Neither frees her yet.
    for (int press = 0; press < 2; ++press) hunter->myDog->BeAtkByCapture(0.33f);
    chicken->OnCkBeHit();
    EXPECT_THAT(link->TakeRequests(), ElementsAre("struggle", "back 2"));

    record->OnBeginBack({.reason = DogBackInfo::HoldOver});
    Step(2);
    EXPECT_FALSE(chicken->beHitByDog);
    // With the hold over, the same hit has no dog to call off and asks for nothing.
    chicken->OnCkBeHit();
    EXPECT_THAT(link->TakeRequests(), ElementsAre());
}

TEST_F(OnlineWorld, ADirectBiteWoundsTheChickenThatTheServerNames) {
    Join(CharType::hen, CharType::shooter);
    const auto record = SendDog();
    // Set on the shared record after the dog was made, so the dog has to look at the flag when it
    // bites and not when it is created.
    record->abilityFlag = DogData::ability_Rdamage;
    // With this ability the hold turns into a single wound, from 2 health to 1, and the chicken is
    // not held afterwards.
    for (const uint8_t phase : {DogCaptureInfo::Lunge, DogCaptureInfo::Hold})
        record->OnBeginCapture({.processd = true, .targetPlayer = 1, .atkState = phase});
    Step(3);
    EXPECT_EQ(me->HP(), 1);
    EXPECT_FALSE(me->beHitByDog);
}

TEST_F(OnlineWorld, ARelinkedDogTakesUpItsHoldAndCanBiteAgain) {
    Join(CharType::shooter, CharType::hen);
    SendDog();
    const Ref<G_Dog> dog = hunter->myDog;
    // Each relink brings a new record. The id 9 in it must lead back to the dog that already
    // exists instead of making a second one.
    const auto relink = [&](DogRelinkInfo info) {
        auto record = std::make_shared<DogData>(info);
        EXPECT_EQ(G_Dog::Relink(record), dog);
        Step(2);
        return record;
    };
    // The hold is taken up directly from the state in the record, with no lunge or hold asked for
    // first.
    relink({.netID = 9, .capturePlayer = 2, .state = DogData::Holding});
    EXPECT_TRUE(chicken->beHitByDog);

    // This record names no captured player, so the dog must let go of the chicken it was holding.
    const auto record = relink({.netID = 9});
    EXPECT_FALSE(chicken->beHitByDog);
    link->TakeRequests();
    // The order goes to the record of the last relink, which the dog now follows in place of the
    // one from SendDog.
    record->OnBeginPursuit({.targetPlayer = 2, .pt = {open.x, open.z}});
    Wait(2);
    EXPECT_THAT(link->TakeRequests(), ElementsAre("lunge"));
}

TEST_F(OnlineWorld, ADogMadeAgainTakesThePlaceOfTheLast) {
    Join(CharType::shooter, CharType::hen);
    SendDog();
    G_Dog::Relink(std::make_shared<DogData>(DogRelinkInfo{.netID = 9, .capturePlayer = 2, .state = DogData::Holding}));
    Step(2);
    ASSERT_TRUE(chicken->beHitByDog);

    // The id is new but the owner is the same. Making this dog must remove dog 9, its stamina bar
    // and its hold on the chicken.
    DogCreatInfo again{.processd = true, .netID = 10, .ownerPlayer = 1, .pt = {open.x, open.z}};
    G_Dog::CreatDog(std::make_shared<DogData>(again));
    Step(2);
    EXPECT_EQ(Scene::FindAll<G_Dog>().size(), 1u);
    EXPECT_EQ(Scene::FindAll<SliderBar>().size(), 1u) << "the stamina bar of the one dog";
    EXPECT_EQ(hunter->myDog, G_Dog::GetDogWithNetID(10));
    EXPECT_FALSE(chicken->beHitByDog) << "the dog that held her is gone";
}

TEST_F(OnlineWorld, ARelinkDropsTheBirdsAndTrapsThatWentWhileTheLinkWasDown) {
    Join(CharType::hunter, CharType::hen);
    std::vector<std::string> news;
    G_Trap::onCreatEvent->Add(Unowned,
                              [&](Ref<G_Trap> trap, Vec3) { news.push_back(fmt::format("made {}", trap->netID)); });
    G_Trap::onTriggerEvent->Add(Unowned,
                                [&](Ref<G_Trap> trap) { news.push_back(fmt::format("gone {}", trap->netID)); });
    // Ten units from open, so that the trap placed there later lies outside the radius of 6
    // checked around this spot.
    const Vec3 aside = open + Axis::Right * 10.0f;
    G_Bird::CreatBird({open + Axis::Up * 5.0f, 4});
    G_Bird::BirdPursuePlayer({4, 2});
    G_Trap::CreatTrap({1, aside});
    Step(2);
    ASSERT_TRUE(chicken->BirdPursueMe);

    // The server's list is complete: whatever it leaves out is gone. No birds are listed, and trap
    // 2 is listed without trap 1, so trap 1 is reported gone before trap 2 is reported made.
    G_Bird::Relink({});
    G_Trap::Relink(std::array{NetTrapInfo{2, open}});
    Step(2);
    EXPECT_FALSE(chicken->BirdPursueMe) << "her bird died while she was away";
    EXPECT_EQ(G_Bird::GetLiveBirdsCnt(), 0);
    EXPECT_TRUE(G_Trap::IsCanPlaceTrap(aside, 6)) << "the trap there has sprung";
    EXPECT_EQ(G_Trap::GetLiveTrapCnt(), 1);
    EXPECT_THAT(news, ElementsAre("made 1", "gone 1", "made 2"));
}

TEST_F(OnlineWorld, BirdsWaitForTheServerAndLeaveNoChickenMarked) {
    Join(CharType::hunter, CharType::hen);
    hunter->UseSkill3();
    EXPECT_THAT(link->TakeRequests(), ElementsAre("bird"));
    G_Bird::CreatBird({open + Axis::Up * 5.0f, 4});
    // The bird is given six seconds near the chicken and must not pick her as its prey without the
    // server.
    Wait(6);
    EXPECT_FALSE(chicken->BirdPursueMe);

    // Bird 4 exists already, so the relink updates it and the count stays at 1. The chicken is
    // marked from the prey named in the record.
    G_Bird::Relink(std::array{BirdRelinkInfo{.birdID = 4, .pt = open, .pursuePlayer = 2}});
    EXPECT_EQ(G_Bird::GetLiveBirdsCnt(), 1);
    // Nobody has the id 77, so the bird keeps its present prey.
    G_Bird::BirdPursuePlayer({4, 77});
    EXPECT_TRUE(chicken->BirdPursueMe);
    G_Bird::BirdnDeath({4});
    // An order that arrives after the bird's death must not mark the chicken again, since no bird
    // would be left to clear the mark.
    G_Bird::BirdPursuePlayer({4, 2});
    EXPECT_FALSE(chicken->BirdPursueMe);
    EXPECT_EQ(G_Bird::GetLiveBirdsCnt(), 0);
}

TEST_F(OnlineWorld, TrapsAreLimitedAndSprungByTheServer) {
    Join(CharType::hunter, CharType::hen);
    std::vector<NetTrapInfo> armed;
    for (int id = 1; id <= 5; ++id) {
        // The request places nothing by itself. The relink with the grown list is the answer that
        // puts each trap down.
        G_Trap::CreatTrapReq(open, {});
        armed.push_back({id, open});
        G_Trap::Relink(armed);
    }
    // Five traps lie already, so this one is refused here and never reaches the server: the
    // requests stay at five.
    G_Trap::CreatTrapReq(open, {});
    EXPECT_EQ(link->TakeRequests().size(), 5u);

    // The chicken stands next to five armed traps and keeps both health points, as only the server
    // may spring one.
    Meet(1);
    Wait(1);
    EXPECT_EQ(chicken->HP(), 2);
    for (int id = 1; id <= 6; ++id) {
        // Checked before the trigger, so round id still has 6 - id traps lying: one in round 5,
        // none in round 6. The last trigger names a trap that never existed and must do no harm.
        EXPECT_EQ(G_Trap::IsCanPlaceTrap(open, 6), id == 6);
        G_Trap::TrapBeTrigger({.NetId = id, .PlayerID = 2, .RemainHP = 1});
    }
}

TEST_F(OnlineWorld, EggsAndBombsHurtNobodyWithoutTheServer) {
    Join(CharType::person, CharType::hen);
    chicken->Net_SetDropEgg(open, 0, 1);
    const auto drop = [&](int id, float distance) {
        const Ref<G_Boom> bomb = level->boomManager->CreateBoomToCK();
        bomb->BoomToDrop(id, open + Axis::Right * distance);
        return bomb;
    };
    // The hunter stands at open, 4 from the first bomb and 6 from the second. The one that reaches
    // him waits for the server's word, while the other goes off and vanishes on its own. A Ref
    // turns false once its object is gone.
    const Ref<G_Boom> near = drop(1, 4), far = drop(2, 6);
    Wait(1.2f);
    EXPECT_FALSE(hunter->lmFootEgg);
    EXPECT_TRUE(near);
    EXPECT_FALSE(far);

    // Only these two messages mark the hunter and take away the bomb and the egg.
    level->Net_SetBoomExp(1, hunter);
    me->Net_DestroyEgg(1, true);
    Step();
    EXPECT_TRUE(hunter->lmFootEgg);
    EXPECT_FALSE(near);
    EXPECT_TRUE(level->list_egg.empty());
}

TEST_F(OnlineWorld, ARepairObjectReportsOnlyItsArrivalAndItsEnd) {
    Join(CharType::repairman, CharType::hen);
    std::vector<std::string> reports;
    level->Net_OnRepairStateChance.Set(Unowned, [&](int, int, bool isOn) { reports.push_back(isOn ? "on" : "off"); });
    level->Net_OnRepairDestroy.Set(Unowned, [&](int, int) { reports.push_back("gone"); });
    level->Net_SetRepairRelink({{.netId = 0, .gearId = 1, .pos = open, .hp = 10}});
    // A reference into the object itself, so it follows the state changes below.
    const auto& info = level->repairManager->list_repair.at(0)->repairInfo;
    Step(3);
    using enum G_Repair::RepairState;
    // A gear at full health leaves nothing to do and nothing to report. At 50 the repair starts
    // and sends "on". At 0 the gear can no longer be saved, which sends "off" and "gone".
    for (const auto& [gearHp, state] : {std::pair{100.0f, wait}, {50.0f, repair}, {0.0f, destroy}}) {
        level->Net_UpdateGearHp(1, gearHp);
        Step();
        EXPECT_EQ(info.state, state);
    }
    // The object has already ended by itself, so the server's message must not produce a second
    // "gone".
    level->Net_SetRepairDestroy(0);
    EXPECT_THAT(reports, ElementsAre("on", "off", "gone"));
}

// After a reconnect the server's list is what stands: one broken while the link was down goes, and is not reported.
TEST_F(OnlineWorld, ARepairObjectTheServerNoLongerListsGoesQuietly) {
    Join(CharType::repairman, CharType::hen);
    level->Net_SetRepairRelink({{.netId = 0, .gearId = 1, .pos = open, .hp = 10},
                                {.netId = 1, .gearId = 2, .pos = open + Vec3{3, 0, 0}, .hp = 10}});
    Step(3);
    std::vector<int> reports;
    level->Net_OnRepairStateChance.Set(Unowned, [&](int id, int, bool) { reports.push_back(id); });
    level->Net_OnRepairDestroy.Set(Unowned, [&](int id, int) { reports.push_back(id); });
    level->Net_SetRepairRelink({{.netId = 1, .gearId = 2, .pos = open + Vec3{3, 0, 0}, .hp = 4}});
    Step(2);
    const auto& repairs = level->repairManager->list_repair;
    // The object that went keeps its slot and is only switched off, so the other one stays at
    // index 1.
    ASSERT_EQ(repairs.size(), 2u);
    EXPECT_FALSE(repairs[0]->IsStanding());
    EXPECT_FALSE(repairs[0]->object->ActiveInHierarchy());
    EXPECT_TRUE(repairs[1]->IsStanding());
    EXPECT_EQ(repairs[1]->repairInfo.hp, 4);
    EXPECT_TRUE(reports.empty());
}

// The server hands the bots to this client when their host leaves: the repair objects of a bot hunter are then this
// client's to report, also those built before.
TEST_F(OnlineWorld, RepairObjectsAreReportedByWhoeverHostsTheHunterNow) {
    Join(CharType::hen, CharType::repairman);
    level->Net_SetRepairRelink({{.netId = 0, .gearId = 1, .pos = open, .hp = 10}});
    Step(3);
    std::vector<std::string> reports;
    level->Net_OnRepairStateChance.Set(Unowned, [&](int, int, bool isOn) { reports.push_back(isOn ? "on" : "off"); });
    level->Net_OnRepairDestroy.Set(Unowned, [&](int, int) { reports.push_back("gone"); });
    const auto& info = level->repairManager->list_repair.at(0)->repairInfo;
    level->Net_UpdateGearHp(1, 50);
    // Another player hosts the hunter for now, so the change to repairing has to come from the
    // server and no "on" may be reported from here.
    level->Net_SetRepairStateChance(0, true);
    Step();
    ASSERT_EQ(info.state, G_Repair::RepairState::repair);

    hunter->IsAI = true;  // As when the bots' host leaves and this client takes them over.
    level->Net_UpdateGearHp(1, 0);
    Step();
    EXPECT_EQ(info.state, G_Repair::RepairState::destroy);
    EXPECT_THAT(reports, ElementsAre("off", "gone"));
}

TEST_F(OnlineWorld, TheNextMatchIsToldOfAMicrophoneLeftOpen) {
    Join(CharType::hen, CharType::person);
    level->battleTalk->SetMicrophoneMute(false);
    Step(2);

    LoadScene(GameData::GManager::MapScenes[MapWithCars]);
    std::vector<bool> mutes;
    // Added before the new match runs its first frame, or the notice would be missed. The value
    // false means that the microphone is not muted.
    G_LevelControl::Instance()->battleTalk->OnMicrophoneSwicth.Add(Unowned, [&](bool mute) { mutes.push_back(mute); });
    Step(2);
    EXPECT_THAT(mutes, ElementsAre(false));
}

}  // namespace

TEST_F(OnlineWorld, ABirdAskedForHoldsItsChargeHoweverLateTheServerAnswers) {
    Join(CharType::hunter, CharType::hen);
    ASSERT_EQ(hunter, me);
    const Vec3 above = open + Axis::Up * 5.0f;
    for (const int charges : {1, 2}) {
        SCOPED_TRACE(charges);
        link->now += 60'000;  // Past the last bird's cooldown.
        Wait(1);
        hunter->lm2Bird = charges;
        link->TakeRequests();
        // An ask that is still unanswered holds its charge. Of three presses, one gets through
        // with one charge and two with two.
        for (int press = 0; press < 3; ++press) {
            hunter->UseSkill3();
            Wait(3);  // Past the press's own wait for an answer.
        }
        EXPECT_EQ(std::ssize(link->TakeRequests()), charges) << "one ask for each charge, however long it waits";
        // Three birds are made whatever was asked for, so the charges and the awaited count must
        // stop at zero and not go below. The ids run 10 to 12 and then 20 to 22, so no bird is
        // taken for an earlier one.
        for (int answer = 0; answer < 3; ++answer) G_Bird::CreatBird({above, 10 * charges + answer});
        EXPECT_EQ(hunter->lm2Bird, 0) << "every bird made costs its charge";
        EXPECT_EQ(G_Bird::AwaitedBirds(), 0);
    }
}

/*
 * Sets off the things that stand or are dropped in a match, such as gears, boards, bombs, eggs,
 * shots and traps, and checks what is left of them. A typical test places the characters, uses a
 * skill or a Net_ method, and waits to just before and just after a delay to pin it down. Effects
 * are often measured by counting live components before and after. The tests from DogLog on run on
 * AppTest and need no match.
 */
#include <gmock/gmock.h>

#include "data/books/quests/QuestEnum.h"
#include "data/tables/G_EffectDestory.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/storage/DataFolder.h"
#include "match/world/bombs/G_Boom.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneAsh.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/objects/G_Shooter.h"
#include "match/world/objects/G_TranslateAreaMgr.h"
#include "match/world/sound/SoundManager.h"
#include "match/world/summons/G_Dog.h"
#include "match/world/summons/G_Trap.h"
#include "playerdata/LastData.h"
#include "support/MatchTest.h"

namespace {

using SceneObjects = MatchTest;

// Several tests take a count first and compare with it later, because the scene may already hold
// components of the same type.
template <class T>
int CountOf() {
    return Count(Scene::FindAll<T>());
}

TEST_F(SceneObjects, AGearLooksLikeItsHealthAndOnlyShutOnesBurstWithTheDoors) {
    StartMatch({{CharType::hen}});
    const Ref<G_SceneGear> gear = level->list_gear[0].gear;
    int opened = 0;
    level->levelEvent->OnGearEvent.Add(Unowned, [&](int, LevelEventType) { ++opened; });
    // The look depends on the present health alone: 0 above 50, 1 from 50 down, 2 at zero or
    // below, and it goes back from 2 to 1 when health returns at 30. The gear counts as shown with
    // any health other than 100.
    for (const auto& [hp, look] : {std::pair{100.0f, 0}, {50.01f, 0}, {50.0f, 1}, {-3.0f, 2}, {30.0f, 1}, {0.0f, 2}}) {
        level->Net_UpdateGearHp(0, hp);
        EXPECT_EQ(level->gearShow[0], hp != 100);
        for (const int state : {0, 1, 2})
            EXPECT_EQ(gear->Child(fmt::format("Show/State{}", state))->ActiveSelf(), state == look) << hp;
    }
    // Health reaches the bottom twice, at -3 and at 0, but the opening is announced once.
    EXPECT_EQ(opened, 1);

    const int effects = CountOf<G_EffectDestory>();
    level->SetDoorOpen();
    // Seven gears less the one already open leave six to burst.
    EXPECT_EQ(CountOf<G_EffectDestory>() - effects, 6);
}

TEST_F(SceneObjects, BoardsSmashedTwiceLeaveNoDebris) {
    StartMatch({{CharType::person}});
    const int bodies = CountOf<RigidBody>();
    const auto& slot = level->list_obs.at(0);
    // Half a second between changes is shorter than the debris lasts, so boards are smashed and
    // raised again while old pieces still lie about.
    for (const float hp : {0, 37, 0, 0, 37}) {
        level->Net_UpdateObsHp(0, hp);
        EXPECT_EQ(slot.obs->Require<Collider>()->Enabled(), hp > 0);
        Wait(0.5f);
    }
    // Any health above zero raises the boards as new: 37 was sent and 100 is kept.
    EXPECT_EQ(slot.hp, 100);
    EXPECT_EQ(slot.obs->object->Position().y, 0);
    EXPECT_GT(CountOf<RigidBody>(), bodies);
    Wait(5);
    EXPECT_EQ(CountOf<RigidBody>(), bodies);
}

TEST_F(SceneObjects, APileRefillsByTheClockAndASmashResetsIt) {
    StartMatch({{CharType::person}});
    const Ref<G_BoomGroup> pile = level->boomManager->GetBoomGroupById(0);
    level->Net_BoomGroupReset(0, 5000);
    Wait(2.2f);
    // Two whole seconds of the five have passed, and 2 / 5 = 0.4. The value is the share already
    // refilled, with 1 for a full pile.
    EXPECT_FLOAT_EQ(pile->delayTime, 0.4f);
    level->Net_BoomGroupReset(0, 2000);
    Step();
    EXPECT_EQ(pile->delayTime, 1) << "it had no time to take";
    EXPECT_EQ(pile->state, G_BoomGroup::BoomGroupState::wait);

    const int piles = CountOf<G_BoomGroup>();
    PlaceBefore(hunter, pile->object, 2.5f);
    hunter->UseSkill0();
    // The piece that flies off carries a G_BoomGroup too, so it counts as one more pile until it
    // disappears.
    ASSERT_TRUE(WaitUntil([&] { return CountOf<G_BoomGroup>() > piles; }, 1)) << "a piece flies off";
    EXPECT_EQ(pile->state, G_BoomGroup::BoomGroupState::delay);
    Wait(0.4f);
    EXPECT_EQ(CountOf<G_BoomGroup>(), piles);
}

TEST_F(SceneObjects, ABombDamagesItsGearAndIsLostWhenItsCarrierIsHit) {
    StartMatch({{CharType::hen}});
    // Keeps the hunter away from the gear, so that the blast has no reason to mark him.
    Place(hunter, open);
    me->Net_SetCKGetBoom(0, 0);
    PlaceBefore(me, level->list_gear[2].gear->object, 3);
    me->Net_OnDropBoom(me);
    // The bomb goes off about a second after it is dropped: nothing at 0.9, damage by 1.1.
    Wait(0.9f);
    EXPECT_EQ(level->list_gear[2].hp, 100);
    Wait(0.2f);
    EXPECT_LT(level->list_gear[2].hp, 100);
    EXPECT_FALSE(hunter->lmFootEgg);

    me->Net_SetCKGetBoom(0, 0);
    // Held so that the test can see the bomb disappear along with the carrier's grip on it.
    const Ref<G_Boom> bomb = me->childBoom;
    FaceOff(hunter, me, 2.5f);
    hunter->UseSkill0();
    Wait(0.5f);
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(hunter->lmFootEgg);
}

TEST_F(SceneObjects, ChickensSetOffNeitherEggNorAshAndAnEggGoesStale) {
    StartMatch({{CharType::hen}});
    Place(hunter, open);
    const Ref<G_SceneAsh> ash = level->list_ash.at(0);
    PlaceBefore(me, ash->object, 1.5f);
    me->UseSkill0();
    Wait(1.1f);
    me->UseSkill1();
    Wait(1);
    EXPECT_EQ(level->list_egg.size(), 1u);
    // Nobody steps on the egg, so it can only go by age.
    EXPECT_TRUE(WaitUntil([&] { return level->list_egg.empty(); }, 60));
    EXPECT_EQ(ash->state, G_SceneAsh::State::active);
    EXPECT_FALSE(hunter->lmFootEgg);
}

TEST_F(SceneObjects, AShotEndsEvenWhenItsChickenHasMovedAway) {
    StartMatch({{CharType::shooter}});
    FaceOff(hunter, chickens[0], 8);
    hunter->UseSkill3();
    Wait(0.3f);
    hunter->UseSkill3End(true);
    ASSERT_TRUE(WaitUntil([] { return CountOf<G_Shooter>() == 1; }, 1));
    // The shot is already flying when its target moves 6 to the side. It must still be removed and
    // not wait for a hit that never comes.
    Place(chickens[0], open + Axis::Right * 6.0f);
    Wait(0.3f);
    EXPECT_EQ(CountOf<G_Shooter>(), 0);
}

TEST_F(SceneObjects, ATrapCatchesNobodyUntilItIsSet) {
    StartMatch({{CharType::hunter}});
    Place(chickens[0], open);
    // Without a server the request places the trap at once, right under the chicken. It starts to
    // bite between 0.4 and 0.6 seconds later.
    G_Trap::CreatTrapReq(open, {});
    Wait(0.4f);
    EXPECT_EQ(chickens[0]->HP(), 2);
    Wait(0.2f);
    EXPECT_EQ(chickens[0]->HP(), 1);
}

TEST_F(SceneObjects, MvpRowsStopAtTheirCapsAndTheHunterWinsATie) {
    StartMatch({{CharType::hen}});
    const Ref<G_LevelEvent> hub = level->levelEvent;
    FaceOff(me, hunter, 4);
    Wait(4.2f);
    Place(hunter, open + Axis::Forward * 5.0f);
    EXPECT_EQ(hub->MVP_GetMyPoint(), 2) << "a point for every two seconds near the hunter";
    for (int use = 0; use < 5; ++use) hub->MVP_AddScore(CharGroupType::ck, me, MvpRow::CkSkill);
    // Five uses of the skill stop at the cap of 12, on top of the 2 points for staying near the
    // hunter.
    EXPECT_EQ(hub->MVP_GetMyPoint(), 2 + 12);
    for (int hit = 0; hit < 7; ++hit) hub->MVP_AddScore(CharGroupType::lm, hunter, MvpRow::LmHit);
    // The hunter comes first against the chicken's 14 points. Only the score for winning, added
    // below, turns this around.
    EXPECT_EQ(hub->MVP_GetEnd().ctrl, hunter);

    std::vector<int> quests;
    // Set before the win score is added, because that call is what reports the quest progress.
    PlayerData::LastData::Instance()->Week_OnGameEnd.Set(Unowned, [&](std::vector<DailiQuest::WeekAddInfo> progress) {
        for (const auto& entry : progress) quests.push_back(static_cast<int>(entry.id));
    });
    hub->SetMVPWinScore(true);
    EXPECT_EQ(hub->MVP_GetEnd().ctrl, me);
    EXPECT_THAT(quests, testing::UnorderedElementsAre(19, 28, 31, 18, 34, 37, 40));
}

TEST_F(SceneObjects, ASwitchReversesItsBelts) {
    StartMatch({{CharType::hen}}, 2);
    const Ref<G_TranslateAreaCtrl> belt = level->translateArea->AllAreas.at(0);
    const auto push = [&] { return level->translateArea->CheckMoveDir(belt->object->Position()); };
    const Vec3 forward = push();
    // A belt that pushes nowhere would equal its own reverse, and the checks below would then
    // prove nothing.
    ASSERT_NE(forward, Vec3{});
    const auto lever = SceneObject::Create("Lever")->Add<G_TranslateAreaSwitch>();
    lever->RelateTransAreas = {belt};
    // The first hit turns the belt round and the second restores the original direction.
    for (const Vec3& expected : {-forward, forward}) {
        lever->HitSwitch();
        EXPECT_EQ(push(), expected);
    }
}

using DogLog = AppTest;

TEST_F(DogLog, NeverGrowsFarPastItsLimit) {
    // Forty lines of a sixteenth each would come to two and a half times the limit, so the log has
    // to be cut at least once. Two lines of overshoot are allowed.
    const std::string line(G_Dog::MaxLogBytes / 16, 'x');
    for (int count = 0; count < 40; ++count) G_Dog::LcoalLogFile(line);
    EXPECT_LT(std::filesystem::file_size(DataFolder::Path() / G_Dog::LogFileName),
              G_Dog::MaxLogBytes + 2 * line.size());
}

using SmallEffects = AppTest;

TEST_F(SmallEffects, AnEffectWithoutParticlesStillGoesAway) {
    const Ref<SceneObject> effect = Spawn(R"(<Object name="Flash"><G_EffectDestory/></Object>)");
    EXPECT_TRUE(WaitUntil([&] { return !effect; }, 3));
}

TEST_F(SmallEffects, AutoHideGoesByDistanceAndCover) {
    const Ref<SceneObject> player = Spawn(R"(<Object name="Player" tag="Player"/>)");
    Spawn(R"(<Object name="Wall" layer="12" pos="5 0 0"><BoxCollider/></Object>)");
    const auto body = Spawn(R"(<Object name="Far"><Mesh/><G_AutoHide SMR="."/></Object>)")->Require<Renderer>();
    // The object stands at the origin. It is hidden at 26 and seen at 24, so the limit lies
    // between them. At 10 along x it is near enough, but the wall at 5 covers it.
    for (const auto& [place, isSeen] : {std::pair{Vec3{0, 0, 26}, false}, {{0, 0, 24}, true}, {{10, 0, 0}, false}}) {
        player->SetPosition(place);
        Wait(0.1f);
        EXPECT_EQ(body->Enabled(), isSeen);
    }
}

using Sounds = AppTest;

TEST_F(Sounds, TheSwitchesReachEverySourceAndThePoolIsReused) {
    const Ref<SoundManager> sounds = SoundManager::Instance();
    const Ref<SceneObject> button = SceneObject::Create("Button");
    sounds->OpenOrCloseSound(false);
    sounds->PlayUI(button, DataSound::Ui::button, false);
    EXPECT_FALSE(button->Require<AudioSource>()->IsPlaying());
    sounds->OpenOrCloseSound(true);
    EXPECT_FALSE(button->Require<AudioSource>()->IsPlaying()) << "nothing is replayed";

    sounds->OpenOrCloseBGM(false);
    sounds->PlayBGM(DataSound::BGM::level);
    EXPECT_FALSE(sounds->Require<AudioSource>()->IsPlaying());
    // Unlike the button's sound, the music chosen while it was off is remembered and starts now.
    sounds->OpenOrCloseBGM(true);
    EXPECT_TRUE(sounds->Require<AudioSource>()->IsPlaying());

    const int children = sounds->object->ChildCount();
    for (int round = 0; round < 2; ++round) {
        for (int bang = 0; bang < 2; ++bang) sounds->PlayLevelInPool({}, DataSound::Level::hitObs);
        // Lets both sounds finish, so that the second round finds two free sources and adds no
        // children.
        Wait(3);
        EXPECT_EQ(sounds->object->ChildCount(), children + 2);
    }
}

}  // namespace

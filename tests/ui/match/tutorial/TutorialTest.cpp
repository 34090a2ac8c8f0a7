/*
 * Plays the tutorial level through its step list and checks what moves it forward, what is ignored
 * and what progress is stored. Most tests hand Start a short list of steps, which replaces the
 * level's own while the scene loads, then tap buttons through Drive or raise level events
 * directly. The stage reports the current step and the player's stored progress tells whether the
 * tutorials are over, which is the value 3. Skipping a level, finishing it, escaping early and
 * declining the offer all have to end at that same value.
 */
#include "engine/nav/NavMesh.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "match/world/objects/G_SceneGear.h"
#include "playerdata/Manager.h"
#include "support/DriveTest.h"
#include "support/LayoutCheck.h"
#include "ui/match/tutorial/Panel_ToBeginer.h"
#include "ui/match/tutorial/TutorialFatherCtrl.h"
#include "ui/match/tutorial/TutorialManagerV2.h"
#include "ui/match/tutorial/TutorialUI.h"
#include "ui/match/tutorial/Tutorial_AI.h"

namespace {

class Tutorial : public DriveTest {
protected:
    // The tutorial level with these steps in place of its own.
    void Start(std::vector<TutorialChildData> steps) {
        // Hooked up before LoadScene, so that the list is swapped during the load and not after
        // the stage has begun to run. An empty list keeps the level's own steps. The steps are
        // captured by value because the handler runs outside this call's control.
        Scene::OnLoaded().Add(Unowned, [this, steps](const std::string&) {
            if ((stage = Scene::Find<TutorialFatherCtrl>()) && !steps.empty()) stage->childStepList = steps;
        });
        LoadScene("BeginerV3");
        Step(3);
        level = G_LevelControl::Instance();
    }

    // Keeps the default type: a step that the tests pass by tapping Btn_Next, where one made by Do
    // waits for something to happen in the level.
    static TutorialChildData Read(int id) { return {.stepId = id}; }
    static TutorialChildData Do(int id) { return {.type = TutorialType::Tutorial_Handle, .stepId = id}; }
    static int Progress() { return PlayerData::Manager::Instance()->GetTutorialProgress(); }

    Ref<TutorialFatherCtrl> stage;
    Ref<G_LevelControl> level;
};

TEST_F(Tutorial, SkippingEitherLevelEndsTheTutorialsAndLeavesNothingBehind) {
    for (const char* scene : {"Beginer", "BeginerV3"}) {
        // Each round ends with progress 3, so without this reset the second level would fail the
        // check below.
        PlayerData::Manager::Instance()->UpdateTutorialProgress(0);
        GameData::GManager::Instance().runType = GameRunType::net;  // As an earlier match may leave it.
        LoadScene(scene);
        ASSERT_LT(Progress(), 3);
        Drive("wait 0.5\ntap Btn_Skip\nwait-scene loadingSelection 1");
        EXPECT_EQ(Progress(), 3) << scene;
        EXPECT_FALSE(TutorialManagerV2::Instance() || TutorialUI::Instance());
    }
}

TEST_F(Tutorial, TheLevelsStepsFitItsMapAndTexts) {
    Start({});
    EXPECT_TRUE(LayoutIsSound(TutorialUI::Instance()->object, "tutorial"));
    for (const TutorialChildData& step : stage->childStepList) {
        // Button steps look up their text by step id, except LearnToMove, which like the action
        // steps takes a hint from its goal.
        const bool isText = step.type == TutorialType::Tutorial_Btn && step.stepId != TutorialStep::LearnToMove;
        EXPECT_NE(isText ? UI_DescriptRemind::GetDes(step.stepId) : Lesson::Hint(step.goal), "") << step.name;
        if (!step.target || step.distance == 0) continue;
        // The target must have walkable ground within the step's own distance.
        EXPECT_TRUE(NavMesh::SamplePosition(step.target->Position(), step.distance)) << step.name;
    }
}

TEST_F(Tutorial, FinishingTheLastStepStoresTheProgress) {
    Start({Read(0), Read(43)});
    Drive("tap Btn_Next");
    // The index is the step's id, not its place in the list: the second of two steps reads 43.
    EXPECT_EQ(stage->ChildStepIndex(), 43);
    EXPECT_LT(Progress(), 3);
    Drive("tap Btn_Next\nwait-for Btn_Finish 1\nwait 0.5");
    EXPECT_EQ(Progress(), 3);
    EXPECT_TRUE(LayoutIsSound(TutorialManagerV2::Instance()->finishPanel, "tutorial-finish"));
}

TEST_F(Tutorial, EachActionStepWaitsForItsOwnEvent) {
    using namespace TutorialStep;
    using enum LevelEventType;
    const auto chicken = [this](LevelEventType type) {
        return [this, type] { level->levelEvent->OnCkEvent(level->ownerCtrl, type); };
    };
    const auto gear = [this](int index) { return [this, index] { level->levelEvent->OnGearEvent(index, gearOpen); }; };
    // Each row pairs a near miss with the event that completes the step: OpenLastGear stays put
    // when gear 1 opens and moves on with gear 2. The rows' order is also the order of the steps.
    const struct {
        int step;
        std::function<void()> ignored, awaited;
    } cases[]{
        {OpenLastGear, gear(1), gear(2)},
        {OpenGear, chicken(help), gear(1)},
        {Rescue, gear(2), chicken(help)},
        {BreakBoards, chicken(beHit), [this] { level->levelEvent->OnAbsDestroy(0); }},
        {Wound, chicken(zero), chicken(beHit)},
        {KnockDown, chicken(beHit), chicken(zero)},
        {Hook, chicken(zero), chicken(hook)},
        {LayEgg, chicken(hook), [this] { level->OnEggUsed(); }},
        {AwaitEscape[1], [this] { level->OnEggUsed(); }, chicken(goOut)},
        {ScareFriend, gear(1), gear(0)},
    };
    std::vector<TutorialChildData> steps;
    for (const auto& each : cases) steps.push_back(Do(each.step));
    Start(steps);
    TutorialManagerV2::Instance()->CreatHookAI(false);

    for (const auto& each : cases) {
        each.ignored();
        Step(2);
        // Besides showing that the wrong event did nothing, this proves that the previous row's
        // awaited event led here.
        ASSERT_EQ(stage->ChildStepIndex(), each.step);
        each.awaited();
        Step(2);
    }
    EXPECT_TRUE(stage->isDone);
}

TEST_F(Tutorial, EscapingFromThePursuitJumpsToTheEnd) {
    Start({Do(TutorialStep::OpenLastGear), Do(TutorialStep::LayEgg), Read(0)});
    // Gear 2 at zero completes the first step. No egg is ever laid, so reaching the final Btn_Next
    // shows that the escape passed over LayEgg.
    level->Net_UpdateGearHp(2, 0);
    EXPECT_TRUE(WaitUntil([this] { return Distance(level->lmCtrl->Position(), level->ownerCtrl->Position()) < 3; }));
    level->ownerCtrl->ImOut();
    Drive("wait 0.1\ntap Btn_Next\nwait-for Btn_Finish 1");
    EXPECT_EQ(Progress(), 3);
}

TEST_F(Tutorial, TheChickenCompanionWorksUntilItIsSentOnItsRound) {
    Start({Read(TutorialStep::PreySetsOut), Do(TutorialStep::PreyAtGear), Do(TutorialStep::Wound), Read(0)});
    Drive("tap Btn_Next");
    const Ref<CharacterCtrl> companion = level->otherCtrl.at(1);
    // A reference, so that the waits below see the gear's current value.
    const float& gearHp = level->list_gear.at(SharedGear).hp;
    ASSERT_TRUE(WaitUntil([&] { return gearHp < 100; }));
    EXPECT_EQ(stage->ChildStepIndex(), TutorialStep::Wound);

    companion->Net_SetCkHP(1, false);
    Step(3);
    // Taken a few frames after the hit, then compared exactly: any work on the gear during the
    // round would change it.
    const float hpWhenLeft = gearHp;
    for (const Vec3& point : {Vec3{54, 0, 70}, Vec3{70, 0, 70}, Vec3{54, 0, 70}})
        EXPECT_TRUE(WaitUntil([&] { return Distance(companion->Position(), point) < 1; }, 15));
    EXPECT_EQ(gearHp, hpWhenLeft);
}

TEST_F(Tutorial, TheOfferIsTakenOrDeclinedForGood) {
    const Ref<SceneObject> canvas = Spawn(R"(<Canvas name="Canvas"><CanvasScaler/><UIScaler/></Canvas>)");
    const auto offer = Instantiate(Prefab{"Prefabs/Panel/PanelToBeginer"}, canvas)->Require<Panel_ToBeginer>();
    offer->Init(canvas);
    offer->PanelOpen(true, true);
    Wait(0.5f);
    EXPECT_TRUE(LayoutIsSound(offer->object, "tutorial-offer"));
    Drive("key Escape");
    EXPECT_TRUE(offer->IsOpen());
    Drive("tap Btn_NotEnter");
    EXPECT_FALSE(offer->IsOpen());
    // Declining stores the same progress as finishing.
    EXPECT_EQ(Progress(), 3);

    offer->PanelOpen(true, true);
    Drive("wait 0.5\ntap Btn_EnterBeginer\nwait-scene BeginerV3 1");
}

}  // namespace

#include <cstdlib>

#include "engine/anim/ParticleSystem.h"
#include "engine/nav/NavMesh.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/bombs/G_BoomGroup.h"
#include "match/world/bombs/G_BoomManager.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "playerdata/Manager.h"
#include "support/DriveTest.h"
#include "support/LayoutCheck.h"
#include "ui/match/UILevel.h"
#include "ui/match/controls/SkillButton.h"
#include "ui/match/controls/UIInputDir.h"
#include "ui/match/tutorial/guide/G_AI_AreaInfoCtrl.h"
#include "ui/match/tutorial/guide/G_AI_GroupMgr.h"
#include "ui/match/tutorial/guide/G_GuideShowInfoCtrl.h"
#include "ui/rooms/overlays/Panel_EscTime.h"

namespace {

using HunterStep = G_AI_GroupMgr::HunterStep;

class Guide : public DriveTest {
protected:
    void Load(std::string_view scene) {
        LoadScene(scene);
        Step(3);
        director = G_AI_GroupMgr::Find();
        level = G_LevelControl::Instance();
        me = level->ownerCtrl;
    }

    void StartAsHunter(bool isGuideGame) {
        auto& setUp = GameData::GManager::Instance();
        setUp.runType = GameRunType::local;
        setUp.isGuideGame = isGuideGame;
        setUp.list_players = {{.playerName = "Novice"}};
        Load(setUp.MapScenes[0]);
    }

    // Holds the stick along the way to the marked chicken for a moment.
    void Chase() {
        const auto way = NavMesh::FindPath(me->Position(), director->MarkPoint->Position());
        const Vec3 ahead = (way.corners.size() > 1 ? way.corners[1] : director->MarkPoint->Position()) - me->Position();
        UILevel::Instance()->inputDir = {ahead.x, ahead.z};
        Step(4);
        UILevel::Instance()->inputDir = {};
    }

    // Chases until that step is over, and presses the key whenever the chicken is in reach.
    void Hunt(int step, std::string_view key) {
        for (const float end = Time::SinceStart() + 90; director->GuideStep() <= step && Time::SinceStart() < end;) {
            const Vec3 before = me->Position();
            Chase();
            const float distance = Distance(me->Position(), director->MarkPoint->Position());
            if (distance < 1) {
                Drive("key S 0.4");  // He cannot grab what lies under him.
            } else if (distance < 3) {
                Drive(fmt::format("key {}", key));
            } else if (Distance(me->Position(), before) < 0.1f) {
                Drive("key Space");  // Boards are in the way.
            }
        }
    }

    std::string ShownHint() const { return director->GuideInfoMgr->TextInfo->ShownText(); }
    static bool RevealIsFree() {
        return UILevel::Instance()->uiInput->SkillButtonAt(3)->Require<SkillButton>()->IsActive();
    }
    int ChickensInPlay() const {
        return Count(level->ckCtrl) - static_cast<int>(std::ranges::count_if(
                                          level->ckCtrl, [](auto hen) { return hen->Position().y < -100; }));
    }

    Ref<G_AI_GroupMgr> director;
    Ref<G_LevelControl> level;
    Ref<CharacterCtrl> me;
};

TEST_F(Guide, TheGuidedMatchTeachesTheHunter) {
    StartAsHunter(true);
    Wait(4);
    ASSERT_EQ(director->GuideStep(), HunterStep::OpenMap);
    EXPECT_EQ(ChickensInPlay(), 1);
    EXPECT_FALSE(RevealIsFree());
    EXPECT_TRUE(LayoutIsSound(director->object, "hunter-lesson"));

    Drive("key Tab\nwait 1");
    EXPECT_EQ(director->GuideStep(), HunterStep::CloseMap);
    Drive("key Tab\nwait 0.5");
    Hunt(HunterStep::Strike, "Space");
    ASSERT_EQ(director->GuideStep(), HunterStep::Hook);
    Wait(1);
    Hunt(HunterStep::Hook, "E");
    ASSERT_EQ(director->GuideStep(), HunterStep::Reveal);
    EXPECT_EQ(ChickensInPlay(), 4);
    EXPECT_TRUE(RevealIsFree());

    Drive("wait 2.5\nkey R\nwait 0.5");
    EXPECT_EQ(director->GuideStep(), HunterStep::Farewell);
    Wait(4);
    EXPECT_EQ(director->GuideStep(), HunterStep::Over);
    EXPECT_EQ(director->GuideInfoMgr->ImageBackGround->alpha, 0);
    for (const Ref<CharacterCtrl> chicken : level->ckCtrl)
        EXPECT_TRUE(chicken->beHonged || chicken->CurrentNavAgent()->IsOnNavMesh());
}

// The lesson's hints say nothing of the sign over the player's character that the other side sees, so it is not drawn.
TEST_F(Guide, TheGuidedMatchDrawsNoSignOverTheHunterWhomTheChickensSee) {
    StartAsHunter(true);
    Wait(4);
    const Ref<CharacterCtrl> chicken = level->ckCtrl.front();
    ASSERT_TRUE(chicken);
    chicken->Net_SetCheakLm(level->GetSTime());
    Wait(0.5f);
    const Ref<SceneObject> sign = me->object->FindDeep("Found");
    ASSERT_TRUE(sign);
    EXPECT_FALSE(sign->Require<ParticleSystem>()->IsPlaying());
}

TEST_F(Guide, AnyOtherMatchOnTheMapIsLeftAlone) {
    StartAsHunter(false);
    Wait(4);
    EXPECT_EQ(ChickensInPlay(), 4);
    EXPECT_TRUE(RevealIsFree());
    EXPECT_FALSE(director->GuideInfoMgr->TextInfo->object->ActiveInHierarchy());
}

// The guided first match ends with its clock, which in any other match only starts the escape time.
TEST_F(Guide, TheGuidedMatchLastsAsLongAsItsClock) {
    for (const bool isGuideGame : {true, false}) {
        StartAsHunter(isGuideGame);
        Wait(3);
        level->gameTimeMax = level->GetSTimeToFloat() + 2;
        Wait(4);
        EXPECT_EQ(level->gameState == G_LevelControl::GameState::over, isGuideGame);
        EXPECT_EQ(level->IsEscTime(), !isGuideGame);
        if (isGuideGame) Drive("wait-for PanelEnd/Show/Part1/Btn_Back 10");
    }
}

// Rather than quitting the game, which would lose the guided match, the back key offers to end it.
TEST_F(Guide, TheBackKeyOffersToEndTheGuidedMatch) {
    StartAsHunter(true);
    Wait(3);
    Drive("key Escape\nwait-for PopWindow_Comfire/Content/SumbitBtn 1\nexpect-none PanelAndroidQuit");
    Drive("tap Content/CancelBtn\nwait 0.5");
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::game);
    Drive("key Escape\nwait 0.5\ntap Content/SumbitBtn\nwait-for PanelEnd/Show/Part1/Btn_Back 10");
    EXPECT_EQ(level->gameState, G_LevelControl::GameState::over);

    StartAsHunter(false);
    Wait(3);
    Drive("key Escape\nwait-for PanelAndroidQuit/Show 1");
}

TEST_F(Guide, APushBackAreaSendsThePlayerOutAndFreesTheStick) {
    Load("Beginer");
    const Vec3 centre = Scene::Find("GearFirst")->Position();

    // Walking in, with the key held throughout.
    me->Net_ResetPos(centre + Axis::Forward * 7.0f);
    Drive("key S 3");
    EXPECT_GT(me->Position().z, centre.z + 4);
    Wait(1);

    // Standing in it, with no direction to reverse.
    me->Net_ResetPos(centre + Axis::Forward);
    Step(2);
    EXPECT_FALSE(UILevel::Instance()->uiInput->left_dir->IsActive());
    Wait(1.5f);
    EXPECT_GT(me->Position().z, centre.z + 6);
    EXPECT_TRUE(UILevel::Instance()->uiInput->left_dir->IsActive());
    EXPECT_EQ(UILevel::Instance()->inputDir, Vec2{});
}

// The way to the bombs runs down to the pen's gate, just past the pile: a player who walks over the pile to that side,
// where the bombs can be picked up, is told to pick one up, not that the gear must be opened first.
TEST_F(Guide, AtTheBombsThePlayerIsToldToTakeOneNotToOpenTheGear) {
    Load("Beginer");
    const Vec3 pile = Scene::Find("Bombs")->Position();
    const float reach = Scene::Find("Bombs")->Require<G_AI_AreaInfoCtrl>()->Radiu;
    me->Net_ResetPos(pile + Axis::Forward * 3.0f);
    Wait(0.5f);
    Input::Feed::KeyDown(Key::S);
    bool wasAtBombs = false;
    for (int frame = 0; frame < 90; ++frame) {
        Step(1);
        if (Distance(me->Position(), pile) > reach) continue;
        wasAtBombs = true;
        EXPECT_FALSE(Contains(ShownHint(), "Not yet")) << "at z " << me->Position().z;
    }
    Input::Feed::KeyUp(Key::S);
    EXPECT_TRUE(wasAtBombs);
    // Stopped short of the gate, or turned back from it, the player is still by the bombs.
    Wait(1.5f);
    EXPECT_LT(Distance(me->Position(), pile), 6.0f);
}

TEST_F(Guide, HintsTakeTurnsAndOnlyLiveOnesReturn) {
    Load("Beginer");
    Wait(1);
    EXPECT_TRUE(LayoutIsSound(director->object, "guide-level"));
    G_GuideShowInfoCtrl& box = *director->GuideInfoMgr;
    const std::string live = ShownHint();

    box.InstertInfo2List("urgent", 100);
    box.InstertInfo2List("the same id", 100);
    box.AddInfo2list("later", 101);
    EXPECT_EQ(ShownHint(), "urgent");
    for (const std::string& next : {live, std::string{"later"}, live, live}) {
        Wait(box.ShowCT + 0.1f);
        EXPECT_EQ(ShownHint(), next);
    }
}

// A bomb dropped short of the gear is lost: the hint says so, and that another must be fetched.
TEST_F(Guide, ABombDroppedAwayFromTheGearIsExplained) {
    Load("Beginer");
    Wait(1);
    const std::string before = ShownHint();
    const auto& pile = *level->boomManager->dic_boomGroup.begin()->second;
    me->Net_OnGetBoom(me, pile.id);
    Wait(0.5f);
    ASSERT_TRUE(me->childBoom);
    me->Net_OnDropBoom(me);
    Wait(0.5f);
    EXPECT_FALSE(me->childBoom);
    EXPECT_THAT(ShownHint(), testing::HasSubstr("gear's ring"));
    EXPECT_NE(ShownHint(), before);
    if (std::getenv("HENHOUSE_SHOTS")) Shot("guide-wasted-bomb");
}

TEST_F(Guide, EscapingEndsTheFirstRunAndSaysTheLessonIsDone) {
    Load("Beginer");
    Wait(3);  // The roles are cast.
    ASSERT_TRUE(director->MarkAI);
    director->nStep = G_AI_GroupMgr::EscaperStep::Escape;
    // Pip going out first frees nobody: the lesson waits for the player's own chicken.
    director->MarkAI->CurrentCharCtrl()->ImOut();
    Wait(0.5f);
    EXPECT_EQ(director->GuideStep(), G_AI_GroupMgr::EscaperStep::Escape);
    EXPECT_THAT(ShownHint(), testing::Not(testing::HasSubstr("Free!")));
    EXPECT_FALSE(UILevel::Instance()->panelEscTime->IsOpen());
    me->ImOut();
    Wait(0.5f);
    EXPECT_TRUE(UILevel::Instance()->panelEscTime->IsOpen());
    EXPECT_EQ(UILevel::Instance()->Child<Text>("PublicPanel/PanelEscTime/Show/Back/Title")->ShownText(),
              "Lesson complete!");
    if (std::getenv("HENHOUSE_SHOTS")) Shot("guide-done");
    Drive("wait-scene loadingSelection 4");
    EXPECT_EQ(PlayerData::Manager::Instance()->GetTutorialProgress(), 3);
}

}  // namespace

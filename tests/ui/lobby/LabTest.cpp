/*
 * Plays the lab, where a worker makes units while time passes, from the home screen's button to
 * the way back. The record in PD_MinerData outlives the scene, so the tests read it afresh after
 * each step and compare it across reloads and restarts. The factory object shows that record as
 * worker, camera, conveyors and output, and exists only while the lab is loaded. Waits run on the
 * game's time, so the expected counts follow from their length.
 */
#include "data/config/InGameConfig.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "match/world/body/CharRenderer.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/progress/PD_MinerData.h"
#include "support/LayoutCheck.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/lab/MinerScene.h"
#include "ui/lobby/lab/MinerUI.h"

namespace {

using Lab = LobbyTest;
using PlayerData::PD_MinerData;

// Empty while the lab is not loaded, which is how a test tells that the player has left it.
Ref<G_MinerScene> Root() {
    return Scene::FindCached<G_MinerScene>();
}

TEST_F(Lab, TheLabProducesOnTheClockIsCollectedAndKeepsTheLanguage) {
    DataLang::SetLanguage(DataLang::LangType::english);
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1");
    ASSERT_TRUE(Root());
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_place_collect)));
    EXPECT_EQ(Tr(Txt::string_place_collect), "Collect");
    EXPECT_TRUE(LayoutIsSound({}, "Lab"));

    // Ticks come 0.1 s apart.
    const int ticks = Root()->Ticks();
    Wait(1);
    // One second holds ten ticks; two fewer are allowed because the wait need not begin on a tick.
    EXPECT_GE(Root()->Ticks() - ticks, 8);
    EXPECT_LE(Root()->Ticks() - ticks, 10);

    const auto factory = Scene::FindCached<G_MinerSceneGOCtr>();
    EXPECT_EQ(factory->ActiveCamera(), 2);  // A hunter-side worker, no turbo.
    const int stock = PD_MinerData::Instance()->UserData().mCollectCnt;
    // A unit takes about a minute, so 125 s give two with a few seconds to spare and no third.
    Wait(125);
    EXPECT_EQ(PD_MinerData::Instance()->UserData().mCollectCnt, stock + 2);
    EXPECT_GE(factory->ConveyorCount(), 1);
    // Collecting turns the stock into talent clips of the working character, one for one. The
    // count is taken first, so that afterwards it must have grown by the old stock plus the two
    // new units.
    const int clips = Player()->CharLevel()->GetTalentClipByCharType(CharType::person).num;
    // Enter presses the amber button: Collect, then the dialog's own.
    Drive("key Enter 0.05\nwait 0.3");
    EXPECT_TRUE(Shows("Collect/Box"));
    Drive("key Enter 0.05\nwait 0.5");
    EXPECT_FALSE(Shows("Collect/Box"));
    EXPECT_EQ(PD_MinerData::Instance()->UserData().mCollectCnt, 0);
    EXPECT_EQ(Player()->CharLevel()->GetTalentClipByCharType(CharType::person).num, clips + stock + 2);
    EXPECT_TRUE(SaysAnywhere("X0"));
    // With nothing to collect the button is shown as not available, and neither a touch nor Enter opens the dialog.
    const auto collect = Scene::Find("Miner/Btn_Collect")->Require<Button>();
    EXPECT_FALSE(collect->IsInteractable());
    Drive("key Enter 0.05\nwait 0.3");
    EXPECT_FALSE(Shows("Collect/Box"));
    Wait(70);
    EXPECT_TRUE(collect->IsInteractable()) << "the next unit made";

    // A turbo, which only an advert buys, turns to the other camera and speeds the conveyors up.
    EXPECT_FALSE(Shows("Btn_Turbo"));
    // The turbo is granted directly, without an advert. The active camera goes from 2 to 1.
    PD_MinerData::Instance()->ADTrubo({});
    Wait(0.5f);
    EXPECT_EQ(factory->ActiveCamera(), 1);
    EXPECT_TRUE(Shows("Btn_Turbo"));
    EXPECT_TRUE(Shows("Machine/Turbo"));
    // Counted after the turbo has begun, so that the three conveyors due within 6.1 s are measured
    // at the faster pace alone.
    const int conveyors = factory->ConveyorCount();
    Wait(6.1f);
    EXPECT_GE(factory->ConveyorCount() - conveyors, 3);

    Drive("tap Btn_Back\nwait 1");
    EXPECT_FALSE(Root());
}

// Results have at least two digits and are held between 0 and 100: 0.05 gives 05%, 0.996 rounds up
// to 100%, and -0.1 and 1.5 end at 00% and 100%.
TEST(LabProgress, IsShownToTheNearestWholePercent) {
    const std::pair<float, const char*> cases[] = {{0, "00%"},       {0.05f, "05%"}, {0.5f, "50%"},  {0.994f, "99%"},
                                                   {0.996f, "100%"}, {1, "100%"},    {-0.1f, "00%"}, {1.5f, "100%"}};
    for (const auto& [process, shown] : cases) EXPECT_EQ(MinerPanel::ProgressText(process), shown) << process;
}

TEST_F(Lab, AnotherWorkerIsChosenAndTheRecordSurvivesARestart) {
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1\ntap Btn_Change\nwait 0.3");
    EXPECT_TRUE(LayoutIsSound({}, "LabChars"));
    // Submit stays hidden until a character has been picked.
    EXPECT_FALSE(Shows("Chars/Box/Btn_Submit"));
    // A character the player does not own is grey, frame and all, and cannot be chosen.
    int unowned = 0;
    for (const Ref<CharItemUI> item : Scene::FindAll<CharItemUI>()) {
        // Cards that are not shown say nothing about the list, and owned ones look different, so
        // both are passed over.
        if (!item->object->ActiveInHierarchy() || item->IsOwned()) continue;
        ++unowned;
        EXPECT_TRUE(item->charImg->grey && item->frameImg->grey);
        EXPECT_FALSE(item->Require<Button>()->interactable);
        EXPECT_EQ(item->favorCnt->ShownText(), "X0");
    }
    // Without this the loop above could pass without having looked at a single card.
    EXPECT_GT(unowned, 0);
    // Looks for the next owned character after the first; a level below 0 means not owned. The
    // regular player must own a second one for the search to end.
    int index = 1;
    while (Player()->CharLevel()->GetCharLevelByCharType(CharPanel::charTypeArray[index]).level < 0) ++index;
    const CharType second = CharPanel::charTypeArray[index];
    // The cards are numbered from 1 and the array from 0, so index 1 is the card Char2.
    Drive(fmt::format("tap Chars/Box/List/Char{}\nwait 0.2", index + 1));
    EXPECT_TRUE(Shows("Chars/Box/Btn_Submit"));
    Drive("key Enter 0.05\nwait 0.3");  // The amber Submit takes Enter.
    // A stock is asked about first.
    if (Shows("Collect/Box")) Drive("tap Collect/Box/Buttons/Btn_Collect\nwait 0.5");
    EXPECT_EQ(PD_MinerData::Instance()->UserData().charType, static_cast<uint8_t>(second));
    Restart();
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1");
    EXPECT_EQ(PD_MinerData::Instance()->UserData().charType, static_cast<uint8_t>(second));
}

TEST_F(Lab, TheRecordOutlivesTheGamesRestartAfterAMatchAndAKill) {
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1");
    Wait(130);
    // A copy, not a reference, as the record is loaded anew below and the old values are needed
    // for comparison.
    const Miner::UserMinerData lab = PD_MinerData::Instance()->UserData();
    ASSERT_GE(lab.mCollectCnt, 2);
    // A long match ends in the first scene, which starts the player's data again.
    LoadScene("frist");
    Drive("wait-for Btn_Start\ntap Btn_Start\nwait-scene selection 60\nwait 2\ntap Btn_Lab\nwait 1");
    const Miner::UserMinerData reloaded = PD_MinerData::Instance()->UserData();
    EXPECT_EQ(reloaded.charType, lab.charType);
    EXPECT_EQ(reloaded.mCollectCnt, lab.mCollectCnt);
    // The time of the last collection must survive too, since losing it would change what has been
    // produced since; less than a second of difference is allowed.
    EXPECT_LT(std::abs((reloaded.collectDT - lab.collectDT).TotalSeconds()), 1);
    // Killed and started again at the same hour, the game still has it.
    const DateTime now = DateTime::Now();
    Restart();
    Clock::SetDate(now);
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1");
    EXPECT_EQ(PD_MinerData::Instance()->UserData().charType, lab.charType);
    // Time goes on between the restart and this check, so another unit may have been made, but
    // none may be lost.
    EXPECT_GE(PD_MinerData::Instance()->UserData().mCollectCnt, lab.mCollectCnt);
}

TEST_F(Lab, TheBuildSwitchRemovesTheEntryAndTheEngineerNeverWorks) {
    EnterAsRegular();
    EXPECT_TRUE(Shows("Btn_Lab"));
    Drive("tap Btn_Lab\nwait 1\ntap Btn_Change\nwait 0.3");
    // The list ends at ten cards, and the engineer is not among the characters behind them.
    EXPECT_TRUE(Shows("Chars/Box/List/Char10"));
    EXPECT_FALSE(Shows("Chars/Box/List/Char11"));
    EXPECT_EQ(std::ranges::count(CharPanel::charTypeArray, CharType::engineer), 0);

    // Switched off while the player is in the lab, so the way back still has to work; the home
    // screen then comes up without the entry.
    InGameConfig::Config().placeCFG.isEnable = false;
    Drive("key Escape\nwait 0.3\ntap Btn_Back\nwait-scene selection 10\nwait 0.5");
    EXPECT_FALSE(Shows("Btn_Lab"));
    // The configuration is shared, so the switch is put back for whatever runs next.
    InGameConfig::Config().placeCFG.isEnable = true;
}

TEST_F(Lab, TheWorkerSitsAtWorkStandsInATurboAndTheMachineShowsItsOutput) {
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1");
    const auto factory = Scene::FindCached<G_MinerSceneGOCtr>();
    ASSERT_TRUE(factory->Worker());
    // Asks the factory for its worker on each call, because the worker may have been replaced
    // since the last one.
    const auto turbo = [&] { return factory->Worker()->Require<Animator>()->GetBool("IsTrubo"); };
    // The first worker is the person, a hunter: on the crate, polishing, with vials on the tray.
    EXPECT_EQ(factory->Worker()->Parent(), factory->humanSitPT);
    EXPECT_FALSE(turbo());
    EXPECT_TRUE(factory->MachinesRun());
    for (const Ref<SceneObject>& output : factory->favorGOArray) EXPECT_TRUE(output->Find("Cork"));

    PD_MinerData::Instance()->ADTrubo({});
    Wait(0.5f);
    EXPECT_EQ(factory->Worker()->Parent(), factory->humanStandPT);
    EXPECT_TRUE(turbo());
    EXPECT_TRUE(Shows("Belt/TurboSparks"));

    // A chicken works by its own spot, without the match's look, and lays eggs on the tray.
    Player()->CharLevel()->SetCharLevelUp(CharType::hen, 0);
    // The hen was just given level 0, the lowest that counts as owned, so she can be chosen.
    PD_MinerData::Instance()->SelectCharType(CharType::hen, false, {});
    Wait(0.5f);
    ASSERT_TRUE(factory->Worker());
    EXPECT_EQ(factory->Worker()->Parent(), factory->ChickenParent);
    EXPECT_FALSE(factory->Worker()->Get<CharRenderer>());
    // Each state has its view: 0 for a chicken, 2 for a hunter and 1 for the turbo, which no
    // longer shows after the change of worker.
    EXPECT_EQ(factory->ActiveCamera(), 0);
    for (const Ref<SceneObject>& output : factory->favorGOArray) EXPECT_TRUE(output->Find("Egg"));
    EXPECT_FALSE(Shows("Machine/HumanBox"));
    EXPECT_TRUE(Shows("Machine/ChickenBox"));
}

TEST_F(Lab, TheScreenAndItsDialogsLayOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Set before the lobby is entered, so that the screens are built in this language.
        DataLang::SetLanguage(language);
        EnterAsRegular();
        const std::string suffix = std::to_string(static_cast<int>(language));
        Drive("tap Btn_Lab\nwait 1");
        EXPECT_TRUE(LayoutIsSound({}, "Lab-" + suffix));
        Drive("tap Btn_Change\nwait 0.3");
        EXPECT_TRUE(LayoutIsSound({}, "LabChars-" + suffix));
        Drive("key Escape\nwait 0.3");
        EXPECT_FALSE(Shows("Chars/Box"));
        // The dialog opens only when there is a stock, which the regular player has from the
        // start. It is left with the back key and not collected, so the next language finds a
        // stock as well.
        Drive("tap Btn_Collect\nwait 0.3");
        EXPECT_TRUE(Shows("Collect/Box"));
        EXPECT_TRUE(LayoutIsSound({}, "LabCollect-" + suffix));
        Drive("key Escape\nwait 0.3\ntap Btn_Back\nwait-scene selection 10");
    }
}

TEST_F(Lab, ADragPansTheActiveCameraWithinItsBoundsAndATapCentresIt) {
    EnterAsRegular();
    Drive("tap Btn_Lab\nwait 1");
    const Ref<G_MinerCameraCtr> camera = G_MinerSceneGOCtr::ProviderCamera();
    ASSERT_TRUE(camera);
    const float tenth = 0.1f * static_cast<float>(Screen::Height());
    // A tenth of the screen's height moves the view by one unit. Twenty tenths more would bring it
    // to 21, but the bound stops it at 5.
    Drive(fmt::format("drag Drag {} 0 0.5", tenth));
    EXPECT_NEAR(camera->Target().x, 1, 0.05);
    Drive(fmt::format("drag Drag {} 0 0.5", 20 * tenth));
    EXPECT_FLOAT_EQ(camera->Target().x, 5);
    Drive("tap Drag\nwait 1");
    EXPECT_FLOAT_EQ(camera->Target().x, 0);
}

}  // namespace

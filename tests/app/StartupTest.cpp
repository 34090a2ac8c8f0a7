/*
 * Drives the game through its opening scenes and checks where they lead: to the lesson or the
 * lobby, to the right match map, or back to the title when a scene cannot be built. A test of kept
 * state sets it through the singletons or Prefs, calls Restart, and then StartGame, so that a
 * fresh run has to pick it up. The facts of a match, such as its reward or map index, are put on
 * LastData and GManager before the loading scene that uses them. The last tests add a scripted
 * backend and a notice that waits for the lesson's end.
 */
#include "app/Launch.h"
#include "app/UIStart.h"
#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/records/GoldBoxInfo.h"
#include "data/text/DataLang.h"
#include "engine/platform/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Controls.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_Option.h"
#include "support/BackendTest.h"
#include "support/DriveTest.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"

namespace {

using GameData::GManager;
using PlayerData::LastData;
using PlayerData::Manager;

// The scenes that the start-up leads to are empty.
class Startup : public DriveTest {
protected:
    // The assets are written in the constructor, so they exist before a test body runs. A body can
    // still write over one, as the test of the broken map and lobby does.
    Startup() {
        for (const char* scene : {"Beginer", "selection"}) WriteAsset(Format("Scenes/{0}.xml", scene), "<Scene/>");
        for (const auto map : GManager::MapScenes) WriteAsset(Format("Scenes/{0}.xml", map), "<Scene/>");
    }
};

TEST_F(Startup, TutorialProgressChoosesTheRoadAndTheRunStaysOffline) {
    // Progress 1 leads to the lesson and 2 straight to the lobby. Both runs begin at the same
    // title and tap the same button, so the progress alone makes the difference.
    for (const auto& [progress, scene] : {std::pair{1, "Beginer"}, {2, "selection"}}) {
        Manager::Instance()->UpdateTutorialProgress(progress);
        Restart();
        StartGame("frist");
        Drive(Format("tap Btn_Start\nwait-scene {0}", scene));
        EXPECT_EQ(GManager::Instance().lastScene, SceneType::start);
        // No DBClient in the scene means that the run never set up a backend link on its way here.
        EXPECT_FALSE(Scene::Find<DBClient>());
        EXPECT_TRUE(*GoldBoxInfo::canOpenByDTHandler);
    }
}

TEST_F(Startup, TheTitleWaitsOnceARunAndAReloadStillPaysTheMatch) {
    Manager::Instance()->UpdateTutorialProgress(3);
    StartGame("frist");
    // Five seconds without input must not move the title on; the key press below is what does.
    Wait(5);
    EXPECT_EQ(Scene::Name(), "frist");
    Drive("key Enter\nwait-scene selection");

    LastData::Instance()->gameReward.coin = 10;
    Scene::Load("frist");
    // No key is pressed this time: the second visit to the title goes on by itself, and the reward
    // set above must be in the balance once the lobby is reached.
    Drive("wait-scene loading\nwait-scene selection");
    EXPECT_EQ(Manager::Instance()->GetCoin(), 80);
}

// A developer's device number is kept for the next start and added to the device's account id; the game shows no such
// field and takes no number.
TEST_F(Startup, TheDeveloperDeviceNumberIsKeptAndAddedToTheAccountIdOnlyWhereDevelopersAre) {
    Manager::Instance()->UpdateTutorialProgress(2);
    Prefs::SetString("DEVDEVICEID", "5");
    // A backend that never answers holds the loading screen.
    const std::string nowhere = "127.0.0.1:1";
    Restart();
    StartGame("loading", nowhere);
    ASSERT_EQ(Scene::Name(), "loading");
    // The stored "5" has no effect in this run: the field is hidden and nothing is added to the
    // account id.
    EXPECT_FALSE(Scene::Find<UIStart>()->devDevice->object->ActiveInHierarchy());
    EXPECT_EQ(Manager::Instance()->testDeviceAdd, "");

    Restart();
    // The fields are switched on after the restart and before the loading scene is built, since
    // the scene decides while it starts whether to show them.
    ShowDeveloperFields();
    StartGame("loading", nowhere);
    const Ref<InputField> field = Scene::Find<UIStart>()->devDevice;
    ASSERT_TRUE(field && field->object->ActiveInHierarchy());
    EXPECT_EQ(field->GetText(), "5");
    EXPECT_EQ(Manager::Instance()->GetDeviceId(true), "dj" + Device::Id() + "5");
    // The rows build on each other. "12" is stored, "12a" and "9 9" are refused and leave that
    // "12" in place, and the empty text clears it.
    for (const auto& [typed, kept] : {std::pair{"12", "12"}, {"12a", "12"}, {"9 9", "12"}, {"", ""}}) {
        field->Focus();
        field->SetText(typed);
        // Ending the edit is what commits the text, so both the preference and the field are
        // checked only after it.
        field->EndEdit();
        EXPECT_EQ(Prefs::GetString("DEVDEVICEID"), kept) << typed;
        EXPECT_EQ(field->GetText(), kept) << typed;
    }
}

TEST_F(Startup, TheChosenLanguageBeatsTheSystems) {
    // The option and the system's language disagree on purpose: choice 0 must give the Chinese
    // caption although the system asks for English.
    Manager::Instance()->Option()->ChanceIntOne(PlayerData::PD_Option::TypeInt::LANG, 0);
    options.language = "en_US.UTF-8";
    Restart();
    StartGame("frist");
    Drive("expect-text Btn_Start/Text 开始");
}

TEST_F(Startup, TheMatchIsBookedBeforeItsSetUpIsForgotten) {
    StartGame("selection");
    GManager::Instance().isGuideGame = true;
    LastData::Instance()->gameReward.coin = 10;
    // The guide flag is still set when this scene starts. It has to be read for the booking before
    // it is cleared, or the guide match would not count as complete after the restart below.
    LoadScene("loadingSelection");
    Drive("wait-scene selection");
    EXPECT_FALSE(GManager::Instance().isGuideGame);

    Restart();
    StartGame("selection");
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::LmMatch));
}

TEST_F(Startup, TheMapIsTheChosenOneOrElseDrawnAndStored) {
    GManager::Instance().sceneIndex = 3;
    // The player's group decides which picture the loading scene shows: group 1 gets the Chicken,
    // and after the reset, with no such entry, the Hunter appears.
    GManager::Instance().list_players.emplace_back().group = 1;
    StartGame("loadingGame");
    Drive("wait-for Canvas/Chicken 0\nwait-scene Kvo2_Supermarket_V2");

    GManager::Instance().ResetLevelData();
    LoadScene("loadingGame");
    // The script text is built before Drive runs, so the drawn index must already be stored when
    // LoadScene returns. An index outside the list would make at throw.
    Drive(Format("wait-for Canvas/Hunter 0\nwait-scene {0}", GManager::MapScenes.at(GManager::Instance().sceneIndex)));
}

TEST_F(Startup, ABrokenMapLeadsToTheLobbyAndABrokenLobbyToTheTitle) {
    WriteAsset("Scenes/Kvo2_150x150_re.xml", "<Scene><NoSuchMap/></Scene>");
    WriteAsset("Scenes/selection.xml", "<Scene><NoSuchLobby/></Scene>");
    // Both errors are announced before the start, because the two broken scenes are loaded one
    // after the other within the single Drive below.
    ExpectError("NoSuchMap");
    ExpectError("NoSuchLobby");
    LastData::Instance()->isFrist = false;
    GManager::Instance().sceneIndex = 0;
    StartGame("loadingGame");
    // The wait after the title shows that the chain ends there: the button is still present three
    // seconds later instead of another try at the lobby.
    Drive("wait-scene loadingSelection\nwait-scene frist\nwait 3\nwait-for Btn_Start 0");
}

using OnlineReturn = BackendTest;

TEST_F(OnlineReturn, TheLobbyWaitsForTheSettlementButNotForEver) {
    WriteAsset("Scenes/selection.xml", "<Scene/>");
    // The client's object has to outlive the scene change, or the settlement would have no link to
    // ask on.
    db->object->KeepAcrossScenes();
    LastData::Instance()->net_grInfo = {true, ScriptedPeer::Address, 9, 1};
    LoadScene("loadingSelection");
    Wait(5);
    EXPECT_EQ(Scene::Name(), "loadingSelection");
    // The peer has no answer scripted for the settlement, so only the timeout lets the lobby open,
    // and the pending record is dropped with it.
    WaitForTimeout();
    EXPECT_EQ(Scene::Name(), "selection");
    EXPECT_FALSE(LastData::Instance()->net_grInfo.have);
}

using Reports = BackendTest;

TEST_F(Reports, AnExceptionReachesTheBackend) {
    WriteAsset("Scenes/empty.xml", "<Scene/>");
    db->object->KeepAcrossScenes();
    StartGame("empty");
    ExpectError("cracked egg");
    // Guarded catches the exception and logs it, which is why the error is expected above. The
    // list below holds one entry, so a report sent twice would fail the test.
    Log::Guarded("the coop", [] { throw std::runtime_error{"cracked egg"}; });
    RoundTrip();
    EXPECT_THAT(peer.Texts(DBMsgType::SendExcetionDataReq), testing::ElementsAre(testing::HasSubstr("cracked egg")));
}

using CalmNotices = DriveTest;

// A slow start lowers the picture in the lesson's first second; the notice waits until the lesson is over.
TEST_F(CalmNotices, TheLoweredPictureIsToldOnceNothingIsUnderWay) {
    StartGame("Beginer");
    Drive("wait-for Btn_Skip");
    // Raises the event directly instead of slowing the machine down.
    G_ScreenSizeCtrl::OnLowered()();
    Wait(2);
    const Ref<UIPanel> notice = UIControl::Instance()->PanelScreenSize();
    EXPECT_FALSE(notice->IsOpen());
    Drive("tap Btn_Skip\nwait-scene selection\nwait 1");
    EXPECT_TRUE(UIControl::Instance()->PanelScreenSize()->IsOpen());
    // The keys answer it as they do any notice, also over the name that a newcomer is asked for next, whose field
    // has the keys once the notice has gone.
    Drive("key Enter 0.05\nwait 0.5");
    EXPECT_FALSE(UIControl::Instance()->PanelScreenSize()->IsOpen()) << "Enter";
    EXPECT_TRUE(InputField::Focused());
    // Opened again by hand, so that Escape is tried under the same conditions as Enter, with the
    // name field waiting beneath.
    UIControl::Instance()->PanelScreenSize()->PanelOpen(true, true);
    Drive("wait 0.5\nkey Escape 0.05\nwait 0.5");
    EXPECT_FALSE(UIControl::Instance()->PanelScreenSize()->IsOpen()) << "Escape";
    EXPECT_TRUE(InputField::Focused()) << "the name is typed at once";
}

}  // namespace

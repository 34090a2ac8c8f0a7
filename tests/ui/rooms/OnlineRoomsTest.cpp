#include "backend/DBClient.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/system/PD_System.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedPeer.h"
#include "ui/rooms/ChoiceCard.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/RoomsTest.h"

namespace {

// The screens are filled from an offline profile, and then meet a backend.
class OnlineRoomsTest : public RoomsTest {
protected:
    void GoOnline() {
        peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = peer.Port();
        Step(2);
        PlayerData::Manager::Instance()->ResetPDManager();
    }

    ScriptedPeer peer;
    Ref<DBClient> db;
};

TEST_F(OnlineRoomsTest, RankedPlayOpensWhileThePlayerWaits) {
    PlayerData::PD_UserSumLevel::Instance()->AddExp(2000, {});
    EnterLobby();
    GoOnline();
    Clock::SetDate(DateTime{2026, 6, 10, 12, 9, 58});
    peer.When(DBMsgType::ReadSysConfigReq).Answer(DBMsgType::ReadSysConfigRes, "battletime=730-800\n");
    PlayerData::Manager::Instance()->System()->Net_GetSystemInfo({});
    Step(2);

    const auto chooser = Scene::Find<Panel_GameMode>();
    chooser->OnSeasonChosen.Add(Unowned, [] {});
    chooser->PanelOpen(true, true);
    Wait(0.3f);
    const auto ranked = Scene::Find("Btn_VS")->Require<Button>();
    EXPECT_FALSE(ranked->interactable);
    EXPECT_EQ(TextAt("LockTime/Text"), "Open today\n\n12:10\n-\n13:20");
    EXPECT_TRUE(LayoutIsSound(chooser->object));
    Drive("tap Btn_VS\nwait 0.2");
    EXPECT_TRUE(SaysAnywhere("Ranked matches are open today from 12:10 to 13:20."));
    Wait(2);
    EXPECT_TRUE(ranked->interactable);
    EXPECT_FALSE(Shows("LockTime"));
}

// The level that opens the modes did not come when the lobby began: the chooser asks for it again when it opens,
// rather than keep the room, the chickens' side and the season locked until the lobby is loaded anew.
TEST_F(OnlineRoomsTest, AChooserWhoseLevelDidNotComeAsksAgainWhenItOpens) {
    EnterLobby();
    GoOnline();
    db->object->KeepAcrossScenes();
    EnterLobby();  // Its chooser asks the backend, which does not answer.
    Wait(16);
    const auto chooser = Scene::Find<Panel_GameMode>();
    chooser->OnRoomChosen.Add(Unowned, [] {});
    const Ref<Button> chickens = chooser->card_ck->Press();
    ASSERT_FALSE(chickens->interactable);
    peer.When(DBMsgType::GetMyLvReq).Answer(DBMsgType::GetMyLvRes, Hex("05000000 00000000 00000000"));
    chooser->PanelOpen(true, true);
    Wait(0.5f);
    EXPECT_TRUE(chickens->interactable);
}

TEST_F(OnlineRoomsTest, ATalentThatTheBackendDoesNotConfirmIsNotEquipped) {
    PlayerData::Manager::Instance()->CharLevel()->SetCharTalentUp(CharType::person, 3, 1);
    ReachCharSelect(CharGroupType::lm);
    Drive("tap Btn_TalentUse0\nwait 0.3");
    GoOnline();
    Drive("tap Choice3/Btn_Use\nwait 15.4");
    EXPECT_TRUE(SaysAnywhere("Could Not Be Equipped"));
    EXPECT_TRUE(Shows("Choice3/Btn_Use"));
    EXPECT_FALSE(match->list_player.front().talent.Contains(3));
}

}  // namespace

/*
 * Tests ranked play from the season screen to the settlement after the match, with a scripted
 * backend for the standing and a scripted match server for the room and the match. GoOnline
 * connects both clients to their peers on loopback. The first test opens SettlePanel directly and
 * varies when and how the standing arrives; the second plays one whole match and follows the
 * panel's steps. The backend's standing is kept in one field, which changes when the chicken side
 * is asked for and is then read by each later request.
 */
#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "data/GManager.h"
#include "data/text/DataLang.h"
#include "data/text/TextLocaliza.h"
#include "engine/scene/Prefab.h"
#include "match/world/driver/G_LevelControl.h"
#include "net/match/FNetworkCtrl.h"
#include "net/match/rooms/CustomRoom.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "support/LayoutCheck.h"
#include "support/MatchPeer.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/season/MatchPanel.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/SettlePanel.h"
#include "ui/rooms/Panel_End.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/RankedRoomLink.h"

namespace {

using namespace SeasonUI;
using PlayerData::PD_UserSeasonData;

// Message types of the match server, which are apart from the backend's DBMsgType. One is used to
// drop and count room requests, the other to count the requests for a battle.
constexpr int32_t CreateCustomRoomReq = 108, BattleReq = 252;

// The chicken side at the top of division 4 (stars 13 to 16).
const Bytes NoSide = Hex("02 0000 0000 0000 00000000 00000000 01000000");
// Low byte first: side 1, division 4, 1000 = 16 stars, no honour, 0A000000 = 10 games, 5 wins,
// season 1. With 16 the last value of division 4, one win is enough to climb.
const Bytes TopOfFour = Hex("01 0400 1000 0000 0A000000 05000000 01000000");

// The lobby with its backend and the match server, both on loopback.
class RankedMatch : public LobbyTest {
protected:
    // Sets up the match server before a client exists: one real player makes a match, and the rest
    // of the room comes from the scripted opponents.
    void SetUp() override {
        match.playersPerMatch = 1;
        match.confirms = true;
        match.roomOpponents = {{2101, 0, 0, "Fox"}, {2102, 1, 1, "Eve"}, {2103, 1, 2, "Ada"}, {2104, 1, 3, "Ivy"}};
        // Whichever match client the scene has: the lobby makes a new one after the match.
        match.KeepPaceWith([] {
            // Looked up anew on each call and not stored, and null is handed over while the scene
            // has no client.
            const Ref<FNetworkCtrl> client = Scene::Find<FNetworkCtrl>();
            return std::vector<const DrelkClientLib::DrelkClient*>{client ? client->GetClient() : nullptr};
        });
    }

    // The answers are in place before the backend client is made, and its addresses are set before
    // the first Step. The managers are reset after that, the season data gets the new client, and
    // the level is loaded last, with three more steps for its answer.
    void GoOnline() {
        EnterAsRegular();
        RoomsUI::WireRankedRoom();  // As the game's start does.
        const Ref<SceneObject> netHost = SceneObject::Create("NetControl");
        net = netHost->Add<FNetworkCtrl>();
        net->serverIp = MatchPeer::Address;
        net->serverPort = match.Port();
        backend.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        backend.When(DBMsgType::GetMyLvReq).Answer(DBMsgType::GetMyLvRes, Hex("05000000 00000000 00000000"));
        backend.When(DBMsgType::BattleGroupSelectedReq)
            .AnswerWith(DBMsgType::BattleGroupSelectedRes, [this](const Bytes& side) {
                // Asking with 01 takes the chicken side, and the change stays: later requests get
                // division 4 whatever they ask with.
                if (side == Hex("01")) standing = TopOfFour;
                return standing;
            });
        backend.When(DBMsgType::BattleRecordReq).Answer(DBMsgType::BattleRecordRes, "");
        backend.When(DBMsgType::WarSituationReq).Answer(DBMsgType::WarSituationRes, Hex("05000000 07000000"));
        backend.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = backend.Port();
        db->GameIP = MatchPeer::Address;
        db->GamePort = match.Port();
        Step(2);
        PlayerData::Manager::Instance()->ResetPDManager();
        PD_UserSeasonData::Instance()->Reset(db);
        PlayerData::PD_UserSumLevel::Instance()->LoadUserData({}, true);
        Step(3);
    }

    MatchPeer match;
    ScriptedPeer backend;
    Ref<FNetworkCtrl> net;
    Ref<DBClient> db;
    Bytes standing = NoSide;
};

// The ranked result starts from the standing that the backend holds. While it is asked for the panel says so and its
// button works; a standing that does not come in time is told too, and the result screen goes on a little later by
// itself; one that comes late within the wait is told step by step as usual.
TEST_F(RankedMatch, TheResultSaysWhileItWaitsForTheStandingAndWhenItDoesNotCome) {
    GoOnline();
    // Starts a fresh panel and checks its first second, in which the wait is told and the button
    // can be pressed. Reset comes first, since a standing that is already loaded would leave
    // nothing to wait for. A name for the shot adds a check of the layout. It returns the panel
    // still waiting.
    const auto present = [&](const std::shared_ptr<int>& done, std::string_view shot = {}) {
        PD_UserSeasonData::Instance()->Reset(db);
        const Ref<SettlePanel> settle =
            Instantiate(Prefab{"Prefabs/Season/Settle"}, Lobby()->UI_Panel())->Require<SettlePanel>();
        // The counter is shared with the callback, so it stays valid for as long as the panel may
        // still call it.
        settle->BeginPresent({.isWin = true, .hangUpPt = 10, .winnerPt = 20}, {settle.Get(), [done] { ++*done; }});
        Drive("wait 1");
        EXPECT_TRUE(settle->waitText->object->ActiveInHierarchy());
        EXPECT_EQ(settle->waitText->GetText(), TextLocaliza::GetLocalizaText("string_season_settle_wait"));
        EXPECT_FALSE(settle->mainShowGO->ActiveSelf());
        EXPECT_TRUE(Shows("PanelSettle/Show/Btn_Complete")) << "no way on while it waits";
        if (!shot.empty()) {
            EXPECT_TRUE(LayoutIsSound(settle->object, Format("{0}-waiting", shot)));
        }
        return settle;
    };
    const auto asked = [&] { return backend.Payloads(DBMsgType::BattleGroupSelectedReq).size(); };

    {
        SCOPED_TRACE("late within the wait");
        backend.When(DBMsgType::BattleGroupSelectedReq).Answer(DBMsgType::BattleGroupSelectedRes, TopOfFour).After(4);
        const auto done = std::make_shared<int>(0);
        const Ref<SettlePanel> settle = present(done);
        // The answer comes after 4 seconds; with the second spent in the helper this check is at
        // 5, so the standing has replaced the waiting text.
        Drive("wait 4");
        EXPECT_FALSE(settle->waitText->object->ActiveSelf());
        EXPECT_TRUE(settle->mainShowGO->ActiveSelf());
        EXPECT_EQ(settle->Before().divisionID, 4);
        // Longer than both time limits together: once the standing has come, neither may close the
        // panel, and the button alone goes on.
        Drive(Format("wait {0}", SettlePanel::LoadSeconds + SettlePanel::MissingSeconds));
        EXPECT_EQ(*done, 0) << "the standing came, yet the panel went on by itself";
        Drive("tap PanelSettle/Show/Btn_Complete\nwait 0.1");
        EXPECT_EQ(*done, 1);
        Destroy(settle->object);
    }
    {
        SCOPED_TRACE("damaged");
        // Dropped as it comes, the answer fails the load at once, which answers with no standing: told as one that
        // did not come, not as a first ranked match.
        backend.When(DBMsgType::BattleGroupSelectedReq).Answer(DBMsgType::BattleGroupSelectedRes, Hex("01 04"));
        const auto done = std::make_shared<int>(0);
        // The helper cannot be used here, as it expects the waiting text after one second and this
        // load has failed by then. Two bytes are too few for a standing, which takes 19.
        PD_UserSeasonData::Instance()->Reset(db);
        const Ref<SettlePanel> settle =
            Instantiate(Prefab{"Prefabs/Season/Settle"}, Lobby()->UI_Panel())->Require<SettlePanel>();
        settle->BeginPresent({.isWin = true}, {settle.Get(), [done] { ++*done; }});
        Drive("wait 1");
        EXPECT_FALSE(settle->mainShowGO->ActiveSelf());
        EXPECT_EQ(settle->waitText->GetText(), TextLocaliza::GetLocalizaText("string_season_settle_missing"));
        // The failed load has already started the short time for reading the message, so the wait
        // for the load is not added to it.
        Drive(Format("wait {0}", SettlePanel::MissingSeconds));
        EXPECT_EQ(*done, 1);
        Destroy(settle->object);
    }
    backend.When(DBMsgType::BattleGroupSelectedReq);  // Silence from here on.
    using Language = DataLang::LangType;
    for (const auto& [language, name] :
         {std::pair{Language::english, "en"}, {Language::chinese, "zh"}, {Language::chinaTrad, "tw"}}) {
        SCOPED_TRACE(name);
        DataLang::SetLanguage(language);
        // The backend has counted the requests of the parts above too, so the check compares with
        // the number before this round.
        const size_t before = asked();
        const auto done = std::make_shared<int>(0);
        const std::string shot = Format("season-settle-{0}", name);
        const Ref<SettlePanel> settle = present(done, shot);
        if (language == Language::english) {
            EXPECT_EQ(asked(), before + 1);
        }
        // With the second already spent in the helper this is half a second past the load's limit:
        // the message is up, and most of the time for reading it is still ahead.
        Drive(Format("wait {0}", SettlePanel::LoadSeconds - 0.5f));
        EXPECT_EQ(settle->waitText->GetText(), TextLocaliza::GetLocalizaText("string_season_settle_missing"));
        EXPECT_TRUE(Shows("PanelSettle/Show/Btn_Complete"));
        EXPECT_TRUE(LayoutIsSound(settle->object, Format("{0}-missing", shot)));
        EXPECT_EQ(*done, 0) << "gone on before the player could read why";
        // Half a second of the reading time is gone, so this wait ends half a second after the
        // panel must have gone on by itself.
        Drive(Format("wait {0}", SettlePanel::MissingSeconds));
        EXPECT_EQ(*done, 1);
        Destroy(settle->object);
    }
    // The language is shared by the whole program, so it is put back before the next part.
    DataLang::SetLanguage(Language::english);
    {
        SCOPED_TRACE("the button while it waits");
        const auto done = std::make_shared<int>(0);
        const Ref<SettlePanel> settle = present(done);
        Drive("tap PanelSettle/Show/Btn_Complete\nwait 0.1");
        EXPECT_EQ(*done, 1);
        // The press has ended the panel's work, so the two time limits that run out now must not
        // call back again.
        Drive(Format("wait {0}", SettlePanel::LoadSeconds + SettlePanel::MissingSeconds));
        EXPECT_EQ(*done, 1) << "went on twice";
        Destroy(settle->object);
    }
}

TEST_F(RankedMatch, IsPlayedFromTheSeasonScreenToItsSettlement) {
    GoOnline();
    // The match server does not hear the first request for a room.
    int roomRequests = 0;
    // Returning true drops the frame. The count goes up for room requests alone, so the first of
    // them is lost, the second gets through and other frames are untouched.
    match.intercept = [&](size_t, const MatchPeer::Frame& frame) {
        return frame.type == CreateCustomRoomReq && ++roomRequests == 1;
    };

    Lobby()->UI_PlayerMain()->Btn_PlayGame();
    Drive("wait 0.5");
    Lobby()->PanelGameMode->Btn_VS();
    Drive("wait 0.5");
    const auto season = Screens::Find<Panel_Season>();
    ASSERT_TRUE(season && season->IsOpen());
    Drive("tap Select/Btn_CK\nwait 0.2\ntap Confirm/MainRect/Btn_Yes\nwait 1");
    EXPECT_EQ(backend.Payloads(DBMsgType::BattleGroupSelectedReq).back(), Hex("01"));
    // One second after the choice the request has gone out but was dropped, so there is no room
    // yet.
    EXPECT_EQ(roomRequests, 1);
    EXPECT_FALSE(CustomRoom::Current());
    // Long enough for the first request to time out and for the second to be answered.
    Drive("wait 15");
    EXPECT_EQ(roomRequests, 2) << "asked again after the first time-out";
    ASSERT_TRUE(CustomRoom::Current());
    EXPECT_EQ(CustomRoom::Current()->roomType, CustomRoom::RoomType::rank_ck);
    ASSERT_TRUE(Shows("PanelSeason/Show/Room"));

    Drive("tap Room/Btn_Begin\nwait 0.5");
    // One press on Begin sends one battle request; the server then moves the client on to the
    // pick.
    EXPECT_EQ(match.ClientAt(0).Payloads(BattleReq).size(), 1u);
    EXPECT_EQ(net->matchingState, FNetworkCtrl::Selecting);
    Drive("wait-for ModuleMatch/Show/Btn_Ok 10\nwait 0.5\ntap ModuleMatch/Show/Btn_Ok");
    ASSERT_TRUE(WaitUntil([&] { return net->State() == FNetworkCtrl::InMatch; }, 40));
    const Ref<G_LevelControl> level = G_LevelControl::Instance();
    ASSERT_TRUE(level && level->IsInit());
    EXPECT_EQ(GameData::GManager::Instance().roomType, GameRoomType::vs);

    // The hunter catches nobody.
    Drive("wait 2");
    // An empty result means that no chicken was caught, so the player's side wins and the
    // settlement below goes upward.
    match.Settle({});
    ASSERT_TRUE(WaitUntil([&] { return level->gameState == G_LevelControl::GameState::over; }, 10));

    // Leaving the result tells the season's side of it, step by step, from the record the backend holds: the full
    // row of division 4, the climb into division 5, and its first star.
    const auto end = Scene::Find<Panel_End>();
    ASSERT_TRUE(WaitUntil([&] { return end && end->object->ActiveInHierarchy(); }, 10));
    // The settlement panel is a sibling of the result screen, not a child, and is reached through
    // their common parent.
    const auto settle = end->object->Parent()->Child("PanelSettle")->Get<SettlePanel>();
    ASSERT_TRUE(settle);
    // The wait after the tap is kept very short, so the queue can be read before its first step is
    // played.
    Drive("wait 3\ntap Part1/Btn_Back\nwait 0.05");
    ASSERT_TRUE(settle) << "the settlement stays over the result";
    ASSERT_TRUE(settle->object->ActiveInHierarchy());
    std::vector<AnimEvent> kinds;
    for (const SettleStep& step : settle->Queue()) kinds.push_back(step.kind);
    // From 16 stars, the last of division 4, the win first shows the points, then climbs to
    // division 5, and then lights a star there.
    EXPECT_EQ(kinds, (std::vector{AnimEvent::showPt, AnimEvent::divisionUp, AnimEvent::starUp}));
    EXPECT_EQ(settle->Before().divisionID, 4);
    EXPECT_EQ(settle->Before().star, 16);
    // The first value of a division is its empty row: division 4 begins at 13, so 16 lights 16 -
    // 13 = 3 stars.
    EXPECT_EQ(settle->Stars()->Lit(), 3) << "the full row of division 4";
    EXPECT_EQ(settle->Stars()->RowLength(), 3);
    Drive("wait 0.2");
    EXPECT_EQ(settle->Queue().size(), 2u) << "one step at a time";
    Drive("wait 3");
    EXPECT_TRUE(settle->Queue().empty());
    EXPECT_EQ(settle->After().divisionID, 5);
    EXPECT_EQ(settle->After().star, 18);
    // Division 5 begins at 17, so 18 lights 18 - 17 = 1 star.
    EXPECT_EQ(settle->Stars()->Lit(), 1);
    EXPECT_TRUE(LayoutIsSound(settle->object, "season-settle-online"));
    // The panel works out the new standing for show; the stored one keeps its 16 stars.
    EXPECT_EQ(PD_UserSeasonData::Instance()->PlayerUDI().star, 16) << "the backend books the match, not the panel";

    // The result screen goes on to the lobby once.
    settle->OnComplete();
    // The first press may already have destroyed the panel, so the reference is tested before it
    // is used again.
    if (settle) settle->OnComplete();  // A second press goes nowhere.
    // The lobby is built anew after the match, so it can be missing for a while and is tested
    // before its object is read.
    ASSERT_TRUE(WaitUntil([] { return Lobby() && Lobby()->object->ActiveInHierarchy(); }, 30));
}

}  // namespace

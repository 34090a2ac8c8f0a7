/*
 * Tests the ranked season in the lobby against a scripted backend: the tally of an ended season,
 * the choice of a side, the records, the opening hours and the newcomer's guide. A test calls
 * GoOnline first, then tells the peer how to answer each request, and only then triggers the
 * screen or the load that asks. The answers are raw bytes, so the tests also fix how a standing is
 * read. RankedRoom().join is replaced where a test would otherwise go on to a real room, and is
 * reset at its end.
 */
#include "backend/DBClient.h"
#include "data/guide/GuideMode.h"
#include "data/text/TextKeys.h"
#include "data/text/TextLocaliza.h"
#include "engine/scene/Prefab.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/system/PD_System.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/lobby/season/SeasonRecordGroup.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/rooms/Panel_GameMode.h"

namespace {

using namespace SeasonUI;
using PlayerData::PD_UserSeasonData;

// The side, division, stars, honour, games, wins and season of a standing as the backend sends it.
const Bytes EndedSeason = Hex("01 0700 1A00 0000 28000000 16000000 00000000");
// The numbers have their low byte first. This one reads side 1, division 4, 0F00 = 15 stars, no
// games or wins, season 1; the ended one above reads division 7, 1A00 = 26 stars, 28000000 = 40
// games, 16000000 = 22 wins, season 0.
const Bytes NewSeason = Hex("01 0400 0F00 0000 00000000 00000000 01000000");
// The body of a war situation answer, two numbers of four bytes. Rewards are added behind it only
// when the request settles the season.
const Bytes Scores = Hex("05000000 07000000");
const Bytes Rewards = Hex("01 0000 0000 F4010000");  // 500 coins.

// The lobby, then a backend on a loopback socket.
class OnlineSeason : public LobbyTest {
protected:
    // Brings up the lobby first and then the connection. The port is set before the first Step, so
    // the client's frames already find the peer, and the season data is given the new client last,
    // after the managers have been reset. Other than keep-alive nothing is answered yet: each test
    // adds the answers it needs.
    void GoOnline() {
        EnterAsRegular();
        peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
        // The peer may ask for the client before db is assigned below, so it gets null until then.
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = peer.Port();
        Step(2);
        PlayerData::Manager::Instance()->ResetPDManager();
        PD_UserSeasonData::Instance()->Reset(db);
    }

    Ref<UISeasonEntry> Entry() { return Lobby()->UI_PlayerMain()->GetUISeason(); }

    ScriptedPeer peer;
    Ref<DBClient> db;
};

TEST_F(OnlineSeason, TheEntryStepEndsOnceWhenTheBackendStaysSilent) {
    GoOnline();
    int done = 0;
    Entry()->TryDone({Unowned, [&] { ++done; }});
    // The two waits put the limit between 9.5 and 10.5 seconds: not done at the first check, done
    // once at the second.
    Drive("wait 9.5");
    EXPECT_EQ(done, 0);
    Drive("wait 1");
    EXPECT_EQ(done, 1);
    Drive("wait 30");  // The holder's own time-outs come and go.
    EXPECT_EQ(done, 1);
}

TEST_F(OnlineSeason, AnEndedSeasonIsTalliedAndPaidOnceThenTheNewSeasonBegins) {
    GoOnline();
    int standings = 0;
    peer.When(DBMsgType::BattleRecordReq).Answer(DBMsgType::BattleRecordRes, "");
    peer.When(DBMsgType::BattleGroupSelectedReq).AnswerWith(DBMsgType::BattleGroupSelectedRes, [&](const Bytes&) {
        // The first request counts to 1 and gets the ended season; later ones get the new season,
        // as if the backend had moved on after the settlement.
        return ++standings <= 1 ? EndedSeason : NewSeason;
    });
    peer.When(DBMsgType::WarSituationReq).AnswerWith(DBMsgType::WarSituationRes, [&](const Bytes& request) {
        // A request of 01 settles the season and is the one that pays; any other gets the scores
        // alone.
        return request == Hex("01") ? Scores + Rewards : Scores;
    });
    // Read after going online, so the checks below measure just what the settlement adds.
    const int coins = Player()->GetCoin();
    int done = 0;
    Entry()->TryDone({Unowned, [&] { ++done; }});
    Drive("wait 1");
    const auto tally = Screens::Find<SeasonTallyupPanel>();
    ASSERT_TRUE(tally && tally->IsOpen());
    EXPECT_EQ(peer.Payloads(DBMsgType::WarSituationReq).back(), Hex("01")) << "the season is settled";
    EXPECT_TRUE(tally->OnFirstPage());
    Drive("tap Show/Btn_Claim\nwait 0.3");
    // The rewards come out of a box first.
    const auto reveal = Panel_OpenBox::Instance();
    // The box must have played to its end before it is closed, and closing it uncovers the page
    // with the Continue button.
    ASSERT_TRUE(WaitUntil([&] { return reveal->Step() == Panel_OpenBox::OpenStep::end; }, 6));
    Wait(1.6f);
    reveal->Btn_Close();
    Drive("wait 0.3\ntap Show/Btn_Continue\nwait 0.3");
    EXPECT_EQ(Player()->GetCoin(), coins + 500);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tally->IsOpen());

    // Remembers how many requests came before the second entry, so the loop below looks at the new
    // ones alone. Another 01 among them would pay the season twice.
    const size_t settled = peer.Payloads(DBMsgType::WarSituationReq).size();
    Entry()->TryDone({Unowned, [&] { ++done; }});  // The next lobby entry finds nothing to tally.
    Drive("wait 1");
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(tally->IsOpen());
    EXPECT_EQ(Player()->GetCoin(), coins + 500);
    for (size_t i = settled; i < peer.Payloads(DBMsgType::WarSituationReq).size(); ++i) {
        EXPECT_NE(peer.Payloads(DBMsgType::WarSituationReq)[i], Hex("01"));
    }
}

// The backend pays when it settles, so a settlement that answers after the entry has stopped waiting still reaches the
// purse; its page is not shown, as the lobby has gone on.
TEST_F(OnlineSeason, ASettlementThatAnswersAfterTheWaitIsBookedWithoutItsPage) {
    GoOnline();
    peer.When(DBMsgType::BattleRecordReq).Answer(DBMsgType::BattleRecordRes, "");
    peer.When(DBMsgType::BattleGroupSelectedReq).Answer(DBMsgType::BattleGroupSelectedRes, EndedSeason);
    // The settlement is answered by hand, late.
    peer.When(DBMsgType::WarSituationReq).AnswerFrame([](const Bytes& request) {
        // For the settling request the frame type is NoFrame, so nothing goes out and its scores
        // are not used; other requests are answered at once.
        return ScriptedPeer::Frame{
            request == Hex("01") ? ScriptedPeer::NoFrame : static_cast<int32_t>(DBMsgType::WarSituationRes), Scores};
    });
    const int coins = Player()->GetCoin();
    int done = 0;
    Entry()->TryDone({Unowned, [&] { ++done; }});
    // Eleven seconds is past the entry's limit of about ten, so the callback has run while the
    // settlement is still open.
    Drive("wait 11");
    ASSERT_EQ(done, 1) << "the lobby does not wait for ever";
    ASSERT_EQ(peer.Payloads(DBMsgType::WarSituationReq).back(), Hex("01"));
    // The late answer carries the 500 coins. They must be booked although the callback has run,
    // and that callback must not run again.
    peer.Send(DBMsgType::WarSituationRes, Scores + Rewards);
    Drive("wait 1");
    const auto tally = Screens::Find<SeasonTallyupPanel>();
    EXPECT_FALSE(tally && tally->IsOpen());
    EXPECT_EQ(Player()->GetCoin(), coins + 500);
    EXPECT_EQ(done, 1);
}

// A side chosen while the backend is slow, and the season closed before its answer: the answer takes the side but
// asks for no ranked room behind the home screen; the next opening goes on from the side.
TEST_F(OnlineSeason, ASideAnsweredAfterTheSeasonClosedAsksForNoRoomUntilItOpensAgain) {
    GoOnline();
    // The level is loaded before the ranked card is pressed, since the season is refused to a
    // player whose grade is too low.
    peer.When(DBMsgType::GetMyLvReq).Answer(DBMsgType::GetMyLvRes, Hex("05000000 00000000 00000000"));
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({}, true);
    peer.When(DBMsgType::BattleGroupSelectedReq)
        .AnswerWith(DBMsgType::BattleGroupSelectedRes,
                    [](const Bytes& side) {
                        // The answer repeats the byte that was asked as the side, followed by
                        // zeros for division, stars, honour, games and wins, and season 1. Asked
                        // with 01 it therefore says side 1, and asked with 02 it says that no side
                        // is chosen.
                        return (side == Hex("02") ? Hex("02") : side) +
                               Hex("0000 0000 0000 00000000 00000000 01000000");
                    })
        .After(2);
    std::vector<uint8_t> joins;
    // Notes the room class instead of joining, so the test can tell whether a room was asked for,
    // and how often.
    RankedRoom().join = [&](uint8_t roomClass, Callback<std::string>) { joins.push_back(roomClass); };

    Lobby()->UI_PlayerMain()->Btn_PlayGame();
    Drive("wait 0.5");
    Lobby()->PanelGameMode->Btn_VS();
    // Each standing now takes 2 seconds to come, so the panel needs this longer wait before it is
    // open.
    Drive("wait 3");
    const auto season = Screens::Find<Panel_Season>();
    ASSERT_TRUE(season && season->IsOpen());
    // Escape comes 0.2 seconds after the choice is confirmed, well before its answer at 2 seconds,
    // so the season closes with the request still under way.
    Drive("tap Select/Btn_CK\nwait 0.2\ntap Confirm/MainRect/Btn_Yes\nwait 0.2\nkey Escape\nwait 0.5");
    EXPECT_FALSE(season->IsOpen());
    Drive("wait 3");
    EXPECT_EQ(peer.Payloads(DBMsgType::BattleGroupSelectedReq).back(), Hex("01"));
    // By now the answer has arrived, some 3.7 seconds after the choice. It must not open the panel
    // again, leave it busy or ask for a room.
    EXPECT_TRUE(joins.empty());
    EXPECT_FALSE(season->IsOpen());
    EXPECT_FALSE(season->IsBusy());

    Lobby()->UI_PlayerMain()->Btn_PlayGame();
    Drive("wait 0.5");
    Lobby()->PanelGameMode->Btn_VS();
    Drive("wait 3");
    EXPECT_TRUE(season->IsOpen());
    // One entry in all: the second opening finds the side already taken and asks for the room
    // once, with no new choice.
    EXPECT_EQ(joins, std::vector<uint8_t>{RankRoomCK});
    // The recorder holds a reference to the local list, so it must be removed before the test
    // ends.
    RankedRoom() = {};
}

}  // namespace

namespace {

TEST_F(OnlineSeason, TheRecordsListTheCurrentSeasonAndSkipSeasonsTheBookDoesNotKnow) {
    GoOnline();
    // Season 1 is the current one; 0 and 9 are not in the book.
    peer.When(DBMsgType::BattleRecordReq).Answer(DBMsgType::BattleRecordRes, "0,1,7,26,40,22\n9,0,3,10,5,2\n");
    const auto records =
        Instantiate(Prefab{"Prefabs/Season/Records"}, Lobby()->UI_Panel())->Require<SeasonRecordGroup>();
    Drive("wait 0.5");
    records->PresentAllRecord();
    Drive("wait 0.5");
    // Both rows of the answer are dropped, and the one item left is the current season, for which
    // the backend sent no row.
    EXPECT_EQ(records->Count(), 1);
    // The half second before and the call to present the records share a single request.
    EXPECT_EQ(peer.Payloads(DBMsgType::BattleRecordReq).size(), 1u);
    EXPECT_EQ(records->Item(0)->seasonNameText->ShownText(), "Season 1: Harvest Moon");
    EXPECT_TRUE(LayoutIsSound(records->object, "season-records"));
}

}  // namespace

namespace {

TEST_F(OnlineSeason, TheRankedCardOpensTheSeasonWhereTheSideIsChosenThroughTheBackend) {
    GoOnline();
    peer.When(DBMsgType::GetMyLvReq).Answer(DBMsgType::GetMyLvRes, Hex("05000000 00000000 00000000"));
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({}, true);
    // Asked with 2 the backend tells the standing; asked with a side it takes that side.
    peer.When(DBMsgType::BattleGroupSelectedReq).AnswerWith(DBMsgType::BattleGroupSelectedRes, [](const Bytes& side) {
        // The side that was asked for comes back as the side of the standing, at once this time,
        // so the choice and the request for a room follow each other without a break.
        return (side == Hex("02") ? Hex("02") : side) + Hex("0000 0000 0000 00000000 00000000 01000000");
    });
    std::vector<uint8_t> joins;
    RankedRoom().join = [&](uint8_t roomClass, Callback<std::string>) { joins.push_back(roomClass); };

    Lobby()->UI_PlayerMain()->Btn_PlayGame();
    Drive("wait 0.5");
    Lobby()->PanelGameMode->Btn_VS();
    Drive("wait 0.5");
    const auto season = Screens::Find<Panel_Season>();
    // The card has two ways to refuse, no backend and too low a grade. Neither message may appear
    // before the panel is looked at.
    EXPECT_FALSE(SaysAnywhere(Tr(Txt::string_season_needserver)));
    EXPECT_FALSE(SaysAnywhere(TextLocaliza::GetLocalizaText(SeasonError::LowGrade)));
    ASSERT_TRUE(season && season->IsOpen());
    EXPECT_TRUE(Shows("PanelSeason/Show/Select"));
    Drive("tap Select/Btn_CK\nwait 0.2\ntap Confirm/MainRect/Btn_Yes\nwait 0.5");
    EXPECT_EQ(peer.Payloads(DBMsgType::BattleGroupSelectedReq).back(), Hex("01"));
    EXPECT_EQ(season->Record().group, Season::CampCK);
    // Choosing the side goes straight on to one request for that side's room.
    EXPECT_EQ(joins, std::vector<uint8_t>{RankRoomCK});
    RankedRoom() = {};
}

}  // namespace

namespace {

TEST_F(OnlineSeason, WhileRankedPlayIsClosedTheEntryShowsTheHoursAndAClickListsThem) {
    GoOnline();
    peer.When(DBMsgType::GetMyLvReq).Answer(DBMsgType::GetMyLvRes, Hex("05000000 00000000 00000000"));
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({}, true);
    // The clock stands at 12:09, minute 729 of the day, one minute before the first opening.
    Clock::SetDate(DateTime{2026, 6, 10, 12, 9, 0});
    // The times are minutes since midnight, taken in pairs: 730 = 12 * 60 + 10 is 12:10 and 800 is
    // 13:20, then 900 is 15:00 and 960 is 16:00.
    peer.When(DBMsgType::ReadSysConfigReq).Answer(DBMsgType::ReadSysConfigRes, "battletime=730-800-900-960\n");
    PlayerData::Manager::Instance()->System()->Net_GetSystemInfo({});
    Drive("wait 31");  // The next opening check.
    const Ref<SceneObject> entry = Entry()->object;
    ASSERT_TRUE(entry->Child("Hours")->ActiveSelf());
    // The entry has room for the next opening alone; the message after a click lists both.
    EXPECT_EQ(entry->Child<Text>("Hours/Text")->ShownText(), "Opens 12:10-13:20");
    EXPECT_TRUE(LayoutIsSound(entry, "season-entry-closed"));
    Entry()->OnClick();
    Drive("wait 0.2");
    EXPECT_TRUE(SaysAnywhere("Ranked play is closed now. Opening times: 12:10 - 13:20\n15:00 - 16:00"));
    EXPECT_FALSE(Screens::Find<Panel_Season>() && Screens::Find<Panel_Season>()->IsOpen());
}

}  // namespace

namespace {

TEST_F(OnlineSeason, TheSeasonGuidePointsANewcomerWithNoSideAtTheEntryOnce) {
    GoOnline();
    peer.When(DBMsgType::GetMyLvReq).Answer(DBMsgType::GetMyLvRes, Hex("05000000 00000000 00000000"));
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({}, true);
    // The answer reads this variable when it is asked, so the cases below change what the backend
    // says by assigning to it.
    Bytes standing = Hex("02 0000 0000 0000 00000000 00000000 01000000");  // No side chosen yet.
    peer.When(DBMsgType::BattleGroupSelectedReq).AnswerWith(DBMsgType::BattleGroupSelectedRes, [&](const Bytes&) {
        return standing;
    });
    const auto load = [] { PD_UserSeasonData::Instance()->LoadUserData({}, true); };
    load();
    Drive("wait 0.5");
    // The guide is marked as not yet seen, whatever the profile says; with that and no side
    // chosen, it runs.
    GuideHelper::Instance()->SetGuideState(GuideMode::SeasonEntry, false, false);

    int ended = 0;
    Entry()->SeasonGuide({Unowned, [&] { ++ended; }});
    Drive("wait 0.5");
    ASSERT_TRUE(Entry()->GuideRunning());
    // The callback waits for the player: it runs only after the tap on the hole, which also marks
    // the guide as seen and opens the season.
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_guide_season01)));
    Drive("tap GuideItem/Hole\nwait 0.5");
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Entry()->GuideRunning());
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::SeasonEntry));
    const auto season = Screens::Find<Panel_Season>();
    EXPECT_TRUE(season && season->IsOpen());
    // The season opened by the guide is closed again, so that the cases start from the home
    // screen.
    season->PanelOpen(false, true);
    Drive("wait 0.3");

    // Seen once, or a side already chosen: the walk goes on at once.
    const struct {
        const char* what;
        bool complete;
        Bytes standing;
    } cases[] = {
        {"seen", true, Hex("02 0000 0000 0000 00000000 00000000 01000000")},
        {"side chosen", false, Hex("01 0000 0000 0000 00000000 00000000 01000000")},
        {"has stars", false, Hex("02 0100 0300 0000 00000000 00000000 01000000")},
    };
    for (const auto& [what, complete, record] : cases) {
        SCOPED_TRACE(what);
        standing = record;
        // Reset drops the standing of the case before, so that the load asks the backend for the
        // new one.
        PD_UserSeasonData::Instance()->Reset(db);
        load();
        Drive("wait 0.5");
        GuideHelper::Instance()->SetGuideState(GuideMode::SeasonEntry, complete, false);
        ended = 0;
        Entry()->SeasonGuide({Unowned, [&] { ++ended; }});
        Drive("wait 0.2");
        EXPECT_EQ(ended, 1);
        EXPECT_FALSE(Entry()->GuideRunning());
    }
}

}  // namespace

/*
 * Drives the ranked season's lobby screens without a server: the entry, the choice of a side, the
 * room, the settlement after a match, the tally of an ended season and the division badge. Tests
 * put a standing into the shared config, replace the hooks of RankedRoom() or raise the room's
 * events themselves, then press buttons and let time pass. The hooks capture locals of the test by
 * reference, so each test that installs them clears them before it ends.
 */
#include "data/config/InGameConfig.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "support/LayoutCheck.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/home/UIHitFace.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/season/MatchPanel.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/lobby/season/SeasonRecordGroup.h"
#include "ui/lobby/season/SettlePanel.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/rooms/Panel_GameMode.h"

namespace {

using namespace SeasonUI;
using PlayerData::PD_UserSeasonData;

class SeasonScreens : public LobbyTest {
protected:
    // The standing that the offline holder serves: a division and the stars lit in it.
    static void Standing(int group, int division, int starInDiv, int honour) {
        auto& test = InGameConfig::Config().testSeasonInfo;
        test.group = group;
        test.divsionID = division;
        test.starInDiv = starInDiv;
        test.honorPt = honour;
        // The reset comes last, so that the record is taken up again with the four values above
        // and not with those of an earlier standing.
        PD_UserSeasonData::Instance()->Reset(nullptr);
    }

    // Each call makes a new panel under the lobby's panels, so a case starts without steps left
    // over from the one before.
    Ref<SettlePanel> Settle() {
        return Instantiate(Prefab{"Prefabs/Season/Settle"}, Lobby()->UI_Panel())->Require<SettlePanel>();
    }

    static Ref<Panel_Season> Season() { return Screens::Get<Panel_Season>(); }
};

TEST_F(SeasonScreens, OfflineTheEntryStepPassesAtOnceAndRankedPlaySaysItNeedsTheServer) {
    EnterAsRegular();  // Half a second.
    EXPECT_FALSE(UIHitFace::Instance()->IsHitFaceTime()) << "the entry pop-ups are still waiting";
    ASSERT_TRUE(Lobby()->UI_PlayerMain()->GetUISeason());
    EXPECT_TRUE(Shows("ModuleMain/Show/UISeasonEntry"));

    Lobby()->UI_PlayerMain()->Btn_PlayGame();
    Drive("wait 0.5");
    ASSERT_TRUE(Shows("PanelGameMode/Show/Mode/Btn_VS"));
    Lobby()->PanelGameMode->Btn_VS();
    Drive("wait 0.3");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_season_needserver)));
    // A season screen that was never made and one that is closed both count as not opened; the
    // null check comes first because Find may have nothing to return.
    EXPECT_FALSE(Screens::Find<Panel_Season>() && Screens::Find<Panel_Season>()->IsOpen());
}

TEST_F(SeasonScreens, ANewPlayerSeesTheEntryLockedFromTheStartEvenUnderTheNamingQuestion) {
    Player()->UpdateTutorialProgress(3);
    Enter();  // No name yet: the naming question holds the entry pop-ups up.
    ASSERT_TRUE(Lobby()->PanelPlayerName()->IsOpen());
    const Ref<SceneObject> entry = Lobby()->UI_PlayerMain()->GetUISeason()->object;
    EXPECT_TRUE(entry->Child("Lock")->ActiveSelf()) << "a level-1 player saw the season open";
    // Long enough to take in the first opening check, which must leave the lock as it was and not
    // open the entry for a moment.
    Drive("wait 3");
    EXPECT_TRUE(entry->Child("Lock")->ActiveSelf());
}

TEST_F(SeasonScreens, APromotionAndADemotionAcrossADivisionBoundaryAreToldStepByStep) {
    EnterAsRegular();
    // The promotion starts at star 12: a win shows star 13, the empty row of division 4, then star
    // 14 with one star lit. The demotion starts at star 13: a loss leads to star 12, the full row
    // of division 3, so it needs no star step of its own. Both rows are three stars long.
    const struct {
        const char* what;
        int division, starInDiv;
        bool isWin;
        std::vector<AnimEvent> kinds;
        int litAtEnd, rowAtEnd;
    } cases[] = {
        // Division 3 holds stars 9 to 12, division 4 stars 13 to 16.
        {"promotion", 3, 3, true, {AnimEvent::showPt, AnimEvent::divisionUp, AnimEvent::starUp}, 1, 3},
        {"demotion", 4, 0, false, {AnimEvent::showPt, AnimEvent::divisionDown}, 3, 3},
    };
    for (const auto& [what, division, starInDiv, isWin, kinds, litAtEnd, rowAtEnd] : cases) {
        SCOPED_TRACE(what);
        Standing(Season::CampZarn, division, starInDiv, 0);
        const auto settle = Settle();
        int completed = 0;
        settle->BeginPresent({.isWin = isWin, .hangUpPt = 10, .winnerPt = isWin ? 20 : 0, .mvpPt = 5},
                             {Unowned, [&] { ++completed; }});
        Drive("wait 0.05");
        // The kinds are copied while the queue is still whole; 0.15 seconds later the first step
        // has already been taken off it.
        std::vector<AnimEvent> queued;
        for (const SettleStep& step : settle->Queue()) queued.push_back(step.kind);
        EXPECT_EQ(queued, kinds);
        EXPECT_EQ(settle->Before().divisionID, division);

        // The steps run one by one, each after the pause of the one before.
        Drive("wait 0.15");
        EXPECT_EQ(settle->Queue().size(), kinds.size() - 1) << "the points come first";
        Drive("wait 3");
        EXPECT_TRUE(settle->Queue().empty());
        EXPECT_EQ(settle->After().divisionID, isWin ? division + 1 : division - 1);
        EXPECT_EQ(settle->Stars()->Lit(), litAtEnd);
        EXPECT_EQ(settle->Stars()->RowLength(), rowAtEnd);
        EXPECT_TRUE(LayoutIsSound(settle->object, std::string{"season-settle-"} + what));
        // Completing twice must report once, or whoever waits for the settlement would go on
        // twice.
        settle->OnComplete();
        settle->OnComplete();
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(SeasonScreens, TheTallyOfAnEndedSeasonPaysItsRewardsOnce) {
    EnterAsRegular();
    const auto tally = Screens::Get<SeasonTallyupPanel>();
    const int coins = Player()->GetCoin();
    int done = 0;
    // The first two groups are the ended season's record and the new season's, the third the
    // rewards. Only the first reward is coins, so the purse has to grow by 500 and not by 600.
    tally->SetContent({{1, Season::CampCK, 7, 26, 0, 40, 22}, {2, Season::CampCK, 4, 15}, {{0, 0, 500}, {0, 1, 100}}},
                      {Unowned, [&] { ++done; }});
    tally->BeginPresent();
    Drive("wait 0.5");
    EXPECT_TRUE(tally->OnFirstPage());
    EXPECT_TRUE(LayoutIsSound(tally->object, "season-tally-last"));
    tally->Btn_OnLastSeasonBtn();
    // The rewards fly out of a box; the new season's page comes once it is closed.
    const auto reveal = Panel_OpenBox::Instance();
    ASSERT_TRUE(WaitUntil([&] { return reveal->Step() == Panel_OpenBox::OpenStep::end; }, 6));
    // While the box is open the tally waits behind it on its first page; only closing the box
    // turns the page.
    EXPECT_TRUE(tally->OnFirstPage());
    Wait(1.6f);  // The goods stay in view a while.
    reveal->Btn_Close();
    Drive("wait 0.3");
    EXPECT_FALSE(reveal->IsOpen());
    EXPECT_TRUE(tally->IsOpen());
    EXPECT_FALSE(tally->OnFirstPage());
    EXPECT_TRUE(LayoutIsSound(tally->object, "season-tally-new"));
    tally->Btn_OnLastSeasonBtn();  // A second press of the first page's button pays nothing more.
    EXPECT_EQ(Player()->GetCoin(), coins + 500);
    // The second page's button and OnComplete follow each other directly, and the callback may
    // still run only once.
    tally->Btn_OnCurrentSeasonBtn();
    tally->OnComplete();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tally->IsOpen());
}

TEST_F(SeasonScreens, ATallyWithGoodsTheGameDoesNotKnowShowsAndBooksTheRestWithoutAnError) {
    EnterAsRegular();
    const auto tally = Screens::Get<SeasonTallyupPanel>();
    // The coins stand last in the list, after both unknown goods, so a loop that stopped at the
    // first unknown entry would lose the 500.
    const int coins = Player()->GetCoin();
    // A skin and a character that these tables do not have yet: a warning each, and no error.
    tally->SetContent(
        {{1, Season::CampCK, 7, 26, 0, 40, 22}, {2, Season::CampCK, 4, 15}, {{2, 0, 999}, {1, 99, 1}, {0, 0, 500}}},
        {});
    tally->BeginPresent();
    Drive("wait 0.5");
    // The page turns and the coins are booked within this call: nothing waits for a box here,
    // unlike after the button of the first page.
    tally->Control_ExitShow();  // The back key books them without the reveal.
    EXPECT_FALSE(tally->OnFirstPage());
    EXPECT_EQ(Player()->GetCoin(), coins + 500);
}

TEST_F(SeasonScreens, TheSideIsChosenAndEachSilentJoinTimesOutOnItsOwnUntilTheRoomIsThere) {
    EnterAsRegular();
    int asked = 0;
    // The hook counts the requests and answers from the second one on. The first callback is
    // dropped without a call, so only the time-out can bring the second request.
    RankedRoom().join = [&](uint8_t roomClass, Callback<std::string> done) {
        EXPECT_EQ(roomClass, RankRoomCK);
        if (++asked >= 2) done("ok");  // The first request meets silence.
    };
    // A record without a side opens on the choice between the two; with a side the screen asks for
    // a room at once.
    Season()->OpenWith({1, Season::NoCamp});
    Drive("wait 0.5");
    EXPECT_TRUE(Shows("PanelSeason/Show/Select"));
    EXPECT_TRUE(LayoutIsSound(Season()->object, "season-select"));
    Season()->Btn_ToChicken();
    Drive("wait 0.2");
    EXPECT_TRUE(Shows("PanelSeason/Show/Select/Confirm"));
    EXPECT_TRUE(LayoutIsSound(Season()->object, "season-confirm"));
    Drive("key Escape\nwait 0.4");  // Back only takes the question down.
    EXPECT_TRUE(Season()->IsOpen());
    EXPECT_FALSE(Shows("PanelSeason/Show/Select/Confirm"));
    // The side has to be pressed again, because the back key took the question down without
    // choosing one.
    Season()->Btn_ToChicken();
    Season()->Btn_SubmitYes();
    Drive("wait 1");
    // The record takes the chosen side while the room has not answered yet.
    EXPECT_EQ(Season()->Record().group, Season::CampCK);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Panel_Delay::Instance()->IsOpen());
    EXPECT_TRUE(Season()->IsBusy());
    // One second has already passed, so this ends one second before the time-out and the next wait
    // ends one second after it. The second request must fall between the two.
    Drive(Format("wait {0}", Panel_Season::JoinSeconds - 2));
    EXPECT_EQ(asked, 1) << "the join gave up early";
    Drive("wait 2");
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Season()->IsBusy());
    EXPECT_EQ(Season()->ChildPanelState(), Panel_Season::roomPage);
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());

    // An answer of "ok" only settles the request. The room page appears with the event that the
    // room exists, which the test raises itself.
    Season()->CustomRoom_onCreatRankRoomEvent(RankRoomCK, 1);
    Drive("wait 0.5");
    EXPECT_TRUE(Shows("PanelSeason/Show/Room"));
    EXPECT_TRUE(LayoutIsSound(Season()->object, "season-room"));

    // The ranked rules and the rank protection open over the room, and the back key returns to it, still joined.
    for (const auto& [button, heading] :
         {std::pair{"Btn_Rules", Txt::help_252}, std::pair{"Btn_Protect", Txt::help_254}}) {
        SCOPED_TRACE(button);
        Drive(Format("tap PanelSeason/Show/Room/{0}\nwait 0.5", button));
        EXPECT_TRUE(Screens::Get<Panel_Help>()->IsOpen());
        EXPECT_TRUE(SaysAnywhere(Tr(heading)));
        EXPECT_TRUE(Season()->IsOpen());
        Drive("key Escape\nwait 0.5");
        EXPECT_FALSE(Screens::Get<Panel_Help>()->IsOpen());
        EXPECT_TRUE(Shows("PanelSeason/Show/Room"));
    }
    // Opening help over the room and coming back must not run the join again, so the count stays
    // at the two requests from above.
    EXPECT_EQ(asked, 2) << "the room was not asked for again";
    RankedRoom() = {};
}

TEST_F(SeasonScreens, ClosingGivesUpTheJoinAndFourFailuresAskToGoBack) {
    EnterAsRegular();
    int asked = 0;
    // This hook never answers, which leaves the request open when the screen is closed.
    RankedRoom().join = [&](uint8_t, Callback<std::string>) { ++asked; };
    Season()->OpenWith({1, Season::CampZarn});
    Drive("wait 2");
    Season()->Btn_CloseInSelect();
    // Twice the time-out leaves room for a request that was wrongly kept alive to be sent again.
    Drive(Format("wait {0}", 2 * Panel_Season::JoinSeconds));
    EXPECT_EQ(asked, 1) << "a closed screen asked again";
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());

    // Every request is refused at once, so all retries fit into the half second below and no
    // time-out takes part.
    RankedRoom().join = [&](uint8_t, Callback<std::string> done) {
        ++asked;
        done("full");
    };
    asked = 0;
    Season()->OpenWith({1, Season::CampZarn});
    Drive("wait 0.5");
    // The first request is not a retry, hence the one on top. After the last refusal the screen
    // stops asking and puts up the question.
    EXPECT_EQ(asked, 1 + Panel_Season::MostRetries);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_server_disconect)));
    EXPECT_TRUE(Shows("PopWindow_Comfire"));
    // The hooks go before the lobby starts afresh, so that nothing can reach the local counter
    // once the test has returned.
    RankedRoom() = {};
    // Its one answer starts the lobby afresh, so nothing of the room connection lives on.
    WriteAsset("Scenes/loadingSelection.xml", "<Scene/>");
    PopWindow_Comfire::GetWindow()->Btn_Comfire(true);
    Drive("wait-scene loadingSelection 1");
}

TEST_F(SeasonScreens, TheRoomPageSearchesAndItsBackKeyWorksAgainOnceTheSearchIsOver) {
    EnterAsRegular();
    Standing(Season::CampZarn, 2, 1, 30);
    // With this flag a low standing gets the pretended search, and the real search hook has to
    // stay untouched. Division 2 with one lit star is low enough.
    InGameConfig::Config().localRankGame = true;
    int searches = 0;
    RankedRoom().searchMatch = [&] { ++searches; };
    Season()->CustomRoom_onCreatRankRoomEvent(RankRoomZarn, 1);
    Drive("wait 0.5");
    const Ref<MatchPanel> room = Season()->RoomPage();
    ASSERT_TRUE(room->object->ActiveInHierarchy());

    // A beginner alone plays bots after a pretended search, which the stop button takes down.
    room->Btn_BeginGame();
    EXPECT_EQ(searches, 0);
    EXPECT_TRUE(room->IsLocalGame());
    EXPECT_TRUE(room->matchWindow->ActiveSelf());
    EXPECT_TRUE(LayoutIsSound(Season()->object, "season-room-search"));
    room->Btn_InterruptMatch();
    EXPECT_FALSE(room->IsLocalGame());
    EXPECT_FALSE(room->matchWindow->ActiveSelf());

    // The same button with the same standing now goes to the search hook; only the flag has
    // changed.
    InGameConfig::Config().localRankGame = false;
    room->Btn_BeginGame();
    EXPECT_EQ(searches, 1);
    // The hook merely counts, so the test raises the events itself that begin and end the search.
    // Between the two the back key must do nothing.
    room->Room_onBeginMatchEvent();
    Drive("key Escape\nwait 0.4");
    EXPECT_TRUE(Season()->IsOpen()) << "left during the search";
    // The end of the search returns the page to idle, and only then does the back key ask its
    // question again.
    room->Room_onEndMatchEvent("ok");
    EXPECT_EQ(room->GetState(), MatchPanel::idle);
    Drive("key Escape\nwait 0.4");
    EXPECT_TRUE(Shows("PopWindow_Comfire")) << "the back key asks to leave the room again";
    RankedRoom() = {};
}

TEST_F(SeasonScreens, LeavingTheRoomWaitsWithItsButtonDisabledUntilTheAnswerOrTheTimeOut) {
    EnterAsRegular();
    Standing(Season::CampZarn, 2, 1, 30);
    // The answers are kept and not given, so that the test can pick the moment, the order and the
    // outcome of each one.
    std::vector<Callback<std::string>> exits;
    RankedRoom().exitRoom = [&](Callback<std::string> done) { exits.push_back(std::move(done)); };
    Season()->CustomRoom_onCreatRankRoomEvent(RankRoomZarn, 1);
    Drive("wait 0.5");
    // Leaving takes two steps, the button in the room and the yes in the question. The request
    // goes out only after the yes.
    const auto leave = [&] {
        Drive("tap PanelSeason/Show/Room/Btn_Close\nwait 0.3");
        PopWindow_Comfire::GetWindow()->Btn_Comfire(true);
        Drive("wait 0.2");
    };
    // Both signs have to hold together: the delay panel is up and the close button takes no second
    // press.
    const auto waiting = [&] { return Panel_Delay::Instance()->IsOpen() && !Season()->btn_closeInRoom->interactable; };

    // Silence ends the wait alone: the player is still in the room and may try again.
    leave();
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_TRUE(waiting());
    // The 0.2 seconds at the end of leave() count too: this check comes 0.8 seconds before the
    // delay runs out, and the one after the next wait 0.4 seconds past it.
    Drive(Format("wait {0}", Panel_Delay::DefaultDelay - 1));
    EXPECT_TRUE(waiting());
    Drive("wait 1.2");
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_TRUE(Season()->btn_closeInRoom->interactable);
    EXPECT_TRUE(Shows("PanelSeason/Show/Room"));

    // A refusal ends it too; the answer "ok" leaves for the home page.
    leave();
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_TRUE(waiting());
    // The last callback belongs to the second request. Its refusal ends the wait at once, before
    // the delay has run out, and keeps the player in the room.
    exits.back()("full");
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_TRUE(Season()->IsOpen());
    exits.front()("ok");  // Late: the wait it belonged to is over, but the answer still counts.
    Drive("wait 0.3");
    EXPECT_FALSE(Season()->IsOpen());
    // The button must be usable again when the screen closes, or the next room would open with a
    // dead one.
    EXPECT_TRUE(Season()->btn_closeInRoom->interactable);
    EXPECT_TRUE(Lobby()->UI_PlayerMain()->IsOpen());
    RankedRoom() = {};
}

// The number stands above the icon up to division 19, division 0 included, below it from 20 to 24, and not at all
// for the top division or a badge without a side. A badge reused after the top division shows its number again.
TEST_F(SeasonScreens, ABadgeShowsItsDivisionNumberAboveBelowOrNotAtAll) {
    EnterAsRegular();
    const auto badge = Instantiate(Prefab{"Prefabs/Season/Division"}, Lobby()->UI_Panel())->Require<DivisionUI>();
    enum Place { top, bottom, none };
    // One badge goes through all rows, so each also checks what the row before left behind.
    // Division 0 without a side, for example, follows division 22 and must take its lower number
    // away again.
    const struct {
        int division, group;
        Place place;
        const char* digit;  // The number's picture.
    } cases[] = {
        {0, Season::CampZarn, top, "Icons/Digits/3"},
        {0, Season::CampCK, top, "Icons/Digits/3"},
        {1, Season::CampZarn, top, "Icons/Digits/3"},
        {19, Season::CampCK, top, "Icons/Digits/1"},
        {25, Season::CampZarn, none, ""},
        {22, Season::CampZarn, bottom, "Icons/Digits/3"},
        {0, Season::NoCamp, none, ""},
        {22, Season::NoCamp, none, ""},
    };
    for (const auto& [division, group, place, digit] : cases) {
        SCOPED_TRACE(Format("division {0} side {1}", division, group));
        badge->Refresh(division, group);
        EXPECT_EQ(badge->numTopImg->object->ActiveSelf(), place == top);
        // The lower number can be hidden in two ways, by its object or by its image, so it counts
        // as shown only when both are on.
        EXPECT_EQ(badge->numBotImg->object->ActiveSelf() && badge->numBotImg->Enabled(), place == bottom);
        if (place != none) {
            EXPECT_EQ((place == top ? badge->numTopImg : badge->numBotImg)->sprite.Source(), digit);
        }
        EXPECT_EQ(badge->nameText->GetText().empty(), group == Season::NoCamp);
        // Division 0 has a side and a name but no lights behind the badge.
        EXPECT_EQ(badge->backLights->ActiveSelf(), group != Season::NoCamp && division != 0);
    }
}

// A player who has not won a star yet this season: the egg, the lowest division's name and its number.
TEST_F(SeasonScreens, ADivisionZeroBadgeLaysOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The language is set before the lobby is entered, so that the screens are built with its
        // texts.
        DataLang::SetLanguage(language);
        EnterAsRegular();
        const auto badge = Instantiate(Prefab{"Prefabs/Season/Division"}, Lobby()->UI_Panel())->Require<DivisionUI>();
        badge->Refresh(0, Season::CampCK);
        EXPECT_EQ(badge->nameText->GetText(), Localised("divisionname_ck01"));
        EXPECT_TRUE(LayoutIsSound(badge->object, Format("season-division0-{0}", static_cast<int>(language))));
    }
}

TEST_F(SeasonScreens, EverySeasonStateLaysOutInEachLanguage) {
    using Language = DataLang::LangType;
    // English has to come first. Only its pass sees the lock and books the experience that opens
    // the entry, and the later passes expect to find it open.
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        // Only the English pass hands over a name; the other languages run the same layout check
        // with an empty one.
        const auto shot = [&](std::string_view name) {
            return language == Language::english ? std::string{"season-all-"} + std::string{name} : std::string{};
        };
        DataLang::SetLanguage(language);
        EnterAsRegular();
        const Ref<SceneObject> entry = Lobby()->UI_PlayerMain()->GetUISeason()->object;
        Drive("wait 2.5");  // The first opening check.
        if (language == Language::english) {
            EXPECT_TRUE(entry->Child("Lock")->ActiveSelf());
            EXPECT_TRUE(LayoutIsSound(entry, shot("entry-locked")));
            // The lock names the level that opens it as the home screen shows levels, from 1: the record's 4.
            EXPECT_EQ(entry->Child("Lock")->Child("Text")->Get<Text>()->GetText(), "Level 5");
            // Four level steps added up, 345 in all, take the record from level 0 to 4, which the
            // home screen shows as 5.
            PlayerData::PD_UserSumLevel::Instance()->AddExp(40 + 70 + 100 + 135, {});
            Drive("wait 30");  // The lock follows at the next check.
        }
        EXPECT_FALSE(entry->Child("Lock")->ActiveSelf()) << "the record's level 4, shown as 5, is open";
        EXPECT_TRUE(LayoutIsSound(entry, shot("entry-open")));

        Season()->OpenWith({1, Season::NoCamp});
        Season()->Btn_ToHunter();
        Drive("wait 0.5");
        EXPECT_TRUE(LayoutIsSound(Season()->object, shot("confirm")));
        // The screen is closed again, because the rooms below start from their own standing and
        // not from this open question.
        Season()->PanelOpen(false, true);

        // An ordinary division with a row of stars and the top one, which shows a count instead,
        // 130 here.
        for (const auto& [group, division, stars] : {std::tuple{Season::CampZarn, 4, 2}, {Season::CampCK, 25, 130}}) {
            Standing(group, division, stars, 120);
            // The class of the room has to match the side of the standing that was just set.
            Season()->CustomRoom_onCreatRankRoomEvent(group == Season::CampCK ? RankRoomCK : RankRoomZarn, 1);
            Drive("wait 0.5");
            EXPECT_TRUE(LayoutIsSound(Season()->object, shot(Format("room-{0}", division))));
            Season()->PanelOpen(false, true);

            const auto settle = Settle();
            // Every bonus is given, so the panel has its fullest content to lay out. The second
            // presentation reuses the same panel with everything but the result left at zero.
            settle->BeginPresent({.isWin = true, .hangUpPt = 10, .winnerPt = 20, .mvpPt = 9, .mulitCkRankCnt = 5}, {});
            Drive("wait 4");
            EXPECT_TRUE(LayoutIsSound(settle->object, shot(Format("settle-{0}", division))));
            settle->BeginPresent({.isWin = false}, {});  // An idle player.
            Drive("wait 4");
            EXPECT_TRUE(LayoutIsSound(settle->object, shot(Format("settle-idle-{0}", division))));
            // The next pass makes another panel, and this one would stay in view along with it.
            settle->object->SetActive(false);
        }
    }
}

}  // namespace

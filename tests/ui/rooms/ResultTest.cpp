/*
 * Checks what the end of a match writes into the player's data and what the result screen shows
 * for it. The booking tests call MatchResult::Book directly and read back the reward and the star
 * level, while the screen tests start a match, hand an ending to Panel_End and drive its rows and
 * buttons. Both take their endings from one helper with fixed amounts, so the expected totals can
 * be added up by hand. Last(), System() and GManager reach shared state, so what one booking
 * leaves behind is still there for the next.
 */
#include "data/text/DataLang.h"
#include "engine/widgets/Controls.h"
#include "match/world/driver/G_LevelControl.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_System.h"
#include "support/LayoutCheck.h"
#include "support/MatchTest.h"
#include "ui/rooms/MatchResult.h"
#include "ui/rooms/Panel_End.h"
#include "ui/rooms/RoomsTest.h"

namespace {

using GameData::GManager;
using MatchResult::EndInfo;
using PlayerData::GameBoxType;

// Enough experience to keep the starter bonus and starter limit rows out of the result, so the
// coins shown are the plain sum.
constexpr int PastBeginnerExp = 1000;

PlayerData::LastData& Last() {
    return *PlayerData::LastData::Instance();
}

Ref<PlayerData::PD_System> System() {
    return PlayerData::Manager::Instance()->System();
}

// The score parts add up to 35. The coin parts add up to 40 + 30 = 70, or to 85 when meIsOut adds
// its 15. Changing these numbers changes the totals expected by the tests below.
EndInfo Ending(int group, bool isWin, int caught, bool meIsOut = false) {
    return {group, isWin, caught, meIsOut, {10, 20, 5}, {40, 30, meIsOut ? 15 : 0}, 0};
}

using BookingTest = AppTest;

// For group 0 a win with 4 caught gives code 1 and with 3 caught code 2. For group 1 a lost match
// still gives code 2 and the win box when meIsOut is set, but only the one star of a loss.
TEST_F(BookingTest, AnOfflineEndGivesItsCodeBoxAndStars) {
    const struct {
        EndInfo end;
        int code;
        GameBoxType box;
        int stars;
    } cases[] = {
        {Ending(0, true, 4), 1, GameBoxType::win, 2},   {Ending(0, true, 3), 2, GameBoxType::win, 2},
        {Ending(0, false, 1), 0, GameBoxType::lose, 1}, {Ending(1, true, 1), 1, GameBoxType::win, 2},
        {Ending(1, false, 4), 0, GameBoxType::lose, 1}, {Ending(1, false, 3, true), 2, GameBoxType::win, 1},
    };
    for (const auto& [end, code, box, stars] : cases) {
        // Stars carry over from one booking to the next, so without this reset the expected
        // numbers would depend on the order of the cases.
        System()->SetStarLevelToNum(0);
        // Outside a ranked room there are no points to return, so the result is empty.
        EXPECT_FALSE(MatchResult::Book(MatchOverType::local, end, 50));
        EXPECT_EQ(Last().gameReward.isWin, code);
        EXPECT_EQ(Last().gameReward.coin, end.meIsOut ? 85 : 70);
        EXPECT_THAT(Last().gameScore, testing::ElementsAre(end.group, 35));
        EXPECT_EQ(Last().gameRewardBox, box);
        EXPECT_EQ(System()->GetStarLevel(), stars);
    }

    // The last case left one star. With this flag set, even a win ends at zero stars, and the
    // booking clears the flag so that it counts once.
    System()->levelIsUnlink = true;
    MatchResult::Book(MatchOverType::local, Ending(0, true, 4), 0);
    EXPECT_EQ(System()->GetStarLevel(), 0);
    EXPECT_FALSE(System()->levelIsUnlink);
}

TEST_F(BookingTest, ARankedMatchEarnsHonourUnlessThePlayerIdled) {
    // The room type is what makes Book return ranked points, so it must be set first.
    GManager::Instance().roomType = GameRoomType::vs;
    const MatchRsltInfo points = MatchResult::Book(MatchOverType::local, Ending(1, true, 1), 500).value();
    EXPECT_EQ(points.mvpPt, 100);
    EXPECT_EQ(points.outrunCK, 3);
    EXPECT_EQ(Last().gameReward.mvpPoint, 125 + points.mulitCkRankCnt);

    // The same ending as above now earns no honour, which shows that the flag alone takes it away.
    Last().levelIsHong = true;
    MatchResult::Book(MatchOverType::local, Ending(1, true, 1), 500);
    EXPECT_EQ(Last().gameReward.mvpPoint, 0);
}

// Only a net ending with a real room number leaves the room noted for settling; room -1 and an
// early end do not.
TEST_F(BookingTest, AnOnlineEndOnlyNotesTheRoom) {
    const struct {
        MatchOverType type;
        int room;
        bool settles;
    } cases[] = {{MatchOverType::net, 9, true}, {MatchOverType::net, -1, false}, {MatchOverType::ckEarly, 9, false}};
    for (const auto& [type, room, settles] : cases) {
        // The flag starts as the opposite of the expected value, and the coins start at 5, so the
        // checks pass only if Book really writes both.
        Last().net_grInfo = {!settles, "127.0.0.1", room, 1};
        Last().gameReward.coin = 5;
        MatchResult::Book(type, Ending(1, true, 0), 0);
        EXPECT_EQ(Last().gameReward.coin, 0);
        EXPECT_EQ(Last().net_grInfo.have, settles);
        EXPECT_EQ(Last().gameRewardBox, settles ? GameBoxType::win : GameBoxType::no);
    }
}

class ResultTest : public MatchTest {
protected:
    // Leaving the result screen loads one of these two scenes, so empty ones must exist for the
    // scene changes to succeed.
    ResultTest() {
        WriteAsset("Scenes/loadingSelection.xml", "<Scene/>");
        WriteAsset("Scenes/frist.xml", "<Scene/>");
    }

    // The language is set before the match starts, and the panel is looked up again each time
    // because every call starts a new match.
    void Play(CharType type, DataLang::LangType language = DataLang::LangType::english) {
        DataLang::SetLanguage(language);
        StartMatch({{type}, {CharType::scout}, {CharType::cure}});
        panel = Scene::Find<Panel_End>();
    }

    void ShowEnd(MatchOverType type, EndInfo end) {
        panel->ShowEnd(type, end, G_LevelControl::Instance()->TakeResultBoard());
    }

    Ref<Panel_End> panel;
};

TEST_F(ResultTest, ItBooksOnceShowsTheCoinsAndLeadsToTheLobby) {
    Play(CharType::person);
    PlayerData::Manager::Instance()->Net_AddPlayerExp(PastBeginnerExp, {});
    GManager::Instance().testCharType = TestCharType::video;
    ShowEnd(MatchOverType::local, Ending(0, true, 4));
    // A second ending for the same panel must change nothing: the stars stay at the 2 of the win
    // and the title stays Victory.
    ShowEnd(MatchOverType::local, Ending(0, false, 0));
    EXPECT_EQ(System()->GetStarLevel(), 2);
    // Two coin parts fill Row1 and Row2, and 40 + 30 gives the 70. The third part is 0 and gets no
    // row, which is why Row3 must be missing from the list.
    Drive(R"(wait 1
             expect-text PanelEnd/Show/Title/Text Victory!
             key Escape
             wait-for Part1/Btn_Back 2
             wait 0.3
             expect-text Data/Coin 70
             expect-text ListScore/Row2/Name Chickens caught)");
    // Offline nobody could receive a friend request.
    EXPECT_FALSE(Scene::Find("ListScore/Row3") || Scene::Find("Row1/Btn_Add") || Scene::Find("Row3/Btn_Add"));
    EXPECT_EQ(GManager::Instance().testCharType, TestCharType::no);

    // Sending a report disables the button of that player's row only; the others can still be
    // reported.
    Drive("tap Row4/Btn_Report\nwait 0.3\ntap Report1\ntap Btn_Send");
    EXPECT_FALSE(Scene::Find("Row4/Btn_Report")->Require<Button>()->interactable);
    EXPECT_TRUE(Scene::Find("Row3/Btn_Report")->Require<Button>()->interactable);

    // Exactly 15 still leads back to the lobby; the ranked test below uses 15.1 to cross the
    // limit.
    level->gamePassTime = 15;
    Drive("tap Part1/Btn_Back\nwait-scene loadingSelection 1");
    EXPECT_EQ(GManager::Instance().lastScene, SceneType::levelEnd);
}

TEST_F(ResultTest, OnlineTheOtherPlayersCanBeAskedForFriendship) {
    Play(CharType::hen);
    // The friend buttons appear only in a net run, so this has to be set before the end is shown.
    GManager::Instance().runType = GameRunType::net;
    ShowEnd(MatchOverType::net, Ending(1, true, 0));
    Drive("wait 3\ntap Row3/Btn_Add");
    EXPECT_FALSE(Scene::Find("Row3/Btn_Add")->Require<Button>()->interactable);
    EXPECT_TRUE(Scene::Find("Row2/Btn_Add")->Require<Button>()->interactable);
}

// The starter row follows the coin rows, so it is Row3 after two parts and Row4 after three. The
// totals are 70 + 10 = 80 and 85 - 5 = 80.
TEST_F(ResultTest, ABeginnerIsShownTheCoinsThatAreBooked) {
    const std::pair<EndInfo, const char*> cases[] = {
        {Ending(1, false, 4), "expect-text ListScore/Row3/Name Starter bonus\nexpect-text ListScore/Row3/Coin 10"},
        {Ending(1, true, 0, true), "expect-text ListScore/Row4/Name Starter limit\nexpect-text ListScore/Row4/Coin -5"},
    };
    for (const auto& [end, lastLine] : cases) {
        Play(CharType::hen);
        // The balance is read anew for each case, so coins from the previous one do not count in
        // the difference.
        const int before = PlayerData::Manager::Instance()->GetCoin();
        ShowEnd(MatchOverType::local, end);
        Wait(3);
        Drive(lastLine);
        // The reward reaches the balance only through this call; the coins on the screen must then
        // equal what was added.
        Last().Net_UpGameReward({});
        Wait(0.5f);
        Drive(Format("expect-text Data/Coin {0}", PlayerData::Manager::Instance()->GetCoin() - before));
    }
}

TEST_F(ResultTest, ARankedResultIsPresentedFirstAndALongPauseRestartsTheGame) {
    Play(CharType::hen);
    GManager::Instance().roomType = GameRoomType::vs;
    Callback<> seen;
    // The handler keeps the done callback instead of calling it, which holds the panel in place
    // even after the back button is tapped.
    panel->OnRankedResult.Add(Unowned, [&](const MatchRsltInfo& points, Callback<> done) {
        EXPECT_EQ(points.winnerPt, 20);
        seen = std::move(done);
    });
    ShowEnd(MatchOverType::local, Ending(1, true, 1));
    Drive("wait 3\ntap Part1/Btn_Back\nwait 1");
    ASSERT_TRUE(panel && seen);
    // Set while the ranked result is still being presented, so the pause is judged when done is
    // called, not at the tap. Being over 15, it leads to frist instead of the lobby.
    level->gamePassTime = 15.1f;
    seen();
    Drive("wait-scene frist 1");
}

TEST_F(ResultTest, EveryEndingIsSoundInEveryLanguage) {
    const struct {
        const char* name;
        MatchOverType type;
        EndInfo end;
    } endings[] = {{"result-escaped", MatchOverType::local, Ending(1, true, 1, true)},
                   {"result-lost", MatchOverType::local, Ending(1, false, 4)},
                   {"result-early", MatchOverType::ckEarly, Ending(1, false, 1)}};
    for (const DataLang::LangType language : AllLanguages) {
        for (const auto& [name, type, end] : endings) {
            // A panel accepts only one ending, so each combination of language and ending needs a
            // match of its own.
            Play(CharType::hen, language);
            ShowEnd(type, end);
            Wait(6);
            // The ending's name is passed to the layout check for the first language only, but a
            // failure prints it for every language.
            EXPECT_TRUE(LayoutIsSound(panel->object, language == AllLanguages[0] ? name : "")) << name;
        }
    }
}

}  // namespace

/*
 * Follows a search from the mode chooser through the found match and the character pick to the
 * loading scene, along with the ways in which it can break off. Some tests let the local bots
 * answer the search, others play the match client by calling the Net_ methods of UIMatch
 * themselves. What a match leaves behind is read from GManager and the player's system record.
 * GManager is reached through a single instance that a new lobby does not replace, so tests that
 * go round several times set or clear its fields first.
 */
#include <set>

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/system/PD_System.h"
#include "support/LayoutCheck.h"
#include "ui/rooms/Panel_GameMode.h"
#include "ui/rooms/RoomsTest.h"
#include "ui/rooms/local/BotNames.h"
#include "ui/rooms/local/LocalMatch.h"
#include "ui/rooms/match/Panel_Match.h"

namespace {

using GameData::GManager;
using testing::ElementsAre;

class SearchTest : public RoomsTest {
protected:
    static Ref<PlayerData::PD_System> System() { return PlayerData::Manager::Instance()->System(); }
    // Listens as a match client would, so that the search is left to the test.
    void ActAsServer() {
        // With this listener the search only counts the calls for bots, and a match appears when
        // the test passes one to Net_MatchIsOK.
        match->Net_RunLocalMatch.Add(Unowned, [this] { ++timesBotsCalled; });
    }

    int timesBotsCalled = 0;
};

TEST_F(SearchTest, WithoutAServerEitherSideReachesTheMap) {
    for (const CharGroupType side : {CharGroupType::lm, CharGroupType::ck}) {
        EnterLobby();
        ReachCharSelect(side);
        EXPECT_FALSE(System()->CheakInRoom());
        // Brackets the start: 3.9 seconds after the player is ready the lobby still stands, and
        // the loading scene has to follow within another 1.3, so at about 5.2 seconds at the
        // latest.
        Drive("tap Btn_Ok\nwait 3.9");
        EXPECT_EQ(Scene::Name(), "BareLobby");
        Drive("wait-scene loadingGame 1.3");

        const GManager& settings = GManager::Instance();
        EXPECT_EQ(settings.runType, GameRunType::local);
        EXPECT_THAT(settings.sceneIndex, testing::AnyOf(0, 1, 2));
        ASSERT_EQ(Count(settings.list_players), 5);
        for (int seat = 0; seat < 5; ++seat) {
            // The player has seat 0 and is the hunter there when on the lm side. On the ck side
            // the hunter is the first bot, in seat 1. Group 0 is the hunter's, 1 the chickens'.
            const bool isHunter = seat == (side == CharGroupType::lm ? 0 : 1);
            EXPECT_EQ(settings.list_players[seat].netId, seat);
            EXPECT_EQ(settings.list_players[seat].group, isHunter ? 0 : 1);
        }
    }
}

TEST_F(SearchTest, NotAcceptingInTimeCostsTheStarsAndLocksRooms) {
    System()->SetStarLevelToNum(5);
    FindMatch(CharGroupType::lm);
    // Escape must not leave a found match: the count goes on and stands at 0 after about 29
    // seconds. The next second runs it out, which opens the home screen, takes all five stars and
    // resets the run type.
    Drive("key Escape\nwait 29");
    EXPECT_EQ(TextAt("TitleBack/Title"), "Match Found! (0)");
    Wait(1);
    EXPECT_EQ(lobby->timesHomeOpened, 1);
    EXPECT_TRUE(SaysAnywhere("You did not accept the match in time."));
    EXPECT_EQ(System()->GetStarLevel(), 0);
    EXPECT_EQ(GManager::Instance().runType, GameRunType::no);

    const auto chooser = Scene::Find<Panel_GameMode>();
    chooser->Btn_Room();
    // The lock lasts about 30 seconds, so after 20.3 of them the whole seconds left are 9, written
    // without a leading zero. Ten more seconds take it past the end, and the panel closes by
    // itself.
    Wait(20.3f);
    EXPECT_EQ(TextAt("PanelRoomLock/Show/Time"), "0:9");
    EXPECT_TRUE(LayoutIsSound({}, "room-lock"));
    Wait(10);
    EXPECT_FALSE(Shows("PanelRoomLock/Show"));
}

TEST_F(SearchTest, LeavingIsFreeAndItsTimeOutCannotHitTheNextSearch) {
    System()->SetStarLevelToNum(5);
    FindMatch(CharGroupType::lm);
    // Leaves with about five of the 30 seconds still on the count, so the stars stay at 5 and
    // rooms stay open.
    Drive("wait 25\ntap Back1/Btn_Back");
    EXPECT_FALSE(Shows("PanelMatch/Show"));
    EXPECT_EQ(System()->GetStarLevel(), 5);
    EXPECT_TRUE(System()->CheakCanRoom());

    FindMatch(CharGroupType::ck);
    // A count left over from the first search would run out during this wait and open the home
    // screen a second time. The one opening that is counted comes from leaving.
    Wait(20);
    EXPECT_EQ(match->matchState, MatchState::matchOk);
    EXPECT_EQ(lobby->timesHomeOpened, 1);
}

TEST_F(SearchTest, TheGuidedMatchIsFoundAtOnceAndPlayedOnTheFirstMap) {
    // Has to be set before the search, which reads it through CheakGuideState to find the match at
    // once. That is why Search is enough here and FindMatch is not needed.
    lobby->isGuiding = true;
    Search(CharGroupType::lm);
    EXPECT_EQ(match->matchState, MatchState::matchOk);
    EXPECT_TRUE(Shows("CK3/OkBack/Ok"));
    // Waits longer than the 30 seconds that end an ordinary offer: a guided player can still
    // accept after them.
    Drive("wait 31\ntap Btn_MatchMyOk\nwait 0.2");
    GManager::Instance().isGuideGame = true;
    Drive("tap Btn_Ok\nwait 2");
    EXPECT_FALSE(Shows("Btn_NotOk"));
    Drive("wait-scene loadingGame 4");
    EXPECT_EQ(GManager::Instance().sceneIndex, 0);
}

TEST_F(SearchTest, AServerIsAskedForBotsOnceAndItsMatchIsShown) {
    ActAsServer();
    Search(CharGroupType::ck);
    Wait(4.5f);
    // The bots are not called in the first 4.8 seconds or so, and by the end of the next wait they
    // have been called exactly once, not again and again while no match arrives.
    EXPECT_EQ(timesBotsCalled, 0);
    Wait(20);
    EXPECT_EQ(timesBotsCalled, 1);
    // The 0.3 seconds at the end of Search, then 4.5 and 20, make 24.8, and the title shows whole
    // seconds.
    EXPECT_EQ(TextAt("TitleBack/Title"), "Finding Players (24)");

    auto players = FivePlayers(2);
    players[0].matchOk = true;
    players[1].group = MatchRoster::ChickenGroup;  // Five chickens.
    players[2].avatar = 9999;                      // No picture: the outfit stands in.
    const int outfit = DataSkin::Instance().GetSkinDefult(CharType::hen)[static_cast<int>(SkinType::body)];
    players[2].skin[static_cast<int>(SkinType::body)] = outfit;
    match->Net_MatchIsOK(players, 4, false);
    std::vector<int> order;
    for (const auto& player : match->list_player) order.push_back(player.netId);
    // The own player, net id 4, moves to the front and the others keep their order. With no hunter
    // the slots follow this list: guest 1, who has accepted, is in CK1 and shows the tick, the own
    // player in CK0 shows none, and guest 3 with the unknown avatar is in CK3.
    EXPECT_THAT(order, ElementsAre(4, 1, 2, 3, 5));
    Wait(0.3f);
    EXPECT_TRUE(Shows("CK1/OkBack/Ok"));
    EXPECT_FALSE(Shows("CK0/OkBack/Ok"));
    EXPECT_FALSE(Shows("Back1/LM"));
    EXPECT_EQ(Scene::Find("CK3/Back/Back1/Icon")->Require<Image>()->sprite,
              DataSkin::Instance().ListOf(SkinType::body)[outfit].icon);
}

// A portrait of the other side's figure, such as the chef that a new record starts with, gives way in a chicken's seat
// to the outfit that the player wears, or else to the seat's own figure; a hen's does the same in the hunter's seat.
TEST_F(SearchTest, EverySeatOfAFoundMatchShowsAFigureOfItsSide) {
    constexpr int Chef = 0, Henrietta = 1, Body = static_cast<int>(SkinType::body);
    const auto& bodies = DataSkin::Instance().ListOf(SkinType::body);
    const auto portraitOf = [](std::string_view slot) {
        return Scene::Find(std::string{slot} + "/Back/Back1/Icon")->Require<Image>()->sprite;
    };
    const auto figureOf = [](std::string_view slot) {
        return Scene::Find(std::string{slot} + "/Side")->Require<Image>()->sprite;
    };
    for (const DataLang::LangType language : {DataLang::LangType::english, DataLang::LangType::chinese}) {
        EnterLobby(language);
        Search(CharGroupType::ck);
        auto players = FivePlayers(2);
        for (UIMatch::PlayerInfo& player : players) {
            // Each side starts with a portrait of the other side, so no seat can pass by simply
            // showing the avatar it was given.
            player.avatar = player.group == MatchRoster::HunterGroup ? Henrietta : Chef;
            // Clears the outfit to 0, which is the chef's body. That suits the hunter but not a
            // chicken, so a chicken without an outfit of its own falls back on the figure of its
            // seat.
            player.skin = {};
        }
        players[0].skin[Body] = Henrietta;  // Worn by guest 1.
        players[2].avatar = Henrietta;      // Guest 3 keeps the portrait of its own side.
        match->Net_MatchIsOK(players, 4, false);
        Wait(0.3f);

        // The hunter wears the chef's outfit; the own player (guest 4) and guest 5 wear none of a chicken's.
        EXPECT_EQ(portraitOf("LM"), bodies[Chef].icon);
        // The hunter, guest 2, sits in LM. The chickens fill the other slots with the own player
        // first: guest 4 in CK0, then 1, 3 and 5 in CK1, CK2 and CK3.
        EXPECT_EQ(portraitOf("CK0"), figureOf("CK0"));
        EXPECT_EQ(portraitOf("CK1"), bodies[Henrietta].icon);
        EXPECT_EQ(portraitOf("CK2"), bodies[Henrietta].icon);
        EXPECT_EQ(portraitOf("CK3"), figureOf("CK3"));
        // Without this the comparison for CK3 would also hold if the seat's own figure were the
        // chef.
        EXPECT_NE(figureOf("CK3"), bodies[Chef].icon);
        // The pictures are taken on request only, and nothing after this line checks anything.
        if (!std::getenv("HENHOUSE_SHOTS")) continue;
        for (const Vec2i& size : {Vec2i{1024, 768}, Vec2i{1920, 1080}}) {
            Screen::SetSize(size);
            Wait(0.2f);
            Shot(Format("found-seats-{0}-{1}", EnumName(language), size.x));
        }
    }
}

// The pick opens on the characters that the bots come with, before any has changed its mind: not all on the side's
// first one.
TEST_F(SearchTest, ThePickOpensWithTheBotsOnCharactersOfTheirOwn) {
    std::set<CharType> opening;
    // The characters vary from run to run, so one run proves little. Six runs with four bots each
    // give 24 openings, of which at least three must differ.
    for (int run = 0; run < 6; ++run) {
        GManager::Instance().list_players.clear();
        EnterLobby();
        ReachCharSelect(CharGroupType::lm);
        for (const UIMatch::PlayerInfo& player : match->list_player) {
            // The player is the hunter here, so every chicken in the list is a bot.
            if (player.Side() == CharGroupType::ck) opening.insert(player.Character());
        }
    }
    EXPECT_GE(opening.size(), 3u);
}

// Once the player is ready the line-up is covered until the start: the bots keep the characters that it showed then.
TEST_F(SearchTest, TheBotsPlayTheCharactersThatThePickShowedWhenThePlayerWasReady) {
    for (const CharGroupType side : {CharGroupType::ck, CharGroupType::lm, CharGroupType::ck, CharGroupType::lm}) {
        // The five players of the round before would otherwise still be in the list, and the count
        // below could be met by them.
        GManager::Instance().list_players.clear();
        EnterLobby();
        ReachCharSelect(side);
        Drive("wait 0.5\ntap Btn_Ok\nwait 0.1");
        std::vector<CharType> shown;
        for (const UIMatch::PlayerInfo& player : match->list_player) shown.push_back(player.Character());
        Drive("wait-scene loadingGame 10");
        const auto& players = GManager::Instance().list_players;
        ASSERT_EQ(Count(players), 5);
        for (int seat = 0; seat < 5; ++seat) {
            // The two lists name a character differently: the match holds a CharType, the settings
            // an index within the side. GetCharType turns the index back, so that they can be
            // compared seat by seat.
            EXPECT_EQ(DataChar::Instance().GetCharType(players[seat].Side(), players[seat].charType), shown.at(seat))
                << "seat " << seat;
        }
    }
}

// A bot that has declared itself ready keeps its pick, also when the player takes his readiness back.
TEST_F(SearchTest, ABotThatIsReadyKeepsItsPickWhenThePlayerIsNoLongerReady) {
    EnterLobby();
    ReachCharSelect(CharGroupType::ck);
    Drive("wait 0.5\ntap Btn_Ok\nwait 0.1");
    std::vector<CharType> shown;
    for (const UIMatch::PlayerInfo& player : match->list_player) shown.push_back(player.Character());
    Drive("wait 1.2");
    // By now, about 1.3 seconds after the press, the state is game. The readiness is to be taken
    // back from there, so the test stops if it was not reached.
    ASSERT_EQ(match->matchState, MatchState::game);
    match->MyAllNotOk();
    // Long enough for a bot that was still choosing to change its character.
    Drive("wait 8");
    ASSERT_EQ(Count(match->list_player), 5);
    // Seat 0 is the player, whose pick is free to change, so the check starts with the first bot.
    for (int seat = 1; seat < 5; ++seat) EXPECT_EQ(match->list_player[seat].Character(), shown.at(seat)) << seat;
}

// The match client found the search's link lost: the search goes on, counting afresh, or ends at home with the reason
// and without the penalty of a player who walked away.
TEST_F(SearchTest, ASearchWhoseLinkIsLostSearchesAgainOrEndsWithTheReason) {
    System()->SetStarLevelToNum(5);
    ActAsServer();
    Search(CharGroupType::ck);
    match->Net_MatchIsOK(FivePlayers(2), 4, false);
    Wait(1);
    EXPECT_TRUE(Shows("Btn_MatchMyOk"));
    match->Net_SearchAgain();
    // Counting from zero gives 2 here. A count carried on from the first search would have reached
    // 3, as 0.3, 1 and 2.1 seconds make 3.4.
    Wait(2.1f);
    EXPECT_EQ(TextAt("TitleBack/Title"), "Searching Again (2)");
    EXPECT_FALSE(Shows("Btn_MatchMyOk"));
    Shot("search-again");
    match->Net_MatchIsOK(FivePlayers(2), 4, false);
    Wait(0.3f);
    EXPECT_EQ(match->matchState, MatchState::matchOk);

    match->Net_SearchLinkLost();
    Wait(0.3f);
    EXPECT_EQ(lobby->timesHomeOpened, 1);
    EXPECT_TRUE(SaysAnywhere("The connection to the match server was lost."));
    Shot("search-link-lost");
    // The same way home after an offer that ran out costs all the stars; a lost link costs none.
    EXPECT_EQ(System()->GetStarLevel(), 5);
    EXPECT_FALSE(System()->CheakInRoom());
    EXPECT_EQ(match->matchState, MatchState::no);
}

TEST_F(SearchTest, WhenAnotherDoesNotAcceptARoomSearchesAgainAndAQuickMatchTakesBots) {
    Search(CharGroupType::ck);
    // The room type decides what follows when another player does not accept: a room goes to
    // reMatch and can be given a new match, a quick match goes on with bots.
    GManager::Instance().roomType = GameRoomType::room;
    match->Net_MatchIsOK(FivePlayers(1), 3, false);
    match->Net_MatchAnyPlayerNoOk();
    EXPECT_EQ(match->matchState, MatchState::reMatch);
    match->Net_MatchIsOK(FivePlayers(1), 3, false);
    EXPECT_EQ(match->matchState, MatchState::matchOk);

    GManager::Instance().roomType = GameRoomType::match;
    // Stands for a match on the server, so that the change to local at the end shows that the bots
    // took over.
    GManager::Instance().runType = GameRunType::net;
    Drive("wait 0.3\ntap Btn_MatchMyOk");
    match->Net_MatchAnyPlayerNoOk();
    // The pick's button comes without a second acceptance, as the player had already accepted.
    Drive("wait-for Btn_Ok 2");
    EXPECT_EQ(GManager::Instance().runType, GameRunType::local);
}

// The bots' match replaces the one that failed: its seats, not the players who did not accept, take the ticks.
TEST_F(SearchTest, AMatchThatFailsAfterThePlayerAcceptedShowsTheBotsThatTakeItOver) {
    Search(CharGroupType::ck);
    match->Net_MatchIsOK(FivePlayers(1), 3, false);
    GManager::Instance().runType = GameRunType::net;
    Drive("wait 0.3\ntap Btn_MatchMyOk");
    match->Net_MatchAnyPlayerNoOk();

    // Read straight after the call: the bots' list is in place when Net_MatchAnyPlayerNoOk
    // returns.
    ASSERT_EQ(Count(match->list_player), 5);
    // Net ids tell the two matches apart: the bots' match counts from 0 to 4, FivePlayers from 1
    // to 5.
    EXPECT_EQ(match->list_player.front().netId, 0);
    EXPECT_EQ(match->list_player.back().netId, 4);
    Wait(0.3f);
    EXPECT_FALSE(SaysAnywhere("Guest 5"));
    EXPECT_EQ(match->matchState, MatchState::matchOk);
}

TEST_F(SearchTest, ALostLinkOffersAMatchWithBotsAndEveryWayOutLoadsTheLobby) {
    // Each way out needs a fresh lobby, because the one before has ended in a pick or in another
    // scene. The room type is set before the link is lost, as it decides which panel offers the
    // way out.
    const auto loseLink = [this](GameRoomType room) {
        EnterLobby();
        Search(CharGroupType::ck);
        GManager::Instance().runType = GameRunType::net;
        GManager::Instance().roomType = room;
        match->Net_SetMatchOk(FivePlayers(1), 3);
        match->Net_MyMatchUnlink();
        Wait(0.3f);
    };
    loseLink(GameRoomType::match);
    EXPECT_TRUE(LayoutIsSound({}, "match-again"));
    Drive("tap Back/Btn_MatchOk\nwait 1.1");
    EXPECT_EQ(match->matchState, MatchState::charSelect);
    // An id of 0 shows that this is the local match, since the lost one began at 1.
    EXPECT_EQ(match->list_player.front().netId, 0);

    loseLink(GameRoomType::match);
    Drive("tap Show/Back/Btn_Back\nwait-scene loadingSelection 1");
    loseLink(GameRoomType::match);
    // Nobody answers the offer here; within 31 seconds it leaves for the lobby on its own.
    Drive("wait-scene loadingSelection 31");
    loseLink(GameRoomType::room);
    Drive("tap PanelBackSele/Show/Btn_Back\nwait-scene loadingSelection 1");
    EXPECT_EQ(GManager::Instance().runType, GameRunType::no);
}

TEST_F(SearchTest, TheChooserOffersOnlyModesThatAreServedAndOpen) {
    auto chooser = Scene::Find<Panel_GameMode>();
    chooser->PanelOpen(true, true);
    EXPECT_TRUE(lobby->isReadyMatch);
    Wait(0.3f);
    // Nothing listens for these two modes yet, so their cards are not shown at all, which is
    // different from being locked.
    EXPECT_FALSE(Shows("Btn_Room") || Shows("Btn_VS"));
    // The first Escape goes back from the sides to the modes, the second closes the chooser.
    Drive("tap Btn_Match\nkey Escape\nwait-for Btn_Match 1\nkey Escape");
    EXPECT_FALSE(chooser->IsOpen() || lobby->isReadyMatch);

    // Rooms add 1 and seasons 10, so one number tells both which card was taken and how often: 10
    // at the end means one season and no room.
    int chosen = 0;
    const auto openWithAllModes = [&] {
        chooser = Scene::Find<Panel_GameMode>();
        // The listeners have to be there before the chooser opens, as they are what makes the
        // cards appear. A new lobby brings a new chooser, so it is found and listened to again
        // each time.
        chooser->OnRoomChosen.Add(Unowned, [&] { chosen += 1; });
        chooser->OnSeasonChosen.Add(Unowned, [&] { chosen += 10; });
        chooser->PanelOpen(true, true);
        Wait(0.3f);
    };
    openWithAllModes();
    EXPECT_EQ(TextAt("Btn_Room/Lock/Text"), "Opens at level 3");
    EXPECT_TRUE(LayoutIsSound({}, "modes-locked"));
    EXPECT_FALSE(Scene::Find("Btn_Room")->Require<Button>()->interactable);
    // A press of a locked card tells the player why nothing happens.
    Drive("tap Btn_Room\nwait 0.2");
    EXPECT_TRUE(SaysAnywhere("Opens at level 3"));
    EXPECT_EQ(chosen, 0);
    Wait(2.5f);

    // Enough experience to lift the level lock. The lobby is then entered anew, so that the cards
    // are built from the new level.
    PlayerData::PD_UserSumLevel::Instance()->AddExp(2000, {});
    EnterLobby();
    openWithAllModes();
    Drive("tap Btn_VS\ntap Btn_Room");
    // Rooms are made on the match server, which this lobby lacks: the card says so and chooses nothing.
    EXPECT_EQ(chosen, 10);
    EXPECT_EQ(TextAt("Btn_Room/Lock/Text"), "Online only");
    EXPECT_TRUE(chooser->IsOpen());
}

TEST_F(SearchTest, TheSidePanelStartsASearch) {
    // The lobby's scene does not contain this panel, so it is added under the screen host.
    const auto panel = Spawn(R"(<Object prefab="Prefabs/Panel/PanelSelectGroup"/>)", lobby->Child("Panel"));
    panel->Require<Panel_SelectGroup>()->PanelOpen(true, true);
    EXPECT_TRUE(LayoutIsSound());
    // The keys' focus rings the card it is on, and only that one.
    Drive("key Tab 0.05\nkey Tab 0.05\nwait 0.1");  // The back button comes first.
    EXPECT_TRUE(Shows("Btn_LM/Focus"));
    EXPECT_FALSE(Shows("Btn_CK/Focus"));
    Drive("key Right 0.05\nwait 0.1");
    EXPECT_FALSE(Shows("Btn_LM/Focus"));
    EXPECT_TRUE(Shows("Btn_CK/Focus"));
    EXPECT_TRUE(LayoutIsSound({}, "sides-focused"));
    Drive("tap Show/Btn_CK");
    EXPECT_FALSE(Shows("Btn_LM/Focus") || Shows("Btn_CK/Focus")) << "a touch hides the focus";
    EXPECT_EQ(match->matchState, MatchState::match);
    EXPECT_TRUE(Shows("Btn_CK/Back/ImageLight"));
}

TEST_F(SearchTest, EveryScreenOnTheWayIsSoundInEveryLanguage) {
    for (const DataLang::LangType language : AllLanguages) {
        EnterLobby(language);
        // One search is carried through all the screens, so each check depends on the steps before
        // it. The short wait lets a screen settle before it is measured.
        const auto check = [&](const std::string& name) {
            Wait(0.4f);
            EXPECT_TRUE(LayoutIsSound({}, language == AllLanguages[0] ? name : "")) << name;
        };
        Scene::Find<Panel_GameMode>()->PanelOpen(true, true);
        check("modes");
        Drive("tap Btn_Match");
        check("sides");
        Drive("tap Btn_CK");
        check("searching");
        Drive("wait-for Btn_MatchMyOk 11");
        check("found");
        Drive("tap Btn_MatchMyOk\nwait 12");
        check("select");
        match->Tg_CType(CharType::muscle, true);
        check("trial");
        Drive("tap Btn_Ok\nwait 1");
        check("ready");
    }
}

TEST_F(SearchTest, BotsTakeNamesFromDifferentGroupsAndRarelyHoldHighClips) {
    const auto groups = BotNames::Groups();
    std::set<size_t> everUsed;
    for (int draw = 0; draw < 50; ++draw) {
        std::set<size_t> used;
        for (const std::string& name : BotNames::Draw(4)) {
            for (size_t i = 0; i < groups.size(); ++i) {
                if (IndexOf(groups[i], name) >= 0) used.insert(i);
            }
        }
        // Four names must come from four groups. This is checked before the merge, which moves
        // elements out of the set.
        EXPECT_EQ(used.size(), 4u);
        everUsed.merge(used);
    }
    // Over 50 draws, 200 names in all, every group has to turn up at least once.
    EXPECT_EQ(everUsed.size(), groups.size());

    std::array<int, 8> odds{};
    // Goes through every possible draw once instead of sampling, so the counts are exact. They add
    // up to 218: level 1 has 99 of them, about 45 percent, and levels 7 and 8 have 2 each, under
    // one percent. Levels start at 1, hence the index one lower.
    for (int draw = 0; draw < LobbyBot::ClipDrawRange; ++draw) ++odds.at(LobbyBot::ClipLevelOf(draw) - 1);
    EXPECT_THAT(odds, ElementsAre(99, 50, 30, 20, 10, 5, 2, 2));
}

}  // namespace

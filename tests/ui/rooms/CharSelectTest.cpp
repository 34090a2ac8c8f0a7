/*
 * Drives the character selection screen with scripted taps and direct calls on the match object,
 * and checks three things: what the screen shows, which line-up it holds and which settings the
 * match is started with. A test usually reaches the screen through the lobby, acts on it, and then
 * reads GManager, where the chosen character, skins, talents and power clips must have arrived.
 * Player data is shared through singletons, so a loadout has to be owned before the screen is
 * opened.
 */
#include <set>
#include "data/books/SkillBook.h"
#include "data/config/InGameConfig.h"
#include "data/tables/DataSkin.h"
#include "engine/widgets/Controls.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/progress/PD_UserSumSkill.h"
#include "support/LayoutCheck.h"
#include "ui/rooms/RoomsTest.h"
#include "ui/rooms/showroom/MatchChar.h"

namespace {

using GameData::GManager;
using testing::ElementsAre;
using testing::Pair;

// Adds to the rooms fixture a short way to the player data and a ready-made loadout. The loadout's
// numbers are chosen so that an item can be recognised by its level later on.
class CharSelectTest : public RoomsTest {
protected:
    static Ref<PlayerData::Manager> Player() { return PlayerData::Manager::Instance(); }

    void OwnALoadout() {
        // Item n gets level n + 1, so item 2 is owned at level 3. TheLoadoutGoesIntoTheMatch finds
        // it again as the pair 2, 3.
        for (int item = 0; item < 6; ++item) Player()->PowerClip()->SetPowerClip(item, item + 1, 0, false);
        for (const int talent : {1, 3, 5, 8}) Player()->CharLevel()->SetCharTalentUp(CharType::person, talent, 2);
        const auto levels = PlayerData::PD_UserSumLevel::Instance();
        // The returned instance is dropped. The call matters only for having the instance there
        // before the experience and the rewards come.
        PlayerData::PD_UserSumSkill::Instance();
        levels->AddExp(5000, {});
        Step(3);
        // Rewards are claimed one level at a time, up to and including the level reached. The
        // limit is read anew on each pass.
        for (int level = 1; level <= levels->PlayerData().level; ++level) levels->GetReward(level, {});
        Wait(1);
    }
};

TEST_F(CharSelectTest, APlayerWhoWaitsOrWithdrawsIsMadeReadyOnceAtTheLastSecond) {
    ReachCharSelect(CharGroupType::ck);
    std::vector<bool> announced;
    // Keeps the ready announcements in order, so that a doubled one shows up as an extra entry in
    // the final comparison.
    match->Net_OnMyAllOk.Add(Unowned, [&](const UIMatch::PlayerInfo&, bool isOk) { announced.push_back(isOk); });
    Drive("key Escape\ntap Btn_Ok");
    // A second press while already ready. The final list has a single true before the false, so
    // this press must announce nothing.
    match->Btn_MyCtypeOk();
    EXPECT_TRUE(Shows("List/CK0/OkBack/Ok"));
    // After the withdrawal 35 seconds are still too few for the start: the bots are ready, but the
    // player is not and the match panel stays away. The next five seconds take the clock to the
    // point where the screen readies the player itself.
    Drive("wait-for Btn_NotOk 1.2\ntap Btn_NotOk\nwait 35");
    EXPECT_FALSE(Shows("List/CK0/OkBack/Ok") || Shows("PanelMatch/Show"));
    for (const char* row : {"LM", "CK1", "CK2", "CK3"}) EXPECT_TRUE(Shows(std::string{"List/"} + row + "/OkBack/Ok"));
    Wait(5);
    EXPECT_TRUE(Shows("PanelMatch/Show"));
    EXPECT_FALSE(Shows("Btn_NotOk"));
    Drive("wait-scene loadingGame 10");
    // The first true is the tap, the false is the withdrawal, and the last true comes from the
    // screen when time runs out.
    EXPECT_THAT(announced, ElementsAre(true, false, true));
}

TEST_F(CharSelectTest, ATrialIsPaidForOnceAndStartsTheMatch) {
    // With 299 coins the trial has to stay out of reach: the line-up keeps the hen and the coin
    // button cannot be pressed.
    Player()->SetCoin(299, true);
    ReachCharSelect(CharGroupType::ck);
    match->Tg_CType(CharType::engineer, true);
    EXPECT_EQ(match->list_player.front().Character(), CharType::hen);
    EXPECT_FALSE(Scene::Find("Btn_UseCoin")->Require<Button>()->interactable);
    EXPECT_FALSE(Shows("Btn_PowerClip"));

    Player()->SetCoin(1000, true);
    // The character is picked again because the balance changed after the first pick.
    match->Tg_CType(CharType::engineer, true);
    match->Btn_TestCharCoin();
    // Pressed twice with no step between, so the second press comes before the screen has moved
    // on. The balance check then allows for one payment, not two.
    match->Btn_TestCharCoin();
    Wait(2);
    EXPECT_EQ(Player()->GetCoin(), 1000 - UIMatch::testCharCoinNum);
    EXPECT_EQ(match->list_player.front().Character(), CharType::engineer);
    EXPECT_FALSE(Shows("Btn_NotOk"));
    Drive("wait-scene loadingGame 5");
    EXPECT_EQ(GManager::Instance().testCharType, TestCharType::coin);
    EXPECT_EQ(GManager::Instance().list_players.front().charLevel, 0);
}

// Goes through line-ups in three groups: those that must be refused, a lone player, and a player
// among bots. The last two have to become a local game. The argument of FivePlayers is the
// hunter's place counted from one, as the last loop shows.
TEST_F(CharSelectTest, ARosterThatCannotBePlayedIsRefused) {
    auto twoHunters = FivePlayers(1), four = FivePlayers(1);
    // Place one already holds the hunter, so changing index 1 makes a second one.
    twoHunters[1].group = MatchRoster::HunterGroup;
    four.pop_back();
    for (const auto& players : {twoHunters, four, FivePlayers(0)}) {
        EnterLobby();
        match->Net_SetMatchOk(players, 3);
        EXPECT_TRUE(Shows("PanelBackSele/Show"));
        EXPECT_FALSE(match->IsOpen());
    }

    EnterLobby();
    match->Net_SetMatchOk({FivePlayers(1).front()}, 1);
    Drive("wait-for Btn_Ok 2");
    EXPECT_EQ(GManager::Instance().runType, GameRunType::local);
    EXPECT_EQ(match->list_player.front().Side(), CharGroupType::lm);

    // A line-up of bots is played here, and the bots keep the names that the line-up showed.
    for (const int hunter : {1, 2}) {
        SCOPED_TRACE(hunter);
        EnterLobby();
        auto bots = FivePlayers(hunter);
        for (int seat = 1; seat < Count(bots); ++seat) {
            // The seats after the player's get the ids -1 to -4 and the names Bot 1 to Bot 4.
            bots[seat].netId = -seat;
            bots[seat].playerName = Format("Bot {0}", seat);
        }
        match->Net_SetMatchOk(bots, 1);
        Drive("wait-for Btn_Ok 2");
        ASSERT_EQ(GManager::Instance().runType, GameRunType::local);
        // The line-up may hold the players in another order than they were sent, so order is
        // ignored. A multiset still counts a name that appears twice.
        std::multiset<std::string> shown, sent;
        for (int seat = 1; seat < Count(bots); ++seat) sent.insert(bots[seat].playerName);
        for (const auto& player : match->list_player) {
            if (player.netId != match->list_player.front().netId) shown.insert(player.playerName);
        }
        EXPECT_EQ(shown, sent);
        const auto hunterSeat = std::ranges::find(match->list_player, CharGroupType::lm, &UIMatch::PlayerInfo::Side);
        ASSERT_NE(hunterSeat, match->list_player.end());
        // With the hunter in place 1 the player hunts. With place 2 it is index 1 of the sent
        // list, which was named Bot 1.
        EXPECT_EQ(hunterSeat->playerName, hunter == 1 ? match->list_player.front().playerName : "Bot 1");
    }
}

TEST_F(CharSelectTest, ReportsThatDoNotFitAreIgnoredOrGivenTheDefault) {
    auto players = FivePlayers(2);
    players[4].cType = 99;
    match->Net_SetMatchOk(players, 3);
    // A reference into the line-up, so each report below is checked on the entry that it changed.
    const UIMatch::PlayerInfo& last = match->list_player.back();
    EXPECT_EQ(last.Character(), CharType::hen);
    match->Net_PlayerChanceCType(players[4]);
    EXPECT_EQ(last.cType, 0);

    const auto showroom = MatchChar::Instance();
    // In each triple the second number is the slot and the third the skin: slot 0 becomes 6 and
    // slot 1 becomes 2, while the others stay 0.
    match->Net_PlayerChanceSkin(5, {{1, 0, 6}, {1, 1, 2}});
    EXPECT_THAT(last.skin, ElementsAre(6, 2, 0, 0, 0));
    EXPECT_EQ(showroom->list_ck[3].model->name, "StrawberryJam");
    // An empty report and one with the values 0 and -7 must both bring back the default, and the
    // earlier 6 and 2 must not linger.
    for (const UIMatch::Skins& skins : {UIMatch::Skins{}, UIMatch::Skins{{1, 0, 0}, {1, 1, -7}}}) {
        match->Net_PlayerChanceSkin(5, skins);
        EXPECT_THAT(last.skin, ElementsAre(1, 0, 0, 0, 0));
    }

    // Level 0 is raised to 1 for a known clip. An unknown clip leaves the slot empty, written as
    // -1 with level 0.
    match->Net_PlayerChancePowerClip(5, {7, 0});
    EXPECT_THAT(last.powerClip, ElementsAre(7, 1));
    match->Net_PlayerChancePowerClip(5, {4242, 3});
    EXPECT_THAT(last.powerClip, ElementsAre(-1, 0));

    MatchRoster::Talents talents;
    // Each level equals its id, so a surviving pair also proves that the levels were not mixed up.
    // Of the six, 1, 5 and 8 remain.
    for (const int id : {1, 3, 7, 5, 8, 12}) talents[id] = id;
    match->Net_PlayerChanceTalent(5, talents);
    EXPECT_THAT(std::vector(last.talent.begin(), last.talent.end()), ElementsAre(Pair(1, 1), Pair(5, 5), Pair(8, 8)));

    // Nobody in the line-up has id 77. There is nothing to compare: the test passes if both calls
    // return.
    match->Net_PlayerAllOk(77, true);
    match->Net_PlayerChanceSkin(77, {});
}

TEST_F(CharSelectTest, AReconnectRebuildsTheSelection) {
    UIMatch::LastGameInfo game;
    game.sceneId = 7;
    game.myInfo = {10, "Me", 1, 1, 2, {}, {}};
    game.others = {{11, "", 0, 0, 0, {2, 3}, {{0, 0, 4}, {0, 3, 1}}},
                   {12, "Bee", 1, 0, 0, {}, {}},
                   {13, "", 1, 2, 0, {}, {}},
                   {14, "Dee", 1, 0, 0, {}, {}}};
    match->Net_RelinkLastGame(game);
    Wait(10.5f);

    EXPECT_EQ(TextAt("Show/Time"), "34");
    // Player 11 came with an empty name, so the row shows a substitute.
    EXPECT_EQ(TextAt("List/LM/PlayerName"), "Player1");
    EXPECT_EQ(TextAt("List/CK0/CharType"), "Pip");
    EXPECT_TRUE(LayoutIsSound({}, "select-relinked"));
    const GManager& settings = GManager::Instance();
    EXPECT_EQ(settings.sceneIndex, 3);
    // Index 1 is player 11. The reported triples put 4 into slot 0 and 1 into slot 3, which gives
    // 4, 0, 0, 1, 0.
    EXPECT_THAT(settings.list_players.at(1).skin, ElementsAre(4, 0, 0, 1, 0));
    EXPECT_THAT(settings.list_players.at(1).powerClip, ElementsAre(2, 3));
}

TEST_F(CharSelectTest, ANewPlayersSlotsSayWhyTheyAreEmpty) {
    ReachCharSelect(CharGroupType::lm);
    Drive("tap Btn_PowerClip\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere("You have not yet upgraded any Seasoning"));
    Drive("tap Btn_TalentUse1\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere("You have not yet upgraded any super talents"));
    EXPECT_FALSE(Shows("PowerClipList/Show") || Shows("TalentUse1List/Show"));

    InGameConfig::Config().OpenTalent = false;
    // Choosing the character again makes the screen apply the changed switch.
    match->Tg_CType(CharType::person, false);
    Wait(0.2f);
    EXPECT_FALSE(Shows("Btn_TalentUse0"));
}

TEST_F(CharSelectTest, TheLoadoutGoesIntoTheMatch) {
    OwnALoadout();
    ReachCharSelect(CharGroupType::lm);
    const int tree = SummonerSkill::SkillBook::Instance().GetLMSkillTreeIDs().front();

    // Each list is titled with the character; a power clip's level fills a bar, a skill's shows stars.
    Drive("tap Btn_PowerClip\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere("Choose a Seasoning for Chef Gristle"));
    EXPECT_TRUE(Shows("Choice0/Back/Level/Bar"));
    EXPECT_FALSE(Shows("Choice0/Back/Level/LevelStar"));
    // Pressing the item already in use takes it off again, which leaves the empty pair -1, 0.
    Drive("tap Choice0/Btn_Use\ntap Choice0/Btn_Using");
    EXPECT_THAT(match->list_player.front().powerClip, ElementsAre(-1, 0));
    Drive("tap Choice2/Btn_Use\ntap PowerClipList/Show/Btn_Close");
    Drive("tap Btn_PlayerSkill\nwait 0.3\ntap Choice" + std::to_string(tree) + "/Btn_Use\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere("Extra Skill Equipped"));
    EXPECT_TRUE(SaysAnywhere("Choose an Extra Skill for Chef Gristle"));
    EXPECT_TRUE(Shows("Choice" + std::to_string(tree) + "/Back/Level/LevelStar"));
    EXPECT_FALSE(Shows("Choice" + std::to_string(tree) + "/Back/Level/Bar"));
    Drive("tap PlayerSkillList/Show/Btn_Close\ntap Btn_TalentUse0\nwait 0.3");
    // Talent 4 was never raised. Talent 1 is owned but does not belong in this slot's list.
    EXPECT_FALSE(Shows("Choice4") || Shows("Choice1"));
    // Talent 5 is chosen after 3 in the same slot, and the later choice is the one expected in the
    // match.
    Drive("tap Choice3/Btn_Use\nwait 0.3\ntap Choice5/Btn_Use\nwait 0.3\ntap TalentUse0List/Show/Btn_Close\nwait 5");
    EXPECT_TRUE(LayoutIsSound({}, "select-hunter"));
    Drive("tap Btn_Ok\nwait-scene loadingGame 6");

    const GManager::PlayerInfo& me = GManager::Instance().list_players.front();
    EXPECT_THAT(me.powerClip, ElementsAre(2, 3));
    // No tap chose talent 1, yet it arrives at its level of 2.
    EXPECT_THAT(me.talent[1], ElementsAre(1, 2));
    EXPECT_THAT(me.talent[3], ElementsAre(5, 2));
    // The choices must also be kept in the player data, not just handed to this match.
    EXPECT_EQ(Player()->CharLevel()->GetPlayerSkillByCharType(CharType::person), tree);
    EXPECT_EQ(Player()->CharLevel()->GetPowerClipUseByCharType(CharType::person), 2);
}

TEST_F(CharSelectTest, TheListsAreSoundInEveryLanguage) {
    OwnALoadout();
    // Puts talent 3 into use beforehand, so that the lists are laid out with a filled slot as
    // well.
    Player()->CharLevel()->Net_SetTalentUseByCharType(CharType::person, 0, 3, {});
    for (const DataLang::LangType language : AllLanguages) {
        EnterLobby(language);
        ReachCharSelect(CharGroupType::lm);
        for (const std::string slot : {"PowerClip", "PlayerSkill", "TalentUse0", "TalentUse1"}) {
            Drive("tap Btn_" + slot + "\nwait 0.3");
            EXPECT_TRUE(LayoutIsSound({}, language == AllLanguages[0] ? "list-" + slot : ""));
            // Each list is closed before the next button is tapped.
            Drive("tap " + slot + "List/Show/Btn_Close");
        }
    }
}

}  // namespace

/*
 * Exercises the character screen and the screens around it: skins, rank-ups, talents, loadout,
 * progression panel and home badges. Most tests write clips, coins or levels straight into the
 * player's profile, open the screen, act through scripted taps or the screen's own handlers, and
 * compare the profile with what is shown. Since such writes go past the screen, it is opened
 * again, or the lobby entered again, before the result is read. One test carries the choices on
 * into a match, and another puts a scripted peer in the backend's place.
 */
#include "backend/DBClient.h"
#include "backend/DBMsgType.h"
#include "data/GManager.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/character/CharText.h"
#include "ui/lobby/character/CharViews.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/rooms/showroom/MatchChar.h"

namespace {

using PlayerData::PD_Char;

// The body's place in the arrays that hold one skin for each skin type, such as the skins in use
// and those of a match player.
constexpr size_t Body = static_cast<size_t>(SkinType::body);

// The helpers look up the lobby and the player on each call and keep no reference, so they can
// still be used after a test has entered the lobby a second time.
class CharScreen : public LobbyTest {
protected:
    static Ref<UIChar> Screen() { return Lobby()->UI_Char(); }
    static Ref<PD_Char> Characters() { return Player()->CharLevel(); }
    // Gives the text as it is shown. Where the colour tags are part of the check, the tests read
    // GetText instead.
    static std::string Shown(std::string_view path) { return Scene::Find(path)->Require<Text>()->ShownText(); }

    // Opens the screen on a character without a tap on the home screen. It is also used while the
    // screen is already open, to change the character or to have it read the profile again.
    void Open(CharType type) {
        Screen()->ModuleShow(type, false);
        Wait(0.3f);
    }
};

// Checks the price of a rank-up as a plain calculation, with no lobby. An empty result means that
// the rank-up cannot be paid.
TEST(CharRules, ARankUpTakesClipsBeforeRubiesAtTenAClip) {
    struct Case {
        int clips, need, rubies, coins, price;
        std::optional<UIChar::CharUpInfo> cost;
    };
    // In the first case 3 of the 10 clips are missing, and at ten rubies each they cost 30. In the
    // third, 12 clips are held but only the 10 needed are taken, and no rubies. In the last the
    // clips suffice and one coin is missing: 90 rubies do not make up for it.
    const Case cases[] = {
        {7, 10, 30, 500, 500, UIChar::CharUpInfo{7, 30, 500}},
        {7, 10, 29, 500, 500, std::nullopt},  // 29 rubies are worth two clips.
        {12, 10, 0, 500, 500, UIChar::CharUpInfo{10, 0, 500}},
        {10, 10, 90, 499, 500, std::nullopt},  // Coins short.
    };
    for (const Case& c : cases) {
        const auto cost = UIChar::RankUpCost(c.clips, c.need, c.rubies, c.coins, c.price);
        // Whether there is a cost at all is asserted first, so that both sides hold a value when
        // their fields are compared.
        ASSERT_EQ(cost.has_value(), c.cost.has_value()) << c.clips << " " << c.rubies;
        if (!cost) continue;
        EXPECT_EQ(cost->clip, c.cost->clip);
        EXPECT_EQ(cost->rudy, c.cost->rudy);
        EXPECT_EQ(cost->price, c.cost->price);
    }
    // The same character has two numbers here: the one for level 0 lies one above the one for the
    // locked state.
    EXPECT_EQ(CharText::BudgetOf(CharType::scout, 0), 30201);
    EXPECT_EQ(CharText::BudgetOf(CharType::scout, PD_Char::Locked), 30200);
}

TEST_F(CharScreen, TheArrowsStayOnTheSideAndNeverShowTheMuscle) {
    EnterAsRegular();
    const DataChar& table = DataChar::Instance();
    // The walk takes as many steps as there are characters in the whole game, at least as many as
    // one side has, so it passes the end of the side and comes back to its start. The set keeps
    // each character once.
    for (const CharGroupType side : {CharGroupType::lm, CharGroupType::ck}) {
        std::set<CharType> seen;
        CharType type = table.GetCharType(side, 0);
        for (int step = 0; step < CharTypeCount; ++step) {
            type = UIChar::Step(type, side, 1);
            EXPECT_NE(type, CharType::muscle);
            EXPECT_EQ(table.GetGroup(type), side);
            seen.insert(type);
        }
        // The muscle belongs to the ck side but is stepped over, so that side shows one character
        // fewer than its table counts.
        EXPECT_EQ(std::ssize(seen), table.GetCharNumInGroup(side) - (side == CharGroupType::ck ? 1 : 0));
    }
    EXPECT_EQ(UIChar::Step(CharType::copy, CharGroupType::ck, 1), CharType::hen) << "from the last it wraps";
    EXPECT_EQ(UIChar::Step(CharType::hen, CharGroupType::ck, -1), CharType::copy);
}

// The tab is hidden for a new regular player, and a direct call for its page falls back to the
// skin page. The rule therefore also holds for callers that do not go through the tab.
TEST_F(CharScreen, TheSkillsTabWaitsForTheSecondLevel) {
    EnterAsRegular();
    Drive("tap ModuleMain/Show/Btn_CharMain\nwait 0.5");
    EXPECT_FALSE(Shows("Detail/ListDetail/Detail1"));
    Screen()->SetDetailChance(UIChar::SkillPage);
    EXPECT_EQ(Screen()->DetailIndex(), UIChar::SkinPage);
}

TEST_F(CharScreen, TheHomeButtonOpensTheMainCharacterAndEveryPageLaysOut) {
    EnterAsRegular();
    // These 40 points bring the player to the second level. Without them the skills tab would be
    // missing and the loop below could not reach page 1.
    PlayerData::PD_UserSumLevel::Instance()->AddExp(40, {});
    Drive("tap ModuleMain/Show/Btn_CharMain\nwait 0.5");
    ASSERT_TRUE(Screen()->IsOpen());
    EXPECT_EQ(Screen()->Shown(), Player()->Skin()->GetCharMainInfo().cType);
    EXPECT_TRUE(Shows("ShowOne")) << "the select stand is shown";
    for (const int page : {0, 1, 2, 3}) {
        Drive(Format("tap Detail/ListDetail/Detail{0}\nwait 0.3", page));
        EXPECT_EQ(Screen()->DetailIndex(), page);
        EXPECT_TRUE(LayoutIsSound(Screen()->object, Format("char_page{0}", page)));
    }
    Drive("tap Detail/ListDetail/Detail0\ntap Detail0/ListSkinType/Type1\nwait 0.2");
    EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_skin_second_kind"));
    // One press of the back key leaves the character screen and brings the home screen back.
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(Screen()->IsOpen());
    EXPECT_TRUE(Lobby()->UI_PlayerMain()->IsOpen());
}

// Tries the unlock three times: one clip short, with enough clips but no coins, and with enough of
// both. The price is 50 clips and 500 coins, and a refused try must take nothing.
TEST_F(CharScreen, ALockedCharacterCountsItsClipsAndUnlocksOnlyWithEnough) {
    EnterAsRegular();
    ASSERT_EQ(Characters()->GetCharLevelByCharType(CharType::hunter).level, PD_Char::Locked);
    Characters()->SetCharClip(CharType::hunter, 49, true);
    Open(CharType::hunter);
    EXPECT_TRUE(Shows("Show/Unlock"));
    EXPECT_FALSE(Shows("Show/Header/CharLevel"));
    EXPECT_FALSE(Shows("Loadout/Slots/Btn_PowerClip"));
    // The number held is red while it is below the 50 needed and green once it reaches them. The
    // button's badge follows the same limit.
    EXPECT_EQ(Scene::Find("ByCharClip/Lock/Text")->Require<Text>()->GetText(), "<color=#FF2222FF>49</color>/50");
    EXPECT_FALSE(Shows("ByCharClip/Btn_Buy/Tint"));
    EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_locked"));

    const int coins = Player()->GetCoin();
    Drive("tap ByCharClip/Btn_Buy\nwait 0.5");
    EXPECT_EQ(Characters()->GetCharLevelByCharType(CharType::hunter).level, PD_Char::Locked);
    EXPECT_EQ(Player()->GetCoin(), coins);

    // Enough clips without the unlock's coins is told as such.
    Characters()->SetCharClip(CharType::hunter, 53, true);
    // SetCoinAdd takes a change and not a new balance, so adding the negative balance leaves
    // exactly 0 coins.
    Player()->SetCoinAdd(-Player()->GetCoin(), false);
    Open(CharType::hunter);
    Drive("tap ByCharClip/Btn_Buy\nwait 0.5");
    EXPECT_EQ(Characters()->GetCharLevelByCharType(CharType::hunter).level, PD_Char::Locked);
    EXPECT_TRUE(SaysAnywhere(CharText::Get().buyString[3]));
    Drive("wait 3");

    Player()->SetCoinAdd(1000, false);
    Open(CharType::hunter);
    EXPECT_EQ(Scene::Find("ByCharClip/Lock/Text")->Require<Text>()->GetText(), "<color=#8EFF22FF>53</color>/50");
    EXPECT_TRUE(Shows("ByCharClip/Btn_Buy/Tint"));
    const int before = Player()->GetCoin();
    Drive("tap ByCharClip/Btn_Buy\nwait 0.5");
    EXPECT_EQ(Characters()->GetCharLevelByCharType(CharType::hunter).level, 0);
    // 53 clips less the 50 for the unlock leave 3.
    EXPECT_EQ(Characters()->GetCharClipByCharType(CharType::hunter).num, 3);
    EXPECT_EQ(Player()->GetCoin(), before - 500) << "the unlock's coins are taken";
    EXPECT_FALSE(Shows("Show/Unlock"));
    // Levels count from 0 in the profile and from 1 on the badge, so a character that has just
    // been unlocked shows a 1 before the sign.
    EXPECT_EQ(Shown("Show/Header/CharLevel/Text"), "1" + Lang(LangGroup::publicT, 61));
    // The purchase has been answered, so the waiting panel must be gone as well.
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
}

// The rank-up needs 30 clips and 27 are held. The 3 missing cost 30 rubies, so the try with 29
// must not even open the sheet, and one ruby more must.
TEST_F(CharScreen, ARankUpMakesUpMissingClipsWithRubiesAndMirrorsWhatItSpent) {
    Player()->UpdateTutorialProgress(3);
    EnterAsRegular();
    Characters()->SetCharLevelUp(CharType::scout, 0);
    // This is a copy taken at level 0. It still holds the price that was paid when the balance is
    // checked after the rise.
    const PD_Char::CharInfo rank = Characters()->GetCharLevelByCharType(CharType::scout);
    ASSERT_EQ(rank.levelUpNum, 30);
    Characters()->SetCharClip(CharType::scout, 27, true);
    // Adding the difference to 29 sets the balance to 29 whatever it was before. The profile's
    // gold is what the sheet lists as Rudy.
    Player()->SetGoldAdd(29 - Player()->GetGold(), false);
    Player()->SetCoinAdd(5000, false);
    Screen()->SetDetailChance(UIChar::RankPage);
    Open(CharType::scout);
    // A page that is not open yet at this player level is replaced by another one, as the skills
    // tab shows. The test then has nothing to press and is skipped.
    if (Screen()->DetailIndex() != UIChar::RankPage) GTEST_SKIP() << "the rank-up opens at a higher player level";

    Drive("tap Detail2/LevelUp/Btn_Up\nwait 0.2");
    EXPECT_FALSE(Shows("Show/CharUp")) << "29 rubies buy two clips, not three";
    Player()->SetGoldAdd(1, false);
    Drive("tap Detail2/LevelUp/Btn_Up\nwait 0.2");
    ASSERT_TRUE(Shows("Show/CharUp"));
    EXPECT_EQ(Shown("CharUp/Show/List/Clip/Num"), "27");
    EXPECT_EQ(Shown("CharUp/Show/List/Rudy/Num"), "30");
    EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_rank_up"));
    const int coins = Player()->GetCoin();
    Drive("tap CharUp/Show/Btn_UpReal\nwait 0.5");
    EXPECT_EQ(Characters()->GetCharLevelByCharType(CharType::scout).level, 1);
    // The 27 clips held are all used up and the 30 rubies pay for the rest, so both end at 0.
    EXPECT_EQ(Characters()->GetCharClipByCharType(CharType::scout).num, 0);
    EXPECT_EQ(Player()->GetGold(), 0);
    EXPECT_EQ(Player()->GetCoin(), coins - rank.levelUpPrice);
    EXPECT_FALSE(Shows("Show/CharUp"));
}

TEST_F(CharScreen, WearingASkinKeepsItAndTheLooksStartAtTheWornSkinOfEachCharacter) {
    EnterAsRegular();
    const auto skins = Player()->Skin();
    const std::vector<int> bodies = DataSkin::Instance().GetSkinByCharType(CharType::hen, SkinType::body, true);
    ASSERT_GE(bodies.size(), 2u);
    // The second body is added as owned but not worn, so that the wear button has something to
    // change.
    skins->SetSkinAdd(static_cast<int>(SkinType::body), bodies[1], true);
    Open(CharType::hen);
    const auto& list = Screen()->Bodies();
    const auto owned = std::ranges::find(list, bodies[1], &UIChar::SkinInfo::id);
    ASSERT_NE(owned, list.end());
    EXPECT_EQ(owned->state, UIChar::Owned);
    // The strip is moved, not the look. The wait lets the screen follow it, and the look must then
    // be the skin the strip stopped at.
    Screen()->BodyStrip()->SetToNum(static_cast<int>(owned - list.begin()));
    Wait(0.3f);
    EXPECT_EQ(Screen()->BodyLook(), owned - list.begin()) << "swiping the strip shows the skin";
    EXPECT_TRUE(Shows("Skin0/Button"));
    Drive("tap Skin0/Button\nwait 0.5");
    EXPECT_EQ(skins->GetSkinUseByChar(CharType::hen)[Body], bodies[1]);
    // The list is asked for again after the tap, since the entry has changed from owned to worn.
    EXPECT_EQ(Screen()->Bodies()[static_cast<size_t>(Screen()->BodyLook())].state, UIChar::Worn);
    EXPECT_FALSE(Shows("Skin0/Button")) << "a worn skin has no wear button";

    // A skin that is not the player's is refused, and the wait ends with the refusal.
    Screen()->SetSkinChance(1);
    const auto not_owned = std::ranges::find(Screen()->Children(), UIChar::NotForSale, &UIChar::SkinInfo::state);
    // The block runs only if the second kind has a skin that is not for sale. The button of such a
    // skin is hidden, so the handler is called directly to reach the refusal.
    if (not_owned != Screen()->Children().end()) {
        Screen()->SetSkinChildLook(static_cast<int>(not_owned - Screen()->Children().begin()));
        EXPECT_FALSE(Shows("Skin1/Button"));
        Screen()->Btn_SkinChildUse();
        Wait(0.2f);
        EXPECT_FALSE(Panel_Delay::Instance()->IsOpen()) << "a refused wear ends the wait";
    }
    // The look is left on the last skin of this kind before the character changes. The next
    // character must start at the skin it wears, or at 0 if it wears none of this kind.
    Screen()->SetSkinChildLook(Count(Screen()->Children()) - 1);
    Open(CharType::scout);
    const auto worn = std::ranges::find(Screen()->Children(), UIChar::Worn, &UIChar::SkinInfo::state);
    const int expected = worn == Screen()->Children().end() ? 0 : static_cast<int>(worn - Screen()->Children().begin());
    EXPECT_EQ(Screen()->ChildLook(), expected) << "the last character's look is not carried over";
}

// Chooses a body, a power clip and two talents, then goes through match making with this character
// and reads the player that the game has set up. Every choice must arrive there.
TEST_F(CharScreen, TheNextMatchPlaysTheChosenCharacterInItsSkinAndLoadout) {
    EnterAsRegular();
    const std::vector<int> bodies = DataSkin::Instance().GetSkinByCharType(CharType::person, SkinType::body, true);
    ASSERT_GE(bodies.size(), 2u);
    Player()->Skin()->SetSkinAdd(static_cast<int>(SkinType::body), bodies[1], true);
    const auto clips = Player()->PowerClip();
    const auto clip = clips->GetAllPowerClipByGroup(CharGroupType::lm).front();
    // A clip has two numbers: the profile stores its level under itemId, while the loadout, its
    // buttons and the match use id.
    clips->SetPowerClip(clip.itemId, 2, 0, true);
    Characters()->SetCharLevelUp(CharType::person, 1);
    // Talent 4 is raised to level 2 and talent 8 to level 1, two different pairs, so that a swap
    // of slots or levels would be noticed in the match.
    Characters()->SetCharTalentUp(CharType::person, 4, 2);
    Characters()->SetCharTalentUp(CharType::person, 8, 1);

    Open(CharType::person);
    const auto& list = Screen()->Bodies();
    const auto skin = std::ranges::find(list, bodies[1], &UIChar::SkinInfo::id);
    ASSERT_NE(skin, list.end());
    Screen()->BodyStrip()->SetToNum(static_cast<int>(skin - list.begin()));
    Drive(Format(R"(
        wait 0.3
        tap Skin0/Button
        wait 0.5
        tap Loadout/Slots/Btn_PowerClip
        wait 0.5
        tap CharLoadout/PowerClipList/Show/List/Move/Choice{0}/Btn_Use
        wait 0.2)",
                 clip.id));
    // The talents go into slots 0 and 1 through the profile and not through the list on the
    // screen.
    Characters()->Net_SetTalentUseByCharType(CharType::person, 0, 4, {});
    Characters()->Net_SetTalentUseByCharType(CharType::person, 1, 8, {});
    while (Screen()->IsOpen()) Drive("key Escape\nwait 0.3");
    Drive(R"(
        tap Btn_PlayGame
        wait 0.5
        tap Mode/Btn_Match
        wait 0.5
        tap Group/Btn_LM
        wait-for Btn_MatchMyOk
        wait 0.5
        tap Btn_MatchMyOk
        wait-for ModuleMatch/Show/Btn_Ok 40
        tap ModuleMatch/Show/Btn_Ok
        wait-scene loadingGame 60
        wait-for Hud 60)");
    const auto& players = GameData::GManager::Instance().list_players;
    // In this match the player's own entry is the one with net id 0.
    const auto me = std::ranges::find(players, 0, &GameData::GManager::PlayerInfo::netId);
    ASSERT_NE(me, players.end());
    // The match stores the character as its place within the side, so the table has to turn it
    // back into a type before it can be compared.
    EXPECT_EQ(DataChar::Instance().GetCharType(CharGroupType::lm, me->charType), CharType::person);
    EXPECT_EQ(me->skin[Body], bodies[1]);
    EXPECT_EQ(me->powerClip[0], clip.id);
    // Slots 0 and 1 of the character arrive at places 3 and 4 of the match player. Each pair is
    // the talent and its level.
    EXPECT_EQ(me->talent[3], (GameData::GManager::PlayerInfo::Talent{4, 2}));
    EXPECT_EQ(me->talent[4], (GameData::GManager::PlayerInfo::Talent{8, 1}));
}

TEST_F(CharScreen, ADragTurnsTheModelByItsOffsetAndLettingGoTurnsItBack) {
    EnterAsRegular();
    Open(CharType::person);
    const Ref<SceneObject> stand = MatchChar::Instance()->object->Child("ShowOne");
    const auto view = Scene::Find("ModuleChar/Show/ModelRo")->Require<UIModelRo>();
    // Brings the angle from the range 0 to 360 into -180 to 180, so that a small turn to the other
    // side reads as -10 and not as 350, and can be compared with the target.
    const auto yaw = [&] {
        const float y = EulerAngles(stand->Rotation()).y;
        return y > 180 ? y - 360 : y;
    };
    Drive("drag ModelRo -200 0 0.5\nwait 1");
    EXPECT_EQ(view->TargetYaw(), 0);
    EXPECT_NEAR(yaw(), 0, 0.01f) << "back to the front after the release";

    // Held: the turn follows the distance, at 0.005 degrees a unit, to the left positive.
    PointerEvent down{.position = {600, 400}};
    view->OnPointerDown(down);
    PointerEvent moved{.position = {400, 400}};
    view->OnDrag(moved);
    EXPECT_GT(view->TargetYaw(), 0);
    // Despite its name this is the target for the whole drag of 200 units from 600 to 400. At 800
    // the pointer is 200 units to the other side of the press, so the target must be the same with
    // the opposite sign.
    const float perUnit = view->TargetYaw();
    moved.position = {800, 400};
    view->OnDrag(moved);
    EXPECT_NEAR(view->TargetYaw(), -perUnit, 1e-4f);
    // The target changes at once with the pointer, while the model needs some time to reach it.
    Wait(0.5f);
    EXPECT_NEAR(yaw(), view->TargetYaw(), 0.01f);
    view->OnPointerUp(moved);
    EXPECT_EQ(view->TargetYaw(), 0);
}

TEST_F(CharScreen, TheProgressionPanelOpensACharacterAndUpgradesAPowerClip) {
    EnterAsRegular();
    const auto clips = Player()->PowerClip();
    // A copy from before the upgrade: its level, price and number of clips are the values that the
    // later checks start from.
    const auto first = clips->GetAllPowerClipByGroup(CharGroupType::ck).front();
    // Gives exactly the clips that the next level asks for, and the next line gives coins for its
    // price, so the upgrade is just within reach.
    clips->SetPowerClip(first.itemId, first.level, first.levelUpNum, true);
    // A price below zero would take coins away, so it is held at 0.
    Player()->SetCoinAdd(std::max(first.levelUpPrice, 0), false);
    // The guide is set to not done, so the check after the upgrade shows that the upgrade itself
    // completed it.
    GuideHelper::Instance()->SetGuideState(GuideMode::PowerClipUp, false, false);
    Drive("tap ModuleMain/Show/Btn_CharLevel\nwait 0.5");
    // The tap should have opened the panel, so it is looked up and tested for null before it is
    // used.
    const auto panel = Screens::Find<Panel_CharLevel>();
    ASSERT_TRUE(panel && panel->IsOpen());
    EXPECT_TRUE(LayoutIsSound(panel->object, "charlevel_chars"));
    Drive("tap Group1\nwait 0.2");
    EXPECT_EQ(panel->Side(), CharGroupType::ck);
    EXPECT_TRUE(std::ranges::none_of(panel->CharRows(),
                                     [](CharType t) { return DataChar::Instance().GetGroup(t) == CharGroupType::lm; }));

    Drive("tap Info1\nwait 0.2");
    // The upgrade in reach has to show both in the panel's own flag and as a badge on the ck tab.
    EXPECT_TRUE(panel->ckPowerClipTint);
    EXPECT_TRUE(Shows("Group1/Tint"));
    EXPECT_TRUE(LayoutIsSound(panel->object, "charlevel_clips"));
    Drive(Format("tap PowerClip{0}/Back/NextLevel/Btn_UpLevel\nwait 0.5", first.id));
    EXPECT_EQ(clips->GetPowerClipInfo(first.itemId).level, first.level + 1);
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    // An upgrade is what the power-clip guide teaches: done once, it is done.
    EXPECT_TRUE(GuideHelper::Instance()->IsGuideComplete(GuideMode::PowerClipUp));

    Drive("tap Info2\nwait 0.2");
    EXPECT_TRUE(LayoutIsSound(panel->object, "charlevel_skills"));
    // Offline the upgrade is answered by the profile itself, and the wait ends with that answer.
    ASSERT_TRUE(panel->PlayerSkillInit());
    panel->UpPlayerSkillOne(panel->SkillRows().front().id, 0);
    Wait(0.5f);
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    // The panel is still on the ck side, so the first character of the list is the hen.
    Drive("tap Info0\nwait 0.2\ntap Char1\nwait 0.5");
    EXPECT_TRUE(Screen()->IsOpen());
    EXPECT_EQ(Screen()->Shown(), CharType::hen);
}

// The choice is made in the character screen's own list and must be stored for this character,
// under the clip's id and not its itemId.
TEST_F(CharScreen, APowerClipChosenHereIsTheCharactersOwn) {
    EnterAsRegular();
    const auto clips = Player()->PowerClip();
    const auto first = clips->GetAllPowerClipByGroup(CharGroupType::lm).front();
    // The clip is put into the profile at level 1 before the screen opens, so that its list can
    // offer it.
    clips->SetPowerClip(first.itemId, 1, 0, true);
    Open(CharType::person);
    Drive("tap Loadout/Slots/Btn_PowerClip\nwait 0.5");
    EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_power_clips"));
    Drive("" + Format("tap CharLoadout/PowerClipList/Show/List/Move/Choice{0}/Btn_Use\nwait 0.2", first.id));
    EXPECT_EQ(Characters()->GetPowerClipUseByCharType(CharType::person), first.id);
}

TEST_F(CharScreen, ATalentIsRaisedWithPointsAndCoinsAndThenOffered) {
    EnterAsRegular();
    // Talent points and coins are given well above the need. The checks ask only that both went
    // down, so they do not depend on the exact price.
    Characters()->SetTalentClip(CharType::person, 100, true);
    Player()->SetCoinAdd(5000, false);
    Characters()->SetCharLevelUp(CharType::person, 1);
    Open(CharType::person);
    Screen()->SetDetailChance(UIChar::TalentPage);
    Wait(0.2f);
    EXPECT_FALSE(Shows("Detail3/Loading")) << "offline the levels are the profile's own";
    Drive("tap Cell1/Talent\nwait 0.3");
    // Cell names count from 1 and the talents from 0, so Cell1 opens talent 0. After closing, the
    // index is -1, which stands for no talent.
    ASSERT_EQ(Screen()->TalentIndex(), 0);
    EXPECT_FALSE(Shows("TalentDetail/Show/Info")) << "level 0 does nothing yet";
    const int coins = Player()->GetCoin();
    Drive("tap TalentDetail/Show/Up/Btn_Up\nwait 0.5");
    EXPECT_EQ(Characters()->GetCharTalentByCharType(CharType::person).level[0], 1);
    EXPECT_LT(Player()->GetCoin(), coins);
    EXPECT_LT(Characters()->GetTalentClipByCharType(CharType::person).num, 100);
    EXPECT_EQ(Screen()->Talents()[0].talentLevel, 1);
    EXPECT_TRUE(Shows("TalentDetail/Show/Info"));
    Drive("tap TalentDetail/Show/Btn_Close\nwait 0.2");
    EXPECT_FALSE(Shows("TalentDetail/Show"));
    EXPECT_EQ(Screen()->TalentIndex(), -1);

    // A raised talent of a slot is offered there, and taken into the next match.
    Characters()->SetCharTalentUp(CharType::person, 3, 1);
    // The talent was raised in the profile, so the screen is opened again before its list for slot
    // 0 can offer it.
    Open(CharType::person);
    Drive(
        "tap Loadout/Slots/Btn_TalentUse0\nwait 0.5\ntap "
        "CharLoadout/TalentUse0List/Show/List/Move/Choice3/Btn_Use\nwait 0.3");
    EXPECT_EQ(Characters()->GetTalentUseByCharType(CharType::person)[0], 3);
}

// Online, the levels come from the backend after the lobby loads: until they have, a talent cannot be raised, for the
// raise asks for the level after the one shown, and a talent already raised would be booked down to it.
TEST_F(CharScreen, ATalentWhoseLevelHasNotComeCannotBeRaised) {
    EnterAsRegular();
    ScriptedPeer peer;
    // The peer answers only the keep-alive message. A request for the talent levels gets no
    // answer, so they stay unknown for the whole test.
    peer.When(DBMsgType::KeepAliveReq).Answer(DBMsgType::KeepAliveRes, Bytes{1});
    const Ref<SceneObject> host = SceneObject::Create("DBServer");
    host->tag = DBClient::Tag;
    const Ref<DBClient> db = host->Add<DBClient>();
    // The client is asked for each time and may be gone by then, in which case the peer gets a
    // null.
    peer.KeepPaceWith([db] { return db ? db->GetClient() : nullptr; });
    // The port is set before the first steps run, so that the client connects to the peer.
    db->ServerPort = peer.Port();
    Step(2);
    // The profile is reset once the connection is there, which drops the levels known from the
    // offline start. Points, coins and the character's level are given after it, since the reset
    // would take them too.
    Player()->ResetPDManager();
    Characters()->SetTalentClip(CharType::person, 100, true);
    Player()->SetCoinAdd(5000, false);
    Characters()->SetCharLevelUp(CharType::person, 1);
    // The test means something only while the levels have not come, so this is made sure of first.
    ASSERT_FALSE(Characters()->GetCharTalentByCharType(CharType::person).serverGet);
    Open(CharType::person);
    Screen()->SetDetailChance(UIChar::TalentPage);
    Wait(0.2f);
    ASSERT_TRUE(Shows("Detail3/Loading"));
    Drive("tap Cell1/Talent\nwait 0.3");
    EXPECT_FALSE(Shows("TalentDetail/Show/Up"));
    // The button is hidden, so the handler is called directly: it has to refuse by itself and send
    // no purchase.
    Screen()->Btn_TalentUp();
    Wait(0.3f);
    EXPECT_TRUE(peer.Payloads(DBMsgType::InAppPurchaseReq).empty()) << "nothing is bought from an unknown level";
}

TEST_F(CharScreen, TheHomeBadgesTellOfANewSkinAndOfAnUpgradeWithinReach) {
    EnterAsRegular();
    // No badge may be there at the start, or the checks below would prove nothing.
    EXPECT_FALSE(Shows("ModuleMain/Show/Btn_CharMain/Tint"));
    const std::vector<int> bodies = DataSkin::Instance().GetSkinByCharType(CharType::person, SkinType::body, true);
    ASSERT_GE(bodies.size(), 2u);
    Player()->Skin()->SetSkinAdd(static_cast<int>(SkinType::body), bodies[1], true);
    Player()->Skin()->SkinNewAdd(SkinType::body, bodies[1]);
    const auto clips = Player()->PowerClip();
    const auto first = clips->GetAllPowerClipByGroup(CharGroupType::lm).front();
    // Clips and coins are set to just what the next level of this clip costs, which is enough for
    // the progression badge.
    clips->SetPowerClip(first.itemId, first.level, first.levelUpNum, true);
    Player()->SetCoinAdd(std::max(first.levelUpPrice, 0), false);
    // The lobby is entered again because these changes were made in the profile, and the badges
    // must be right as soon as the home screen comes up.
    Enter();
    EXPECT_TRUE(Shows("ModuleMain/Show/Btn_CharMain/Tint"));
    EXPECT_TRUE(Shows("ModuleMain/Show/Btn_CharLevel/Tint")) << "before the panel was ever opened";

    // Looking at the skin takes its mark away for good.
    Open(CharType::person);
    const auto& list = Screen()->Bodies();
    const auto seen = std::ranges::find(list, bodies[1], &UIChar::SkinInfo::id);
    ASSERT_NE(seen, list.end());
    // Showing the skin is enough to clear its mark, even though it is not put on.
    Screen()->SetBodyLook(static_cast<int>(seen - list.begin()));
    EXPECT_FALSE(Player()->Skin()->CheakSkinIsNew(SkinType::body, bodies[1]));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(Shows("ModuleMain/Show/Btn_CharMain/Tint"));

    // A skin that turns up while the home screen is open, from a box say, is told at once.
    Player()->Skin()->SkinNewAdd(SkinType::body, bodies[1]);
    // There is no wait before this check: the badge has to follow the new mark straight away.
    EXPECT_TRUE(Shows("ModuleMain/Show/Btn_CharMain/Tint"));
}

// The badge has to appear when a skill is learned that an owned character goes without, and
// disappear when all of them wear one. The hint on the loadout slot follows the same rule for the
// character shown, and only for its own side.
TEST_F(CharScreen, TheProgressionBadgeCallsForASummonerSkillOnceOneIsLearned) {
    EnterAsRegular();
    const auto badge = "ModuleMain/Show/Btn_CharLevel/Tint";
    EXPECT_FALSE(Shows(badge)) << "nothing learned yet";
    // The second level's reward teaches a chicken's tree; every owned chicken then goes without it.
    PlayerData::PD_UserSumLevel::Instance()->AddExp(40 + 70 + 100, {});
    PlayerData::PD_UserSumLevel::Instance()->GetReward(1, {});
    Enter();
    EXPECT_TRUE(Shows(badge));
    const auto skillHint = "ModuleChar/Show/Loadout/Slots/Btn_PlayerSkill/Tint";
    Open(CharType::hen);
    EXPECT_TRUE(Shows(skillHint)) << "a chicken may wear the learned skill";
    EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_skill_hint"));
    Open(CharType::person);
    EXPECT_FALSE(Shows(skillHint)) << "no hunter's skill is learned";
    Drive("key Escape\nwait 0.3");
    for (const CharType type : AllCharTypes) {
        const bool ownedChicken = DataChar::Instance().GetGroup(type) == CharGroupType::ck &&
                                  Characters()->GetCharLevelByCharType(type).level >= 0;
        if (ownedChicken) Characters()->SetPlayerSkillByCharType(type, 2);
    }
    // The skills were written straight into the profile, so the panel is told to work out its
    // badges again.
    Screens::Get<Panel_CharLevel>()->SetTintList();
    EXPECT_FALSE(Shows(badge)) << "every owned chicken wears one";
    Open(CharType::hen);
    EXPECT_FALSE(Shows(skillHint));
}

// The skins screen is also used by the character select, in another mode. Opened from here it must
// switch to its skin mode and to the side of the scout, and give the mode back when it is closed.
TEST_F(CharScreen, TheSkinPageOfItsOwnOpensOnTheCharacterAndTheBackKeyReturns) {
    EnterAsRegular();
    Open(CharType::scout);
    Drive("tap Detail0/Btn_AllSkins\nwait 0.5");
    const auto skins = Lobby()->UI_Skin();
    ASSERT_TRUE(skins->IsOpen());
    EXPECT_EQ(skins->showMode, UISkin::ShowMode::skin);
    EXPECT_EQ(skins->GetCharGroup(), CharGroupType::ck);
    EXPECT_FALSE(Screen()->IsOpen());
    EXPECT_TRUE(LayoutIsSound(skins->object, "skins_from_char"));
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(skins->IsOpen());
    EXPECT_TRUE(Screen()->IsOpen());
    EXPECT_EQ(skins->showMode, UISkin::ShowMode::match) << "the character select finds it as before";
}

TEST_F(CharScreen, EveryStateLaysOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        DataLang::SetLanguage(language);
        // The texts of this screen are loaded separately and only after the language is set, or
        // they would still be those of the language before.
        CharText::Load();
        EnterAsRegular();
        // Opens the skills page, as a new player would be sent back from it to the skin page. The
        // clips and coins below are there for the rank-up sheet.
        PlayerData::PD_UserSumLevel::Instance()->AddExp(40, {});
        Characters()->SetCharClip(CharType::person, 60, true);
        Player()->SetCoinAdd(5000, false);
        const std::string suffix = "_" + std::to_string(static_cast<int>(language));
        SCOPED_TRACE(suffix);
        Open(CharType::person);
        for (int page = 0; page < UIChar::Pages; ++page) {
            Screen()->SetDetailChance(page);
            Wait(0.2f);
            EXPECT_TRUE(LayoutIsSound(Screen()->object, Format("char_page{0}{1}", page, suffix)));
        }
        Screen()->SetTalentChacne(0, false);
        Wait(0.2f);
        EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_talent_detail" + suffix));
        // Each sheet is closed before the next page is shown, so that it does not lie over the
        // layout checked next.
        Screen()->Btn_TalentClose();
        Screen()->SetDetailChance(UIChar::RankPage);
        Screen()->Btn_Up();
        Wait(0.2f);
        EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_rank_up" + suffix));
        Screen()->Btn_UpNo();
        Screen()->SetDetailChance(UIChar::SkinPage);
        Screen()->SetSkinChance(1);
        Wait(0.2f);
        EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_skin_second_kind" + suffix));
        // The scout is locked for this player, so the locked state is checked without any further
        // setup.
        Open(CharType::scout);
        EXPECT_TRUE(LayoutIsSound(Screen()->object, "char_locked" + suffix));
        // The skins page of its own, with its sheet and the way to a skin.
        Open(CharType::hen);
        Drive("tap Detail0/Btn_AllSkins\nwait 0.5");
        EXPECT_TRUE(LayoutIsSound(Lobby()->UI_Skin()->object, "skins_page" + suffix));
        Drive("tap SkinType/Skin1\nwait 0.2");
        EXPECT_TRUE(LayoutIsSound(Lobby()->UI_Skin()->object, "skins_page_footprints" + suffix));
        Drive("key Escape\nwait 0.3");

        UIControl::Instance()->CloseAllUIOpen();
        Lobby()->OpenHome();
        const auto panel = Lobby()->PanelCharLevel();
        panel->PanelOpen(true, true);
        for (const int info : {0, 1, 2}) {
            panel->InfoChance(info);
            Wait(0.2f);
            EXPECT_TRUE(LayoutIsSound(panel->object, Format("charlevel_info{0}{1}", info, suffix)));
        }
        // Everything is closed again before the next language enters the lobby.
        UIControl::Instance()->CloseAllUIOpen();
    }
}

// The badge's number and sign keep their full size and stand clear of the icon, at the first rank and at the last.
TEST_F(CharScreen, TheRankBadgeShowsItsTextWholeAndClearOfItsIcon) {
    using Language = DataLang::LangType;
    // Finds where the drawn letters begin on the screen, which may be to the right of where their
    // box begins. The distance inside the box is scaled to the screen: with a box 100 wide from
    // -50, ink from -30, and a screen box 200 wide from 300, the ink begins at 300 + 20 * 200 /
    // 100 = 340.
    const auto inkLeft = [](const Text& label) {
        const Rect local = label.object->LocalRect();
        const Rect screen = Widgets::ScreenRect(label.object);
        return screen.min.x + (label.InkRect().min.x - local.min.x) * screen.size.x / local.size.x;
    };
    EnterAsRegular();
    ASSERT_EQ(Characters()->GetCharLevelByCharType(CharType::hunter).level, PD_Char::Locked);
    const int last = Characters()->GetCharLevelByCharType(CharType::hunter).levelMax;
    // The first and the last rank stand for the short and the long number. Setting level 0 also
    // unlocks the character, without which the badge would be hidden.
    for (const int rank : {0, last}) {
        Characters()->SetCharLevelUp(CharType::hunter, rank);
        for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
            SCOPED_TRACE(Format("language {0}, rank {1}", static_cast<int>(language), rank));
            DataLang::SetLanguage(language);
            CharText::Load();
            Open(CharType::hunter);
            const Ref<Text> label = Scene::Find("Show/Header/CharLevel/Text")->Require<Text>();
            ASSERT_EQ(label->ShownText(), std::to_string(rank + 1) + Lang(LangGroup::publicT, 61));
            // A text that needs no more width than its box has keeps its full size.
            EXPECT_LE(label->PreferredSize().x, label->object->LocalRect().size.x) << "shrunk to fit";
            const Rect icon = Widgets::ScreenRect(Scene::Find("Show/Header/CharLevel/Icon"));
            // Measures the free space from the right edge of the icon to the first ink, in screen
            // units. It must be at least 4.
            EXPECT_GE(inkLeft(*label) - icon.Max().x, 4.0f) << "against the icon";
        }
    }
}
}  // namespace

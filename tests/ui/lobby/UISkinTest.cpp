/*
 * Tests how a player picks a character and a skin before a match, buys a skin in the lobby and
 * scrolls the list of skins. The match tests start with ReachChickenSelect, which taps its way
 * from the lobby to the open pick, and then compare what is on screen with Me(), the match's own
 * entry for the player, and with the saved player data. The purchase test registers OneSkinStore
 * before it enters the lobby. The flick test builds a small list of its own and moves it frame by
 * frame.
 */
#include "ui/lobby/skins/UISkin.h"

#include "ui/lobby/skins/UISkinDrag.h"

#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "engine/widgets/Text.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "services/store/IAPServiceMgr.h"
#include "support/LayoutCheck.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/match/controls/SkillTip.h"
#include "ui/rooms/match/UIMatch.h"

namespace {

using namespace Zarn_IAPService;

constexpr int Body = static_cast<int>(SkinType::body);
// The skin numbers also name the cards, so StrawberryJam is the card Skin_6. The price is the one
// OneSkinStore asks for.
constexpr int Henrietta = 1, StrawberryJam = 6, StrawberryPrice = 180;

class Skins : public LobbyTest {
protected:
    // Ends with the pick open and its Ok button on screen, not yet pressed, so a test can still
    // change character and skin.
    void ReachChickenSelect() {
        EnterAsRegular();
        Drive(R"(
            tap Btn_PlayGame
            wait 0.5
            tap Mode/Btn_Match
            wait 0.5
            tap Group/Btn_CK
            wait-for Btn_MatchMyOk
            wait 0.5
            tap Btn_MatchMyOk
            wait-for ModuleMatch/Show/Btn_Ok 40
            wait 0.1)");
    }

    // The player is taken to be the first in the match's list, so this needs a live UIMatch with a
    // list that is not empty.
    static const UIMatch::PlayerInfo& Me() { return UIMatch::Instance()->list_player.front(); }
};

TEST_F(Skins, APickGoesToTheMatchButNotTwiceInHalfASecond) {
    ReachChickenSelect();
    EXPECT_FALSE(Shows("Char_person"));
    EXPECT_EQ(Scene::Find("Char_muscle")->SiblingIndex(), 0) << "a new character comes first";

    // Both taps run with no wait between them, so the second falls inside the half second and is
    // dropped: scout stays.
    Drive("tap Char_scout/Back\ntap Char_cure/Back");
    EXPECT_EQ(Me().Character(), CharType::scout);
    Drive("wait 0.5\ntap Char_cure/Back");
    EXPECT_EQ(Me().Character(), CharType::cure);
}

// Resting the mouse on a character's card shows a tip with each of its skills, named and explained.
TEST_F(Skins, APickCardsTipDescribesItsCharactersSkills) {
    ReachChickenSelect();
    int described = 0;
    for (const CharType type : AllCharTypes) {
        const std::string card = Format("Char_{0}/Back", EnumName(type));
        // Characters without a visible card are skipped, so the count at the end is needed to show
        // that the loop tested something.
        if (!Widgets::IsVisible(Scene::Find(card))) continue;
        Drive("hover " + card + " 0.8");
        const Ref<TipBox> tip = Scene::Find(card)->Require<SkillTip>()->tip;
        ASSERT_TRUE(Widgets::IsVisible(tip->object)) << EnumName(type);
        const std::string said = tip->text->GetText();
        // The tip holds its strings in escaped form, so the expected ones are escaped too before
        // they are looked for.
        EXPECT_THAT(said, testing::HasSubstr(Text::Escape(DataChar::Instance().GetCharInfoByType(type).name)));
        for (const DataSkill::SkillInfo& skill : DataChar::Instance().GetCharSkillByType(type)) {
            EXPECT_THAT(said, testing::HasSubstr(Text::Escape(Lang(LangGroup::charT, skill.name)))) << EnumName(type);
            EXPECT_THAT(said, testing::HasSubstr(Text::Escape(Lang(LangGroup::charT, skill.info)))) << EnumName(type);
        }
        // The layout is checked on the first visible card alone; the texts are checked on all the
        // visible ones.
        if (described++ == 0) {
            EXPECT_TRUE(LayoutIsSound({}, "pick-card-tip"));
        }
    }
    EXPECT_GE(described, 3);
}

TEST_F(Skins, AnOwnedSkinIsWornAtOnceAndAnotherNever) {
    // Skin 6 is given before the match is entered, while skin 7 stays unowned; the test taps both
    // cards.
    Player()->Skin()->SetSkinAdd(Body, StrawberryJam, true);
    ReachChickenSelect();
    // The third card lies below the sheet's edge until the list is flicked up a step.
    Drive("tap Btn_OpenSkin\nwait 0.5\ndrag Skin_6/Back 0 200 0.3\nwait 1\ntap Skin_7/Back");
    EXPECT_EQ(Me().skin[Body], Henrietta);
    Drive("tap Skin_6/Back\nwait 0.1\nexpect-text Skin_6/Back/State Wearing");
    EXPECT_EQ(Me().skin[Body], StrawberryJam);
    // The choice must reach the saved data for this character as well as the running match.
    EXPECT_EQ(Player()->Skin()->GetSkinUseByChar(CharType::hen)[Body], StrawberryJam);
}

// The back key closes the skins' list over the pick; with the list closed it leaves the pick open and says why.
TEST_F(Skins, TheBackKeyClosesTheSkinListAndThenCannotLeaveThePick) {
    ReachChickenSelect();
    Drive("tap Btn_OpenSkin\nwait-for ListSkin/Sheet 1\nkey Escape\nwait 0.3");
    EXPECT_FALSE(Shows("ListSkin/Sheet"));
    // The first Escape is used up by the list, so the refusal must not be said yet; the second one
    // brings it.
    EXPECT_FALSE(SaysAnywhere(Lang(LangGroup::publicT, 91)));
    EXPECT_TRUE(Shows("ModuleMatch/Show/Btn_Ok"));
    Drive("key Escape\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere(Lang(LangGroup::publicT, 91)));
    EXPECT_TRUE(Shows("ModuleMatch/Show/Btn_Ok"));
}

TEST_F(Skins, ALockedCharacterIsOnlyOfferedUntilItIsUnlocked) {
    ReachChickenSelect();
    // The tap on the locked engineer leaves hen as the character, and the skin button then answers
    // with a message instead of opening the sheet.
    Drive("tap Btn_OpenSkin\nwait 0.5\ntap Char_engineer/Back\ntap Btn_OpenSkin");
    EXPECT_EQ(Me().Character(), CharType::hen);
    EXPECT_FALSE(Shows("ListSkin/Sheet"));
    EXPECT_TRUE(SaysAnywhere(Lang(LangGroup::skin, 24)));

    Player()->CharLevel()->SetCharLevelUp(CharType::engineer, 0);
    // The lock goes from the card with no further tap, while the pick stays open.
    EXPECT_FALSE(Shows("Char_engineer/Back/LockBack"));
    Drive("tap Btn_OpenSkin\nwait-for ListSkin/Sheet 1");
}

TEST_F(Skins, ThePickerDoesNotOutliveAMatchThatBroke) {
    ReachChickenSelect();
    // The break is played by calling the two handlers directly, so the run type is set to net by
    // hand first.
    GameData::GManager::Instance().runType = GameRunType::net;
    UIMatch::Instance()->Net_MyMatchUnlink();
    UIMatch::Instance()->Net_MatchKickMe("", true);
    EXPECT_TRUE(Shows("Btn_PlayGame"));
    EXPECT_FALSE(Shows("ModuleSkin/Show"));
}

// A store that is enabled and sells one skin, so a purchase needs no real store service.
struct OneSkinStore : IAPService {
    bool IsEnable() const override { return true; }
    std::vector<SkinBudget> GetAllSkinBudget() const override {
        return {{SkinType::body, StrawberryJam, StrawberryPrice, 50002}};
    }
};

TEST_F(Skins, ASkinIsPaidForOnceAndOnlyWithEnoughRubies) {
    const auto makeStore = [](const IAPUserInfo&) { return std::make_unique<OneSkinStore>(); };
    IAPServiceMgr::Instance().Register(ServiceEnum::GOOGLE, makeStore);
    Player()->IAP()->Net_IAPInit(true, {});
    EnterAsRegular();
    const auto skins = Lobby()->UI_Skin();
    // The page is opened by code and not through its button, so the main module is hidden by hand
    // and the mode is set before SkinOpen.
    Scene::Find("ModuleMain")->SetActive(false);
    skins->showMode = UISkin::ShowMode::skin;
    skins->SkinOpen();
    // Skin 7 is tapped first and skin 6 last, which leaves skin 6 as the one that the buy button
    // acts on.
    Drive(
        "wait 0.5\ntap Group1\ndrag Skin_6/Back 0 200 0.3\nwait 1\ntap Skin_7/Back\nwait-for GetWay 0\ntap "
        "Skin_6/Back");
    EXPECT_TRUE(LayoutIsSound({}, "skins"));

    constexpr std::string_view Buy = "tap SkinInfo/Btn_BuySkin\nwait 0.5\ntap PanelBuySkin/Show/Btn_BuySkin\nwait 0.5";
    // The first try is made without the rubies for it: it leads to the shop panel, which is closed
    // again, and the skin is still not owned.
    Drive(Buy);
    Drive("tap PanelToShop/Show/Btn_Close");
    EXPECT_FALSE(Player()->Skin()->CheakIsHaveSkin(Body, StrawberryJam));

    Player()->SetGoldAdd(500, true);
    Drive(Buy);
    // A second buy straight after the first must take nothing more: 500 - 180 = 320 is left, where
    // paying twice would leave 140.
    skins->Btn_SkinBuy();
    Drive("wait 0.5\ntap Btn_Equip\nwait 0.1\nexpect-text Skin_6/Back/State Wearing");
    EXPECT_EQ(Player()->GetGold(), 500 - StrawberryPrice);
}

TEST_F(Skins, TheFlickedListCoastsSlowsDownAndSettlesOnWholeSteps) {
    EnterAsRegular();
    const Ref<SceneObject> host = SceneObject::Create("Flick");
    const Ref<SceneObject> list = SceneObject::Create("List", host);
    const Ref<UISkinDrag> drag = host->Add<UISkinDrag>();
    drag->list = list;
    const auto flick = [](float dy) { return PointerEvent{.delta = {0, dy}}; };
    // It does nothing before it knows how many steps there are.
    drag->OnPointerDown({});
    drag->OnDrag(flick(400));
    Step(5);
    EXPECT_EQ(list->AnchoredPosition().y, 0);

    // One step leaves nothing to scroll. With three, the last step rests at 2 * 140 = 280 and the
    // range goes half a step further, 280 + 70 = 350.
    drag->InitSize(1);
    EXPECT_EQ(drag->SizeMax(), 0);
    drag->InitSize(3);
    EXPECT_EQ(drag->SizeMax(), 350);
    // Let go at 100 a frame, it coasts 100 + 50 + 25 + 12 + 6 + 3 + 1 = 197 and settles on the first step.
    drag->OnPointerDown({});
    drag->OnPointerUp(flick(100));
    // The coast ends at 197, which is 57 from the step at 140 and 83 from the one at 280, so the
    // nearer first step wins.
    Step(60);
    EXPECT_EQ(drag->Step(), 1);
    EXPECT_NEAR(list->AnchoredPosition().y, 140, 0.5);
    // Held, it follows the finger alone, and never past the last step.
    drag->OnPointerDown({});
    // Ten frames of 100 ask for 1000, far past the end of the range. The release carries no
    // movement, so no coast follows and the list falls back to 280.
    for (int frame = 0; frame < 10; ++frame) {
        drag->OnDrag(flick(100));
        Step(1);
    }
    drag->OnPointerUp({});
    Step(60);
    EXPECT_EQ(drag->Step(), 2);
    EXPECT_NEAR(list->AnchoredPosition().y, 280, 0.5);
    // Fewer steps later keep it within the new range.
    drag->InitSize(2);
    // No frame runs in between, so InitSize itself must bring the list back from 280; the limit
    // for two steps is 140 + 70 = 210.
    EXPECT_LE(list->AnchoredPosition().y, 210);
}

}  // namespace

/*
 * Covers the parts of the store that work with rubies: exchanges, skins and the recycling of spare
 * clips, along with the layout of their tabs and toasts. Most tests enter the lobby, set the
 * player's rubies or clips, tap through the store and then compare the player's data with what is
 * on screen. Recycling adds a fixed stock of spare clips worth 72 rubies, and StoreWithVideos an
 * ad configuration that makes videos available. The server's answer to a recycling is handed
 * straight to the panel here, without a connection.
 */
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "playerdata/inventory/PD_Item.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/inventory/PD_Skin.h"
#include "sdk/engage/AdManager.h"
#include "services/ZarnZuvManager.h"
#include "support/LayoutCheck.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/WalkLanguages.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/store/BudgetsPanel.h"
#include "ui/lobby/store/Panel_IAPStore.h"
#include "ui/lobby/store/RecyclePanel.h"

namespace {

using Store = LobbyTest;

// The price depends on the range the id falls in, and the cases sit on or near the edges of the
// ranges. Three of id 99 bring 3 * 12 = 36, while two of id 100 bring 2 * 10 = 20.
TEST(RecycleValue, EachKindOfPieceHasItsPrice) {
    struct Case {
        int itemId, count, rubies;
    };
    // Ids -1, 11000 and 21000 are worth nothing whatever the count. Nine of 16001 bring the same
    // 40 as one of 16000, so the count does not multiply the price there.
    const Case cases[] = {
        {-1, 5, 0},     {0, 1, 12},    {99, 3, 36},   {100, 2, 20},   {999, 1, 10},   {1000, 2, 700},
        {5999, 1, 350}, {6000, 3, 60}, {11000, 4, 0}, {16000, 1, 40}, {16001, 9, 40}, {21000, 2, 0},
    };
    for (const auto& [itemId, count, rubies] : cases) {
        EXPECT_EQ(RecyclePanel::GetRecycleRuby(itemId, count), rubies) << itemId << " x" << count;
    }
}

// GiveSpareClips may run before or after the lobby is entered, but before the recycling tab is
// opened, as the list is built on opening.
class Recycling : public Store {
protected:
    // Three power clips at their top level, with one, two and three spare clips.
    void GiveSpareClips() {
        const auto clips = Player()->PowerClip();
        for (int index = 0; index < 3; ++index) {
            const auto& clip = clips->GetAllPowerClip()[index];
            // The counts 1, 2 and 3 at 12 rubies each give rows of 12, 24 and 36 and a total of
            // 72. The different figures let a test tell the rows apart.
            clips->SetPowerClip(clip.itemId, clip.levelMax, index + 1, true);
        }
    }

    // Starts from the lobby, so a store that is already open has to be closed first. The panel it
    // returns stays the same object when the store is closed and opened again.
    Ref<RecyclePanel> OpenRecycling() {
        Drive("tap Btn_Shop\nwait 0.5\ntap Tab2\nwait 0.3");
        return Screens::Get<Panel_IAPStore>()->recyclePanel;
    }
};

TEST_F(Recycling, SpareClipsAreListedWithTheirRubiesAndTheirTotal) {
    GiveSpareClips();
    EnterAsRegular();
    const Ref<RecyclePanel> panel = OpenRecycling();
    ASSERT_EQ(panel->Offered().size(), 3u);
    EXPECT_EQ(panel->Total(), 72);
    EXPECT_TRUE(SaysAnywhere("72"));
    // Each row's own figure is looked for besides the total, so a right sum over wrong rows would
    // not pass.
    for (const char* rubies : {"12", "24", "36"}) EXPECT_TRUE(SaysAnywhere(rubies)) << rubies;
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreRecycle"));
}

// No DBClient is set up here, so the request has nowhere to go. The refusal must leave the rubies,
// the three spare pieces and the offered total as they were.
TEST_F(Recycling, OfflineTheRequestIsRefusedAndNothingChanges) {
    GiveSpareClips();
    EnterAsRegular();
    const int rubies = Player()->GetGold();
    const Ref<RecyclePanel> panel = OpenRecycling();
    Drive("tap Btn_Recycle\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_recycle_offline)));
    // The toast hangs below the store's title, not over it.
    const Ref<SceneObject> title = Screens::Get<Panel_IAPStore>()->object->Find("Show/Header");
    ASSERT_TRUE(title && Widgets::IsVisible(title));
    // Without this flag the loop would pass when no toast is visible at all, and the overlap would
    // never have been checked.
    bool toastShown = false;
    for (const Ref<UIToast> toast : Scene::FindAll<UIToast>()) {
        if (!Widgets::IsVisible(toast->object)) continue;
        toastShown = true;
        EXPECT_FALSE(Widgets::ScreenRect(toast->object).Overlaps(Widgets::ScreenRect(title)));
    }
    EXPECT_TRUE(toastShown);
    Shot("store-toast");
    EXPECT_EQ(Player()->GetGold(), rubies);
    EXPECT_EQ(Player()->Item()->GetAllItemOverage().size(), 3u);
    EXPECT_EQ(panel->Total(), 72);
}

TEST_F(Recycling, AnAnswerBooksTheRubiesEmptiesThePiecesAndAFailureBooksNothing) {
    GiveSpareClips();
    EnterAsRegular();
    const int rubies = Player()->GetGold();
    const Ref<RecyclePanel> panel = OpenRecycling();
    // The ids are copied before any answer is taken, because a successful answer empties the
    // panel's offer.
    std::vector<int32_t> ids;
    for (const BoxClipInfo& entry : panel->Offered()) ids.push_back(entry.id);

    // A negative figure stands for a failure: the notice appears, but neither the rubies nor the
    // pieces change, so the player can try again.
    panel->TakeAnswer(-1, {});
    EXPECT_EQ(Player()->GetGold(), rubies);
    EXPECT_EQ(Player()->Item()->GetAllItemOverage().size(), 3u);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_recycle_failed)));

    panel->TakeAnswer(70, ids);  // The backend's figure is booked, not our estimate.
    EXPECT_EQ(Player()->GetGold(), rubies + 70);
    EXPECT_TRUE(Player()->Item()->GetAllItemOverage().empty());
    EXPECT_EQ(panel->Total(), 0);
    EXPECT_TRUE(panel->Offered().empty());
    EXPECT_TRUE(Shows("Recycle/List/Empty"));
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreRecycleEmpty"));

    // Reopened, the list is built again from what the player now has.
    GiveSpareClips();
    // The clips were given while the store was open with an emptied list. Closing and reopening
    // makes the panel read them, and the total is 72 again.
    Drive("key Escape\nwait 0.3");
    OpenRecycling();
    EXPECT_EQ(panel->Total(), 72);
}

// The toast that tells a player who is short of rubies hangs clear of the store's title and of its tabs, in every
// language and shape of the window.
TEST_F(Store, TheToastOfTooFewRubiesLeavesTheTitleAndTheTabsReadable) {
    for (const DataLang::LangType language : WalkLanguages) {
        SCOPED_TRACE(LanguageCode(language));
        DataLang::SetLanguage(language);
        EnterAsRegular();
        // SetGoldAdd takes a difference, so subtracting the present amount lands on exactly 29,
        // one ruby short of the first exchange's price of 30.
        Player()->SetGoldAdd(29 - Player()->GetGold(), false);
        Drive("tap Btn_Shop\nwait 0.5");
        const Ref<SceneObject> window = Screens::Get<Panel_IAPStore>()->object->Find("Show");
        // A common wide window, a much wider one and a nearly square one. The place of the toast
        // is compared with the header and the tabs in each of them.
        for (const Vec2i& size : {Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}}) {
            SCOPED_TRACE(size.x);
            Screen::SetSize(size);
            Drive("wait 0.2\ntap Exchange/List/Move/Tile1\nwait 0.3");
            bool toastShown = false;
            for (const Ref<UIToast> toast : Scene::FindAll<UIToast>()) {
                if (!Widgets::IsVisible(toast->object)) continue;
                toastShown = true;
                const Rect shown = Widgets::ScreenRect(toast->object);
                for (const char* part : {"Header", "Tabs"}) {
                    EXPECT_FALSE(shown.Overlaps(Widgets::ScreenRect(window->Child(part)))) << part;
                }
            }
            EXPECT_TRUE(toastShown);
            Shot(Format("store-short-{0}-{1}", LanguageCode(language), size.x));
            // Gives this toast time to go, so that the one measured at the next size is that
            // size's own.
            Drive("wait 2.5");
        }
        // The screen size outlasts the loop, so it is put back before the next language enters the
        // lobby.
        Screen::SetSize({1280, 720});
        Drive("key Escape\nwait 0.5");
    }
}

// One player goes through the whole range: refused with 29 rubies, then 1000 - 30 = 970 after the
// exchange and 970 - 240 = 730 after the skin, the amount that must still be there after the
// restart.
TEST_F(Store, ExchangesAreBoughtWithRubiesAndASkinIsNotPaidForTwice) {
    EnterAsRegular();
    // Too few rubies: the player is told so at once, and asked nothing.
    Player()->SetGoldAdd(29 - Player()->GetGold(), false);
    Drive("tap Btn_Shop\nwait 0.5\ntap Exchange/List/Move/Tile1\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_store_buy_failed)));
    // The shortage is found before the confirmation is asked for, so the dialog must not have been
    // opened.
    EXPECT_FALSE(PopWindow_Comfire::GetWindow()->object->ActiveSelf());
    EXPECT_EQ(Player()->GetGold(), 29);
    Drive("key Escape\nwait 2.5");

    Player()->SetGoldAdd(1000 - Player()->GetGold(), false);
    const int coins = Player()->GetCoin();
    Drive("tap Btn_Shop\nwait 0.5");
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreExchange"));
    // The first exchange: 30 rubies for 600 coins.
    Drive("tap Exchange/List/Move/Tile1\nwait 0.3\ntap SumbitBtn\nwait 0.5");
    EXPECT_EQ(Player()->GetGold(), 970);
    EXPECT_EQ(Player()->GetCoin(), coins + 600);

    Drive("tap Tab1\nwait 0.5");
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreSkins"));
    Drive("tap Skins/List/Move/Tile1\nwait 0.3\ntap SumbitBtn\nwait 0.5");
    EXPECT_EQ(Player()->GetGold(), 970 - 240);
    EXPECT_TRUE(Player()->Skin()->CheakIsHaveSkin(0, 4));
    // Owned at once: a second tap, or a question still open from before, takes nothing more.
    Drive("tap Skins/List/Move/Tile1\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_commdoity_cantbuy)));
    // Calls the purchase directly, past the tile's own check, as a confirmation left open would.
    // Buy has to look at the ownership itself, or the 240 rubies would be taken twice.
    Screens::Get<Panel_IAPStore>()->skinsPanel->Buy(0);
    Drive("wait 0.5");
    EXPECT_EQ(Player()->GetGold(), 970 - 240);

    Restart();
    EXPECT_EQ(Player()->GetGold(), 730);
    EXPECT_TRUE(Player()->Skin()->CheakIsHaveSkin(0, 4));
}

// A skin that the player has come to own since the tab was filled, from a box or the skin screen, shows as owned when
// the tab opens again.
TEST_F(Store, ASkinOwnedSinceTheTabWasFilledShowsAsOwned) {
    EnterAsRegular();
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab1\nwait 0.5");
    // The price label is kept across closing and reopening. The test therefore shows that the
    // existing tile is brought up to date, and it would not notice a new tile put in its place.
    const Ref<SceneObject> price = Scene::Find("Skins/List/Move/Tile1/Price/Value");
    ASSERT_TRUE(price);
    EXPECT_NE(price->Require<Text>()->GetText(), Tr(Txt::string_commodity_sellout));
    Drive("key Escape\nwait 0.3");
    // Skin 0, 4 is the one that Tile1 sells. It is added straight to the player's data, so the
    // store is not told of it and has to find out when it opens.
    Player()->Skin()->SetSkinAdd(0, 4, true);
    Drive("tap Btn_Shop\nwait 0.5");
    EXPECT_EQ(price->Require<Text>()->GetText(), Tr(Txt::string_commodity_sellout));
}

// The names of the exchange tab's tiles, as shown.
std::vector<std::string> ExchangesShown() {
    std::vector<std::string> names;
    for (const Ref<ItemUIBudget> tile : Scene::FindAll<ItemUIBudget>()) {
        // Tiles of a closed tab are inactive and drop out. The object named plain "Tile" is left
        // out as well; the tiles that the tests tap carry a number.
        if (tile->object->ActiveInHierarchy() && tile->object->name != "Tile")
            names.push_back(tile->nameText->ShownText());
    }
    return names;
}

// Ad tickets stand in for videos: the desktop game, which shows none, sells no tickets; with a video network they are
// sold beside the coins.
TEST_F(Store, AdTicketsAreSoldOnlyWhereAVideoCanBeShown) {
    EnterAsRegular();
    // The rest of the test means something only if no video can be shown, so this condition is
    // checked first and ends the test when it does not hold.
    ASSERT_FALSE(ZarnZuvManager::Instance().IsVideoReady());
    Drive("tap Btn_Shop\nwait 0.5");
    const auto names = ExchangesShown();
    // The coins are looked for as well, since an empty list would also contain no tickets.
    EXPECT_THAT(names, testing::Contains("Handful of Coins"));
    EXPECT_THAT(names, testing::Not(testing::Contains(testing::HasSubstr("Ad Tickets"))));
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreExchangeNoTickets"));
}

class StoreWithVideos : public Store {
protected:
    // This is done in the constructor because the test framework runs it before SetUp and the test
    // body, so the configuration is in place before the lobby is entered.
    StoreWithVideos() {
        WriteAsset(
            "Zuv/AdManagerConfig.txt",
            R"({"$type":"Zuv.BaseManager.SaveHelper","platform":2,"region":0,"sdks":{"$type":"Zuv.BaseManager.PlatformSDKs","Android":{"$type":"Zuv.BaseManager.SDKInfoList","$values":[{"$type":"Zuv.DummyAdSDKInfo","IsActive":true}]}},"customDic":{"$type":"Zuv.ConfigDic"}})");
        // The replaced source calls back at once with nullptr, so the ad manager gets its answer
        // without a request and goes by the file written above.
        Zuv::AdManager::MediationConfigSource() = [](auto callback) { callback(nullptr); };
    }
};

TEST_F(StoreWithVideos, SellsAdTickets) {
    EnterAsRegular();
    ASSERT_TRUE(ZarnZuvManager::Instance().IsVideoReady());
    // PanelAdThree may come up over the lobby when videos are available. It is closed with Escape
    // if it shows, as it could otherwise take the tap on the shop button.
    Drive("when-visible PanelAdThree/Back 1 key Escape\nwait 0.3\ntap Btn_Shop\nwait 0.5");
    EXPECT_THAT(ExchangesShown(), testing::Contains("Ad Tickets"));
}

TEST_F(Store, TheSkinTabShowsAllSkinsOrOneSidesOnly) {
    EnterAsRegular();
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab1\nwait 0.5");
    // The exchange tab uses the same tile type, so only tiles active in the hierarchy count, which
    // limits the figure to the open tab.
    const auto shownTiles = [] {
        return std::ranges::count_if(Scene::FindAll<ItemUIBudget>(), [](Ref<ItemUIBudget> tile) {
            return tile->object->ActiveInHierarchy() && tile->object->name != "Tile";
        });
    };
    const auto all = shownTiles();
    Drive("tap Split1\nwait 0.3");
    const auto hunters = shownTiles();
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreSkinsHunters"));
    Drive("tap Split2\nwait 0.3");
    const auto chickens = shownTiles();
    EXPECT_GT(hunters, 0);
    EXPECT_GT(chickens, 0);
    // Together with the two checks for more than zero, the sum shows that the sides split the
    // skins without a gap: a skin missing from both filters would make it too small.
    EXPECT_EQ(hunters + chickens, all);
    Drive("tap Split0\nwait 0.3");
    EXPECT_EQ(shownTiles(), all);
}

// With spare clips to recycle, and the question before a purchase.
TEST_F(Recycling, EveryTabAndTheQuestionLayOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        DataLang::SetLanguage(language);
        EnterAsRegular();
        // The clips are given anew in each round and before the store opens, so that the recycling
        // tab has rows to lay out and not its empty text.
        GiveSpareClips();
        const std::string suffix = std::to_string(static_cast<int>(language));
        EXPECT_TRUE(LayoutIsSound(Lobby()->UI_PlayerMain()->object, "Home" + suffix));
        Drive("tap Btn_Shop\nwait 0.5");
        const Ref<Panel_IAPStore> store = Screens::Get<Panel_IAPStore>();
        for (const int tab : {0, 1, 2}) {
            store->Btn_Tab(tab);
            Drive("wait 0.3");
            EXPECT_TRUE(LayoutIsSound(store->object, fmt::format("Store{}-{}", tab, suffix)));
        }
        EXPECT_FALSE(Shows("Recycle/List/Empty"));
        store->Btn_Tab(1);
        Player()->SetGoldAdd(1000 - Player()->GetGold(), false);  // A price that can be paid is asked about.
        Drive("wait 0.3\ntap Skins/List/Move/Tile1\nwait 0.3");
        ASSERT_TRUE(Shows("SumbitBtn"));
        EXPECT_TRUE(LayoutIsSound({}, "StoreAsk-" + suffix));
        // The question is cancelled, not confirmed: a bought skin would count as owned, and the
        // next language would get a refusal in place of the question.
        Drive("tap CancelBtn\nwait 0.3\nkey Escape\nwait 0.3");
        EXPECT_FALSE(store->IsOpen());
    }
}

}  // namespace

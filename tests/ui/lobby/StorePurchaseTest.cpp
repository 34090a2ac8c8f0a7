/*
 * Drives purchases for real money through the lobby's store, with the payment side played by a
 * ScriptedPurchase and the server by a ScriptedPeer on a local port. PaidStore registers a store
 * factory with a small fixed book, enters the lobby and then connects a DBClient; the tests tap
 * tiles and read back rubies, texts, overlays and counts of requests. A purchase runs from the
 * detail window through payment to a grant request, which the peer answers with 300 rubies or with
 * no record. The last two tests run on the plain LobbyTest, one without a paid store and one with
 * goods left by an earlier purchase.
 */
#include <gmock/gmock.h>

#include "backend/DBClient.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "playerdata/LastData.h"
#include "playerdata/inventory/PD_IAP.h"
#include "sdk/iap/IAPManager.h"
#include "services/store/IAPServiceMgr.h"
#include "services/store/ZuvIAPService.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedPeer.h"
#include "support/ScriptedPurchase.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/store/DetailInfoWindow.h"
#include "ui/lobby/store/Panel_IAPStore.h"

namespace {

using namespace Zarn_IAPService;
using enum DBMsgType;

// The server's grant: 300 rubies.
const Bytes Rubies300 = Hex("0000 0100 2C010000");

// Every offer costs 6 and holds 300 rubies, so the tests can check the price text and the booked
// amount whichever tile they tap. The type decides the tab: 0 lands among the rubies on Tab3, 1
// among the packs on Tab4. The limit goes into nBuyCnt; only the pack made with 1 is expected to
// sell out.
std::shared_ptr<CashStore::Commodity> Offer(std::string payCode, int type, int limit = 0) {
    auto commodity = std::make_shared<CashStore::Commodity>();
    commodity->payCode = std::move(payCode);
    commodity->commodityType = type;
    commodity->price = 6;
    commodity->nBuyCnt = limit;
    commodity->goodsList = {std::make_shared<GoodsBook::GoodsInfo>(GoodsBook::GoodsInfo::Goods_Ruby, 300)};
    return commodity;
}

// 5000 coins and 20 rubies for 120 rubies.
GoodsBook::BudgetPtr Exchange() {
    auto exchange = std::make_shared<GoodsBook::BudgetInfo>();
    exchange->incomes = {std::make_shared<GoodsBook::GoodsInfo>(GoodsBook::GoodsInfo::Goods_Coin, 5000),
                         std::make_shared<GoodsBook::GoodsInfo>(GoodsBook::GoodsInfo::Goods_Ruby, 20)};
    // The outlay is in rubies, and its 120 is the text that the purchase window must show beside
    // the currency icon.
    exchange->outlays = std::make_shared<GoodsBook::GoodsInfo>(GoodsBook::GoodsInfo::Goods_Ruby, 120);
    return exchange;
}

// A store that sells for money, played by the scripted purchase service, with the server on a loopback peer.
class PaidStore : public LobbyTest {
protected:
    // The factory, the scripted SDK and Net_IAPInit come before EnterAsRegular, so that the lobby
    // is entered with a store that sells for money. Connect comes last, which is why the factory
    // hands the service a callback that reads db when it is called: at the time of registration db
    // is still null.
    void SetUp() override {
        const auto makeStore = [this](const IAPUserInfo& user) {
            auto dated = Offer("week", 1);
            dated->isTimer = true;
            // Twelve hours ahead leaves less than a day, which brings out the last-day text that
            // the pack test looks for.
            dated->end = DateTime::Now().AddHours(12);
            auto tokens = std::make_shared<CashStore::CashTokenCommodity>();
            // Only the Commodity part is assigned through the base reference; the two gifts belong
            // to the derived type and are set afterwards.
            static_cast<CashStore::Commodity&>(*tokens) = *Offer("ruby680", 0);
            tokens->gift = std::make_shared<GoodsBook::GoodsInfo>(GoodsBook::GoodsInfo::Goods_Ruby, 68);
            tokens->fpGift = std::make_shared<GoodsBook::GoodsInfo>(GoodsBook::GoodsInfo::Goods_Ruby, 680);
            // The order here fixes the tile numbers within each tab: ruby300 and ruby680 are Tile1
            // and Tile2 of the rubies, gift1 and week are Tile1 and Tile2 of the packs. Reordering
            // the book changes what the tests tap.
            std::vector<CashStore::CommodityPtr> book{Offer("ruby300", 0), Offer("gift1", 1, 1), dated, tokens};
            return std::make_unique<ZuvIAPService>(user.userID.empty() ? IAPUserInfo{"u7"} : user, std::move(book),
                                                   [this] { return db; });
        };
        IAPServiceMgr::Instance().Register(ServiceEnum::GOOGLE, makeStore);
        Zuv::IAPManager::Instance().SetStore(shop.MakeSDK());
        Player()->IAP()->Net_IAPInit(true, {});
        EnterAsRegular();
        Connect();
    }

    // The keep-alive answer is scripted before the client exists, so its first request already
    // finds a reply. KeepPaceWith gets a callback that tolerates a null db, because the client is
    // added only further down. The port is set before Step lets the scene run.
    void Connect() {
        peer.When(KeepAliveReq).Answer(KeepAliveRes, Bytes{1});
        peer.KeepPaceWith([this] { return db ? db->GetClient() : nullptr; });
        const Ref<SceneObject> host = SceneObject::Create("DBServer");
        host->tag = DBClient::Tag;
        db = host->Add<DBClient>();
        db->ServerPort = peer.Port();
        Step(2);
    }

    // The two grant helpers script the same request and may be called again in the middle of a
    // test: the late grant test starts with GrantNotReady and switches to GrantReady while the
    // window is still retrying.
    void GrantReady() { peer.When(CheckMyInAppPurchaseReq).Answer(CheckMyInAppPurchaseRes, Rubies300); }
    void GrantNotReady() { peer.When(CheckMyInAppPurchaseReq).Answer(NoInAppPurchaseRecord, "none"); }
    size_t GrantRequests() { return peer.Payloads(CheckMyInAppPurchaseReq).size(); }

    // Returns half a second after the tap on Btn_Buy, whatever came of the purchase. A test that
    // wants a certain outcome must script the shop and the peer before calling this.
    Ref<DetailInfoWindow> OpenAndBuy(std::string_view tab, std::string_view tile) {
        Drive(fmt::format("tap Btn_Shop\nwait 0.5\ntap {}\nwait 0.3\ntap {}\nwait 0.3", tab, tile));
        const Ref<DetailInfoWindow> window = Screens::Get<Panel_IAPStore>()->detailWindow;
        EXPECT_TRUE(window->object->ActiveInHierarchy());
        Drive("tap Detail/Box/Btn_Buy\nwait 0.5");
        return window;
    }

    ScriptedPurchase shop;
    ScriptedPeer peer;
    Ref<DBClient> db;
};

// The straight path: payment, grant, booking. One entry in shop.processed shows that the purchase
// was also finished on the payment side, and the closed Panel_Delay that the player is not left
// waiting.
TEST_F(PaidStore, ABoughtCommodityIsPaidGrantedAndBooked) {
    GrantReady();
    const int rubies = Player()->GetGold();
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab3\nwait 0.3\ntap Rubies/List/Move/Tile1\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere("¥6.00"));
    EXPECT_TRUE(LayoutIsSound(Screens::Get<Panel_IAPStore>()->object, "StoreDetail"));
    Drive("tap Detail/Box/Btn_Buy\nwait 0.5");
    EXPECT_EQ(Player()->GetGold(), rubies + 300);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::iaperr_short_ok)));
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_THAT(shop.processed, testing::SizeIs(1));
}

// The grant is scripted as ready on purpose: with a cancelled payment the server must not even be
// asked, so zero requests and unchanged rubies prove that the chain stops at the payment.
TEST_F(PaidStore, ACancelledPaymentEndsTheWaitWithANotice) {
    shop.payOutcomes = {Zuv::IAPResult::Cancel};
    GrantReady();
    const int rubies = Player()->GetGold();
    OpenAndBuy("Tab3", "Rubies/List/Move/Tile1");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::iaperr_short_ordercancle)));
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_EQ(Player()->GetGold(), rubies);
    EXPECT_EQ(GrantRequests(), 0u);
}

TEST_F(PaidStore, AGrantThatComesLateIsAskedForAgainEvery700Milliseconds) {
    GrantNotReady();
    const int rubies = Player()->GetGold();
    const Ref<DetailInfoWindow> window = OpenAndBuy("Tab3", "Rubies/List/Move/Tile1");
    // The service's own tries, then the window's, 700 ms apart: after three of its retries the goods come.
    ASSERT_EQ(GrantRequests(), size_t{ZuvIAPService::GrantTries});
    EXPECT_TRUE(Panel_Delay::Instance()->IsOpen());
    // The first of the window's own retries. The 0.6 seconds waited next are shorter than the 0.7
    // between two tries, so the count has to stand still during them.
    ASSERT_TRUE(WaitUntil([&] { return GrantRequests() == ZuvIAPService::GrantTries + 1; }, 1));
    Wait(0.6f);
    EXPECT_EQ(GrantRequests(), size_t{ZuvIAPService::GrantTries} + 1);
    ASSERT_TRUE(WaitUntil([&] { return GrantRequests() == ZuvIAPService::GrantTries + 3; }, 2));
    // Three retries have failed by now. The fourth falls within the following second and finds the
    // goods, hence a RetureCnt of 4 and 300 more rubies.
    GrantReady();
    Wait(1);
    EXPECT_EQ(window->RetureCnt(), 4);
    EXPECT_EQ(Player()->GetGold(), rubies + 300);
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_FALSE(Shows("PopWindowComfire"));
}

// Three stages are told apart by the request count: the service's tries plus the automatic
// retries, then exactly one more for the player's confirmation, then none.
TEST_F(PaidStore, AfterElevenRetriesThePlayerMayAskOnceMoreThenIsToldTheDealIsOnRecord) {
    GrantNotReady();
    const int rubies = Player()->GetGold();
    const Ref<DetailInfoWindow> window = OpenAndBuy("Tab3", "Rubies/List/Move/Tile1");
    // With eleven retries this is 11 * 0.7 + 0.5 = 8.2 seconds. The spare half second lets the
    // last retry be answered but is shorter than another period.
    Wait(DetailInfoWindow::AutoRetries * 0.7f + 0.5f);
    EXPECT_EQ(GrantRequests(), size_t{ZuvIAPService::GrantTries} + DetailInfoWindow::AutoRetries);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::iaperr_detail_orderreture)));
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_TRUE(LayoutIsSound({}, "StoreRetry"));
    Drive("tap SumbitBtn\nwait 0.5");
    EXPECT_EQ(GrantRequests(), size_t{ZuvIAPService::GrantTries} + DetailInfoWindow::AutoRetries + 1);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::iaperr_detail_dealfaild)));
    // This tap only dismisses the notice. Two seconds would hold two more retry periods, so the
    // unchanged count shows that the asking has really ended.
    Drive("tap SumbitBtn\nwait 2");
    EXPECT_EQ(GrantRequests(), size_t{ZuvIAPService::GrantTries} + DetailInfoWindow::AutoRetries + 1);
    EXPECT_EQ(window->RetureCnt(), DetailInfoWindow::AutoRetries + 1);
    EXPECT_EQ(Player()->GetGold(), rubies);
    // The deal stays open: the next start grants it.
    EXPECT_THAT(shop.verified, testing::SizeIs(1));
}

// Holding back the verification keeps the purchase pending, so the overlay is certainly open when
// the store is closed under it. The ready grant must not be booked, as the purchase never gets
// that far.
TEST_F(PaidStore, ClosingTheStoreEndsTheWait) {
    shop.holdVerification = true;
    GrantReady();
    const int rubies = Player()->GetGold();
    OpenAndBuy("Tab3", "Rubies/List/Move/Tile1");
    ASSERT_TRUE(Panel_Delay::Instance()->IsOpen());
    Screens::Get<Panel_IAPStore>()->Btn_PanelClose();
    Drive("wait 0.3");
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen()) << "no overlay outlives the store";
    EXPECT_EQ(Player()->GetGold(), rubies);
}

// The pack with a limit of 1 is bought, its goods are revealed, and a second purchase of it is
// tried.
TEST_F(PaidStore, ALimitedPackIsSoldOutOnceBoughtAndADatedOneSaysItsLastDay) {
    GrantReady();
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab4\nwait 0.3");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_quotaFom_time02)));
    EXPECT_TRUE(SaysAnywhere(fmt::format(fmt::runtime(Tr(Txt::string_quotaFom_number)), 1)));
    Drive("tap Packs/List/Move/Tile1\nwait 0.3\ntap Detail/Box/Btn_Buy\nwait 3");
    EXPECT_TRUE(Panel_OpenBox::Instance()->IsOpen());  // The bought goods are revealed.
    Panel_OpenBox::Instance()->Btn_Close();
    Drive("wait 2");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_commodity_sellout)));
    // A pack's tile still shows what the pack holds, but the purchase refuses it.
    Drive("tap Packs/List/Move/Tile1\nwait 0.3");
    EXPECT_TRUE(Screens::Get<Panel_IAPStore>()->detailWindow->object->ActiveInHierarchy());
    Drive("tap Detail/Box/Btn_Buy\nwait 0.5");
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::string_commdoity_cantbuy)));
    // Still the one payment from the first purchase: the refusal comes before the payment side is
    // called, so the player is not charged for a pack that is sold out.
    EXPECT_EQ(shop.payments, 1);
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
}

// Tile1 is a plain commodity and has neither badge. Tile2 is the token commodity with 68 rubies
// extra and 680 for a first purchase, which is still due as nothing has been bought in this test.
TEST_F(PaidStore, CurrencyTilesTellTheirExtraAndTheFirstPurchaseGift) {
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab3\nwait 0.3");
    EXPECT_FALSE(Shows("Rubies/List/Move/Tile1/Gift"));
    EXPECT_FALSE(Shows("Rubies/List/Move/Tile1/First"));
    EXPECT_TRUE(Shows("Rubies/List/Move/Tile2/Gift"));
    EXPECT_TRUE(SaysAnywhere(fmt::format(fmt::runtime(Tr(Txt::string_format_extragift)), 68)));
    EXPECT_TRUE(SaysAnywhere(fmt::format(fmt::runtime(Tr(Txt::FIRSTinvest)), 680)));
}

// The same window serves both kinds of product. It is opened on a commodity sold for money,
// without a currency icon, and then given the exchange, so the test also covers the switch from
// one to the other.
TEST_F(PaidStore, ThePurchaseWindowShowsAnExchangeWithItsCurrencyAndBuysItNotForMoney) {
    Drive("tap Btn_Shop\nwait 0.5\ntap Tab3\nwait 0.3\ntap Rubies/List/Move/Tile1\nwait 0.3");
    const Ref<DetailInfoWindow> window = Screens::Get<Panel_IAPStore>()->detailWindow;
    EXPECT_FALSE(window->priceIcon->object->ActiveSelf());
    window->SetProduct(Exchange());
    Drive("wait 0.2");
    EXPECT_TRUE(window->priceIcon->object->ActiveSelf());
    EXPECT_EQ(window->priceText->GetText(), "120");
    // Counts the rows that are visible, not those that merely exist, since rows may stay in the
    // window inactive. The std::type_identity argument passes the row type to the lambda. The
    // exchange's two incomes must give two ItemUIGoods and no ItemUIPool.
    const auto shown = [&]<class Row>(std::type_identity<Row>) {
        return std::ranges::count_if(window->object->GetAllInChildren<Row>(),
                                     [](const Ref<Row>& row) { return row->object->ActiveInHierarchy(); });
    };
    EXPECT_EQ(shown(std::type_identity<ItemUIGoods>{}), 2);
    EXPECT_EQ(shown(std::type_identity<ItemUIPool>{}), 0);
    Drive("tap Detail/Box/Btn_Buy\nwait 0.5");
    EXPECT_EQ(shop.payments, 0);
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
}

TEST_F(PaidStore, EveryTabAndTheWindowsLayOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        SCOPED_TRACE(static_cast<int>(language));
        // The language is set before the lobby is entered, so the screens are entered in it. The
        // number in the suffix keeps the layouts of the three languages apart by name.
        DataLang::SetLanguage(language);
        EnterAsRegular();
        const std::string suffix = std::to_string(static_cast<int>(language));
        Drive("tap Btn_Shop\nwait 0.5");
        const Ref<Panel_IAPStore> store = Screens::Get<Panel_IAPStore>();
        for (const int tab : {0, 1, 2, 3, 4}) {
            store->Btn_Tab(tab);
            Drive("wait 0.3");
            EXPECT_TRUE(LayoutIsSound(store->object, fmt::format("PaidStore{}-{}", tab, suffix)));
        }
        Drive("tap Packs/List/Move/Tile2\nwait 0.3");
        EXPECT_TRUE(LayoutIsSound(store->object, "StoreDetail-" + suffix));
        store->detailWindow->SetProduct(Exchange());
        Drive("wait 0.2");
        EXPECT_TRUE(LayoutIsSound(store->object, "StoreDetailExchange-" + suffix));
        // The round must end with the store closed, because the next one enters the lobby and taps
        // Btn_Shop again.
        Drive("tap Detail/Box/Btn_Close\nwait 0.3\nkey Escape\nwait 0.3");
        EXPECT_FALSE(store->IsOpen());
    }
}

TEST_F(LobbyTest, ThePlainStoreShowsNothingSoldForMoney) {
    EnterAsRegular();
    Drive("tap Btn_Shop\nwait 0.5");
    EXPECT_TRUE(Shows("Tabs/Tab0"));
    EXPECT_FALSE(Shows("Tabs/Tab3"));
    EXPECT_FALSE(Shows("Tabs/Tab4"));
    // Hiding the tab's button is not enough: a direct call for tab 3 must also be turned down and
    // leave the exchange tab showing.
    Screens::Get<Panel_IAPStore>()->Btn_Tab(3);
    EXPECT_EQ(Screens::Get<Panel_IAPStore>()->Shown(), Panel_IAPStore::Tab::exchange);
}

// The goods are put into LastData before the lobby is entered, since the entry is what books them.
// The flag and the list must both be cleared afterwards, or the next entry would book the 300
// rubies again.
TEST_F(LobbyTest, GoodsOfAnEarlierPurchaseAreShownAndBookedOnEntry) {
    const Ref<PlayerData::LastData> last = PlayerData::LastData::Instance();
    last->haveIAPItem = true;
    last->list_iapItem = {{BoxClipInfo::Currency, BoxClipInfo::Ruby, 300}};
    const int rubies = Player()->GetGold();
    EnterAsRegular();
    Wait(0.5f);
    EXPECT_EQ(Player()->GetGold(), rubies + 300);
    EXPECT_TRUE(SaysAnywhere(Tr(Txt::publicT_48)));
    EXPECT_FALSE(last->haveIAPItem);
    EXPECT_TRUE(last->list_iapItem.empty());
}

}  // namespace

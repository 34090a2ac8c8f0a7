#include "devtools/samples/StoreSamples.h"

#include <fmt/format.h>

#include <boost/json.hpp>

#include "devtools/samples/ProviderStandIns.h"
#include "devtools/samples/PurchasePage.h"
#include "devtools/samples/SampleSettings.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "sdk/core/AppIdentity.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/iap/IAPManager.h"

DEFINE_COMPONENT(MidasIAPTest)
DEFINE_COMPONENT(IAPTest, InitTestUser, ChangeSKU, BuyAnotherButtonClicked, clearTextInfo, GetAllPurchase,
                 GetUnProcessed, GetAllDetails, GetSubscription, RestorePurchase, UpdateClientID, ExitSDK)

using namespace Zuv;

namespace {

// Kept outside the component, so the list and the chosen index are still there when the sample is
// created again. Only the reference to the running sample is reset when that sample goes.
AppStatic<std::vector<IAPProductInfo>> products;
AppStatic<int32_t> productIndex;
AppStatic<Ref<IAPTest>> live;

// Makes a random id in the usual 8-4-4-4-12 grouping: 32 hexadecimal digits and four dashes, 36
// characters in all. The digits are purely random; no version or variant digit is set.
std::string NewGuid() {
    std::string id;
    constexpr const char* Hex = "0123456789abcdef";
    for (int index = 0; index < 32; ++index) {
        // The index counts digits, not characters, so the dashes already added do not shift the
        // later groups.
        if (index == 8 || index == 12 || index == 16 || index == 20) id += '-';
        // Hex has 16 digits, at 0 to 15, so this relies on the integer Range leaving out its upper
        // bound.
        id += Hex[Random::Range(0, 16)];
    }
    return id;
}

}  // namespace

std::vector<IAPProductInfo>& IAPTest::Products() {
    return *products;
}

IAPTest* IAPTest::Instance() {
    return live->Get();
}

int32_t& IAPTest::SelectedIndex() {
    return *productIndex;
}

// The order matters here: the list is filled first because Init is handed the products. A list
// left by an earlier instance is used as it is, and the cache is read only when there is none.
void IAPTest::OnCreate() {
    if (Products().empty()) {
        const std::string cached = PrefHelper::GetString(KEY_IAPPRODUCT_CACHE);
        if (!cached.empty()) {
            try {
                // The assignment happens after Decode has returned, so a cache that throws leaves
                // the list empty and the sample starts without products.
                Products() = PurchasePage::Decode(cached);
            } catch (const std::exception& error) {
                Log::Warning("[IAPTest]The product cache cannot be read: {}", error.what());
            }
        }
    }
    Log::Info("[IAPTest]{}", PurchasePage::Encode(Products()));
    *live = Ref<IAPTest>{this};
    Log::Info("[IAPTest]DeviceID:{}", DeviceID::GetDeviceID());
    // The answer arrives in a callback. Open deals are closed only after an Ok result, whereas the
    // SDK entry below depends on HasStore alone.
    IAPManager::Instance().Init(Products(), {this, [this](IAPResult result) {
                                                 Log::Info("[IAPTest]SDK:{} init is {}",
                                                           IAPManager::Instance().HasStore() ? "store" : "none",
                                                           ResultText(result));
                                                 Log::Info("[IAPTest]DeviceID:{}", DeviceID::GetDeviceID());
                                                 Log::Info("[IAPTest]UserID:{}", ServiceHelper::GetHeaderInfo().userid);
                                                 if (result == IAPResult::Ok) CloseOpenDeals();
                                                 // The check for an empty list keeps it at one entry
                                                 // should the callback run again.
                                                 if (m_availSDKInfo.empty() && IAPManager::Instance().HasStore()) {
                                                     m_availSDKInfo = {"store"};
                                                 }
                                             }});
}

void IAPTest::OnDestroy() {
    // If a newer instance has already put itself in live, destroying this older one must not clear
    // that reference.
    if (live->Get() == this) *live = {};
}

// Each press makes a different user id and passes it on with the other four values empty.
void IAPTest::InitTestUser() {
    const std::string id = NewGuid();
    ServiceHelper::Init(id, "", "", "", "");
    Log::Info("[IAPTest]Init New user id:{}", id);
    Log::Info("[IAPTest]Android IMEI is:{}", ServiceHelper::Header::addinfo().android_id);
}

void IAPTest::ChangeSKU() {
    // The early return also protects the remainder below, which is undefined for a size of zero.
    if (Products().empty()) return Log::Info("[IAPTest]There are no products to choose from");
    // Steps to the next product and wraps at the end: with three products, 2 goes to 0. An index
    // left over from a longer list is brought back into range as well, so 4 becomes 5 % 3 = 2.
    SelectedIndex() = (SelectedIndex() + 1) % static_cast<int32_t>(Products().size());
    const IAPProductInfo& product = Products()[SelectedIndex()];
    buybutton1 = fmt::format("{0}\n{1}\n{2}{3}", product.name, product.sku, product.price, product.currencyCode);
}

// Adds one line for Draw. The flag picks the tag in front; with false, result OK, id 10001 and
// orders "a,b" the line reads "[result] result:OK id:10001 orderids:[a,b]".
void IAPTest::CallbackLine(bool transaction, const std::string& result, const std::string& id,
                           const std::string& orders) {
    m_callbackinfo.push_back(fmt::format("[{0}] result:{1} id:{2} orderids:[{3}]",
                                         transaction ? "transection" : "result", result, id, orders));
}

// Starts a purchase of the chosen product and reports it in two steps: one line with the sku for
// every answer, then one with the transaction ids, which stays empty on failure. Lines of the
// previous purchase are dropped first.
void IAPTest::BuyAnotherButtonClicked() {
    m_callbackinfo.clear();
    if (Products().empty()) return Log::Info("[IAPTest]There are no products to buy");
    // RefreshProducts may have put in a shorter list without touching this index. With three
    // products left, an index of 4 is lowered to 2. The list must not be empty here, or the upper
    // bound would be -1.
    SelectedIndex() = std::clamp(SelectedIndex(), 0, static_cast<int32_t>(Products().size()) - 1);
    // A copy, because the callback needs the sku later and the list may have been replaced by
    // then.
    const std::string sku = Products()[SelectedIndex()].sku;
    IAPManager::Instance().PurchaseItem(
        sku,
        {this, [this, sku](std::string result, std::string user, std::vector<IAPDeal> deals, std::vector<IAPDeal>) {
             Log::Info("[IAPTest] purchase callback:{}", result);
             CallbackLine(true, result, user, sku);
             if (result != "OK") return CallbackLine(false, result, user, "");
             std::vector<std::string> ids;
             for (const IAPDeal& deal : deals) {
                 // Overwritten for each deal. The last argument, user, fills the first placeholder
                 // through its position number {4}.
                 messagetext = fmt::format(
                     "[IAPTest] Clientid:{4},IAP TransactionID:{0},PayItem:{1},ExtraInfo:{2},ZUVOrderID:{3}",
                     deal.TransactionID, deal.PayItem, deal.ExtraInfo, deal.ZUVOrderID, user);
                 Log::Info("{}", messagetext);
                 ids.push_back(deal.TransactionID);
             }
             CallbackLine(false, result, user, fmt::format("{}", fmt::join(ids, ",")));
             // The deals are marked processed only after they have been logged and shown. A
             // successful answer without deals sends no request.
             if (!ids.empty()) IAPManager::Instance().MakePurchaseProcessed(ids, {});
         }});
}

void IAPTest::clearTextInfo() {
    m_callbackinfo.clear();
}

// Logs two JSON lines, first the deals still open and then those already processed. Any result but
// OK logs just that result.
void IAPTest::GetAllPurchase() {
    IAPManager::Instance().QueryAllPurchase(
        {this, [](std::string result, std::string, std::vector<IAPDeal> open, std::vector<IAPDeal> done) {
             if (result != "OK") return Log::Info("[IAPTest]GetAllPurchase:{}", result);
             Log::Info("{}", boost::json::serialize(PurchasePage::ToJson(open)));
             Log::Info("{}", boost::json::serialize(PurchasePage::ToJson(done)));
         }});
}

// Queries the open deals, collects their transaction ids and hands them over in one request.
// Nothing is marked when the query itself fails.
void IAPTest::CloseOpenDeals() {
    IAPManager::Instance().QueryUnprocessedPurchase(
        {this, [](std::string result, std::string, std::vector<IAPDeal> open) {
             if (result != "OK") return Log::Info("[IAPTest] initsdk failed:{}", result);
             std::vector<std::string> ids;
             for (const IAPDeal& deal : open) {
                 Log::Info("[IAPTest] TransactionID:{0},PayItem:{1}", deal.TransactionID, deal.PayItem);
                 ids.push_back(deal.TransactionID);
             }
             IAPManager::Instance().MakePurchaseProcessed(ids, {});
         }});
}

// Uses the same query as CloseOpenDeals but only logs the deals, so they stay open.
void IAPTest::GetUnProcessed() {
    IAPManager::Instance().QueryUnprocessedPurchase(
        {this, [](std::string result, std::string, std::vector<IAPDeal> open) {
             if (result != "OK") return Log::Info("[IAPTest]GetUnProcessed:{}", result);
             Log::Info("{}", boost::json::serialize(PurchasePage::ToJson(open)));
         }});
}

void IAPTest::GetAllDetails() {
    IAPManager::Instance().QueryAllDetails({this, [](std::string result, std::string, std::string details) {
                                                if (result != "OK")
                                                    return Log::Info("[IAPTest]GetAllDetails:{}", result);
                                                Log::Info("GetAllDetails:{}", details);
                                            }});
}

void IAPTest::GetSubscription() {
    IAPManager::Instance().QueryAllSubscriptions(
        {this, [](std::string result, std::string, std::vector<IAPSubscriptionInfo> subscriptions) {
             if (result != "OK") return Log::Info("[IAPTest]GetSubscription:{}", result);
             boost::json::array list;
             for (const IAPSubscriptionInfo& subscription : subscriptions) {
                 boost::json::value entry = PurchasePage::ToJson(subscription.deal);
                 // The processed flag belongs to the subscription and not to its deal, so it is
                 // added to the deal's JSON here. This needs ToJson to give an object for a single
                 // deal.
                 entry.as_object()["processed"] = subscription.processed;
                 list.push_back(std::move(entry));
             }
             Log::Info("{}", boost::json::serialize(list));
         }});
}

// Unlike the queries, this logs both lists whatever the result is.
void IAPTest::RestorePurchase() {
    IAPManager::Instance().RestorePurchase(
        {this,
         [](std::string result, std::string, std::vector<IAPDeal> open, std::vector<IAPDeal> done) {
             Log::Info("[IAPTest]RestorePurchase result:{}", result);
             Log::Info("[IAPTest]unprocessedlist:{}", boost::json::serialize(PurchasePage::ToJson(open)));
             Log::Info("[IAPTest]processedlist:{}", boost::json::serialize(PurchasePage::ToJson(done)));
         }},
        "");
}

void IAPTest::UpdateClientID() {
    // Read once, so the service header and the purchase module get the same test user. Both are
    // set before the request with the old client id goes out.
    const SampleSettings settings = SampleSettings::Get();
    ServiceHelper::Init(settings.testUserId, settings.testUserToken, "", "", "");
    IAPManager::Instance().SetIAPUser(settings.testUserId);
    IAPManager::Instance().UpdateClientID(
        settings.oldClientId,
        {this, [](std::string result) { Log::Info("[IAPTest]UpdateClientID result:{}", result); }});
}

// Takes over the products the purchase module knows now and stores them in the preferences. This
// is where the cache that OnCreate reads is written.
void IAPTest::RefreshProducts() {
    std::vector<IAPProductInfo> current;
    boost::json::array ids;
    for (const auto& [sku, product] : IAPManager::Instance().Products()) {
        current.push_back(product);
        ids.emplace_back(sku);
    }
    Log::Info("{}", boost::json::serialize(ids));
    // With nothing to take over, the present list and the cache are kept. The log line above then
    // shows an empty array.
    if (current.empty()) return;
    m_selindex = 0;
    Products() = std::move(current);
    // Encoded from Products(), since current has been moved from by now.
    PrefHelper::SetString(KEY_IAPPRODUCT_CACHE, PurchasePage::Encode(Products()));
}

void IAPTest::SelectSDK() {
    if (m_availSDKInfo.empty()) return;
    // Wraps at the end of the list. With "store" as the single entry the index stays at 0, as 1 %
    // 1 is 0.
    m_selindex = (m_selindex + 1) % static_cast<int32_t>(m_availSDKInfo.size());
}

// The callback given to Quit only logs. UnInit is called as soon as Quit returns and does not wait
// for that callback.
void IAPTest::ExitSDK() {
    QuitingGame::instance()->Quit([] { Log::Info("Quit"); });
    IAPManager::Instance().UnInit();
}

// Builds the entries afresh on each call, so the captions follow the state: the product button
// shows its general caption until ChangeSKU has filled buybutton1. Indexing the SDK list relies on
// m_selindex staying below its size, which SelectSDK and RefreshProducts keep up.
std::vector<EngageSample::Entry> IAPTest::Buttons() {
    return {{"Init test user", [this] { InitTestUser(); }},
            {buybutton1.empty() ? "Change product" : buybutton1, [this] { ChangeSKU(); }},
            {"↑↑↑ Buy This Item ↑↑↑", [this] { BuyAnotherButtonClicked(); }},
            {"Refresh products", [this] { RefreshProducts(); }},
            {m_availSDKInfo.empty() ? "SDK: none" : "SDK: " + m_availSDKInfo[m_selindex], [this] { SelectSDK(); }},
            {"All purchases", [this] { GetAllPurchase(); }},
            {"Unprocessed", [this] { GetUnProcessed(); }},
            {"All details", [this] { GetAllDetails(); }},
            {"Subscriptions", [this] { GetSubscription(); }},
            {"Restore", [this] { RestorePurchase(); }},
            {"Update client id", [this] { UpdateClientID(); }},
            {"Clear", [this] { clearTextInfo(); }},
            {"Exit SDK", [this] { ExitSDK(); }}};
}

// The deal text comes first, followed by the callback lines. Clearing the lines leaves messagetext
// as it is.
void IAPTest::Draw() {
    EngageSample::Draw();
    std::string lines = messagetext;
    for (const std::string& line : m_callbackinfo) lines += "\n" + line;
    Graphics::OverlayLabel({220, 8}, lines);
}

// One catalogue for all instances, made on first use. Callers get a reference and change the
// shared list itself.
std::vector<IAPProductInfo>& MidasIAPTest::m_cpProducts() {
    static AppStatic<std::vector<IAPProductInfo>> catalogue;
    return *catalogue;
}

// Puts the configured prefix before each suffix. With the default prefix the first entry has the
// sku "com.henhouse.sample.tuition", "1880学费" as both name and description, and a price of 18 CNY.
void MidasIAPTest::OnCreate() {
    const std::string prefix = SampleSettings::Get().midasProductPrefix;
    for (const auto& [suffix, text, price] :
         {std::tuple{"tuition", "1880学费", 18}, std::tuple{"tuition1", "100学费", 1},
          std::tuple{"tuition2", "600学费", 6}, std::tuple{"tuition3", "1200学费", 12},
          std::tuple{"tuition8", "3200学费", 30}}) {
        // The cast is needed because braces do not allow an int variable to narrow to double.
        m_cpProducts().push_back({prefix + suffix, text, text, static_cast<double>(price), "CNY"});
    }
}

std::vector<EngageSample::Entry> MidasIAPTest::Buttons() {
    const auto& products = m_cpProducts();
    // The remainder keeps the index inside the catalogue, and the empty check comes first because
    // a remainder by zero is undefined. The pointer is used for the captions only and no button's
    // action captures it.
    const IAPProductInfo* selected =
        products.empty() ? nullptr : &products[static_cast<size_t>(m_itemSelIndex) % products.size()];
    // The second product, with the suffix "tuition1" when the catalogue was filled by OnCreate. It
    // is copied into the purchase button's action, which may run after this method has returned.
    const std::string iosProduct = products.size() > 1 ? products[1].sku : "";
    return {
        {"InitIAP",
         [this] {
             IAPManager::Instance().Init(
                 m_cpProducts(), {this, [this](IAPResult result) {
                                      m_info.push_back(fmt::format("IAPManager Init result: {} {}",
                                                                   IAPManager::Instance().HasStore() ? "store" : "none",
                                                                   ResultText(result)));
                                  }});
         }},
        {selected ? "Item :" + selected->sku + "\n" + selected->description : "Item :",
         [this] {
             if (!m_cpProducts().empty()) {
                 // Moves to the next item and wraps, so after index 4 of five products comes 0.
                 // The captions change when the entries are built again.
                 m_itemSelIndex = (m_itemSelIndex + 1) % static_cast<int32_t>(m_cpProducts().size());
             }
         }},
        {"BuyItem:" + (selected ? selected->description : std::string{}), [] {}},
        {"Purchase 1.0",
         [this, iosProduct] {
             ProviderStandIns::Midas::PurchaseCoin(
                 100, iosProduct,
                 [this](const std::string& status, int32_t code, const std::string& message, const std::string& order) {
                     // Like the other answers on this page, this becomes a line in m_info, which
                     // Draw shows until ClearLog empties it.
                     m_info.push_back(fmt::format("Purchase {0} Result status:{1} code:{2}  inf:{3} zuvorderid:{4}", 1,
                                                  status, code, message, order));
                 });
         }},
        {"Pay 1",
         [this] {
             ProviderStandIns::Midas::Pay(1, [this](int32_t code, const std::string& order, const std::string& error) {
                 m_info.push_back(fmt::format("Pay 1 Result code:{0} orderid:{1} err:{2}", code, order, error));
             });
         }},
        {"Pay 1000",
         [this] {
             ProviderStandIns::Midas::Pay(
                 1000, [this](int32_t code, const std::string& order, const std::string& error) {
                     m_info.push_back(fmt::format("Pay 1000 Result code:{0} orderid:{1} err:{2}", code, order, error));
                 });
         }},
        {"QueryBalance",
         [this] {
             ProviderStandIns::Midas::QueryBalance(
                 [this](bool success, const std::string& balance, const std::string& error) {
                     m_info.push_back(
                         fmt::format("QueryBalance:{0} {1}  - {2}", success ? "True" : "False", balance, error));
                 });
         }},
        {"ClearLog", [this] { m_info.clear(); }},
        {"Load ValidateScene",
         [] {
             // The scene is loaded only if it exists; otherwise the press ends in a warning.
             if (Scene::Exists("ValidateSceneEntry")) return Scene::Load("ValidateSceneEntry");
             Log::Warning("There is no sample scene ValidateSceneEntry");
         }},
    };
}

void MidasIAPTest::Draw() {
    EngageSample::Draw();
    std::string lines;
    for (const std::string& line : m_info) lines += line + "\n";
    Graphics::OverlayLabel({220, 8}, lines);
}

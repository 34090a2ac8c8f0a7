#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include <boost/json.hpp>

#include "devtools/debugui/DevToolService.h"
#include "devtools/samples/PurchasePage.h"
#include "engine/core/Log.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/iap/IAPManager.h"

// The debug page that drives the purchase module by hand: a product list kept in the preferences, the module's start,
// buying, the orders and their marking, each result shown as the module returned it.

namespace json = boost::json;
using namespace Zuv;

namespace PurchasePage {

json::value ToJson(const IAPProductInfo& product) {
    return json::object{{"sku", product.sku},
                        {"name", product.name},
                        {"description", product.description},
                        {"price", product.price},
                        {"currencyCode", product.currencyCode},
                        {"type", static_cast<int>(product.type)}};
}

json::value ToJson(const IAPDeal& deal) {
    return json::object{{"TransactionID", deal.TransactionID},
                        {"PayItem", deal.PayItem},
                        {"ExtraInfo", deal.ExtraInfo},
                        {"ZUVOrderID", deal.ZUVOrderID}};
}

json::value ToJson(const std::vector<IAPDeal>& deals) {
    json::array list;
    for (const IAPDeal& deal : deals) list.push_back(ToJson(deal));
    return list;
}

std::string Encode(const std::vector<IAPProductInfo>& products) {
    json::array list;
    for (const IAPProductInfo& product : products) list.push_back(ToJson(product));
    return Zuv::JsonHelper::Indented(list);
}

std::vector<IAPProductInfo> Decode(const std::string& text) {
    std::vector<IAPProductInfo> products;
    const json::value parsed = json::parse(text);  // Throws on a damaged text.
    for (const json::value& entry : parsed.as_array()) {
        const json::object& object = entry.as_object();
        IAPProductInfo product;
        const auto text_of = [&](const char* key) {
            const json::value* value = object.if_contains(key);
            return value && value->is_string() ? std::string{value->as_string()} : std::string{};
        };
        product.sku = text_of("sku");
        product.name = text_of("name");
        product.description = text_of("description");
        product.currencyCode = text_of("currencyCode");
        if (const json::value* price = object.if_contains("price"); price && price->is_number()) {
            product.price = price->to_number<double>();
        }
        if (const json::value* type = object.if_contains("type"); type && type->is_int64()) {
            const int64_t number = type->as_int64();
            if (number >= 0 && number <= 2) product.type = static_cast<IAPProductInfo::ProductType>(number);
        }
        products.push_back(std::move(product));
    }
    return products;
}

}  // namespace PurchasePage

namespace {

using namespace PurchasePage;

// How the number shows in the list: 6 rather than 6.000000.
std::string PriceText(double price) {
    return fmt::format("{}", price);
}

class DevSampleIAP : public DevToolUIPage, public Object {
public:
    static constexpr const char* KeyCacheProductInfo = "com.zuv.devsample.iap.product";

    void Init() override {
        m_newProductInfo = FreshProduct();
        SafeExec([this] {
            const std::string saved = PrefHelper::GetString(KeyCacheProductInfo);
            if (!saved.empty()) m_cacheProductInfo = Decode(saved);
        });
        IAPManager::Instance().EventOnProductRefreshed.Add(this, [this](const auto& table) {
            Log::Info("物品刷新成功");
            m_cacheProductInfo.clear();
            json::object shown;
            for (const auto& [sku, product] : table) {
                m_cacheProductInfo.push_back(product);
                shown[sku] = ToJson(product);
            }
            RebuildSkuChoices();
            IsDirty = true;
            ActionToast("SDK内购物品刷新成功", Zuv::JsonHelper::Indented(shown));
        });
    }

    void OnGUI() override {
        DrawException();
        BlockProducts();
        BlockModule();
        BlockBuying();
        BlockGooglePlay();
    }

    std::vector<IAPProductInfo> m_cacheProductInfo;
    IAPProductInfo m_newProductInfo;
    std::string m_currentProductList;
    std::optional<std::string> m_buysku;
    std::vector<std::pair<std::string, std::string>> m_skuItems;
    std::string m_buyResultCallback, m_transactionCallback, m_unprocessedResult, m_allpurchase, m_markprocResult;
    std::string m_transactionId;
    std::optional<UIResult> m_APIpurchaseResult;

private:
    static IAPProductInfo FreshProduct() {
        IAPProductInfo product;
        product.type = IAPProductInfo::ProductType::Consumable;
        product.currencyCode = "CNY";
        return product;
    }

    // Two products of one sku would make two choices of one key; the second is left out, with a warning.
    void RebuildSkuChoices() {
        m_buysku = m_cacheProductInfo.empty() ? std::nullopt : std::optional{m_cacheProductInfo.front().sku};
        m_skuItems.clear();
        for (const IAPProductInfo& product : m_cacheProductInfo) {
            if (std::ranges::any_of(m_skuItems, [&](const auto& item) { return item.first == product.sku; })) {
                Log::Warning("Two products have the sku {}", product.sku);
                continue;
            }
            m_skuItems.emplace_back(product.sku, product.sku + "=" + product.description);
        }
    }

    void BlockProducts() {
        CardBegin("内购物品");
        CollapseBegin("内购物品列表");
        ListBegin(false);
        for (size_t index = 0; index < m_cacheProductInfo.size(); ++index) {
            const IAPProductInfo& product = m_cacheProductInfo[index];
            Text(fmt::format("{0} desc:{1} price:{2} currency:{3}", product.sku, product.description,
                             PriceText(product.price), product.currencyCode));
            Button("Delete", UIButtonTheme::danger, [this, index] {
                Log::Info("{} {}", index, m_cacheProductInfo.size());
                if (index < m_cacheProductInfo.size()) {
                    m_cacheProductInfo.erase(m_cacheProductInfo.begin() + static_cast<std::ptrdiff_t>(index));
                }
                IsDirty = true;
            });
            ListItemNext();
        }
        ListEnd();
        CollapseEnd();
        CollapseBegin("添加新内购物品");
        Input("sku", m_newProductInfo.sku, [this](const std::string& text) { m_newProductInfo.sku = text; });
        Input("desc", m_newProductInfo.description,
              [this](const std::string& text) { m_newProductInfo.description = text; });
        // Anything but a finite decimal number leaves the price: an infinite one would be saved as text that no
        // longer reads back, and the whole list with it.
        Input("price", PriceText(m_newProductInfo.price), [this](const std::string& text) {
            double price = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
            if (error == std::errc{} && end == text.data() + text.size() && std::isfinite(price)) {
                m_newProductInfo.price = price;
            }
        });
        Button("添加", [this] {
            m_cacheProductInfo.push_back(m_newProductInfo);
            m_newProductInfo = FreshProduct();
            IsDirty = true;
        });
        Divider();
        Button("保存", [this] {
            PrefHelper::SetString(KeyCacheProductInfo, Encode(m_cacheProductInfo));
            IsDirty = true;
        });
        CollapseEnd();
        CardEnd();
    }

    void BlockModule() {
        CardBegin("内购模块");
        Button("初始化", [this] {
            RebuildSkuChoices();
            // No account of its own: the buyer is the user of the service identity.
            IAPManager::Instance().SetIAPUser(ServiceHelper::GetHeaderInfo().userid);
            IAPManager::Instance().Init(m_cacheProductInfo, {});
        });
        Button("获取当前内购物品", [this] {
            json::object table;
            m_cacheProductInfo.clear();
            for (const auto& [sku, product] : IAPManager::Instance().Products()) {
                table[sku] = ToJson(product);
                m_cacheProductInfo.push_back(product);
            }
            m_currentProductList = Zuv::JsonHelper::Indented(table);
            IsDirty = true;
        });
        FormTextArea("当前内购物品", m_currentProductList, 5, {});
        CardEnd();
    }

    void BlockBuying() {
        CardBegin("购买物品");
        FormSelect(
            "物品SKU", m_skuItems,
            [this](const std::string& sku) {
                m_buysku = sku;
                IsDirty = true;
            },
            m_buysku);
        Text("ItemSKU: " + m_buysku.value_or(""));
        Button("购买物品", [this] {
            m_buyResultCallback.clear();
            m_transactionCallback.clear();
            IAPManager::Instance().PurchaseItem(
                m_buysku.value_or(""),
                {this,
                 [this](std::string result, std::string user, std::vector<IAPDeal> open, std::vector<IAPDeal> done) {
                     m_buyResultCallback = Zuv::JsonHelper::Indented(json::object{{"Result", result},
                                                                                  {"Info", user},
                                                                                  {"Processed", ToJson(done)},
                                                                                  {"UnProcessed", ToJson(open)}});
                     // The module tells of the new deal among the open ones: that is the transaction.
                     const IAPDeal* deal = open.empty() ? nullptr : &open.back();
                     m_transactionCallback = Zuv::JsonHelper::Indented(
                         json::object{{"Result", result}, {"OrderId", deal ? deal->ZUVOrderID : ""}, {"Info", user}});
                     IsDirty = true;
                 }});
            IsDirty = true;
        });
        FormTextArea("ResultCallback", m_buyResultCallback, 5, {});
        FormTextArea("TransactionCallback", m_transactionCallback, 5, {});
        Divider();
        Button("获取未完成订单", [this] {
            m_unprocessedResult.clear();
            IAPManager::Instance().QueryUnprocessedPurchase(
                {this, [this](std::string result, std::string user, std::vector<IAPDeal> open) {
                     m_unprocessedResult = Zuv::JsonHelper::Indented(
                         json::object{{"Result", result}, {"Info", user}, {"UnProcessed", ToJson(open)}});
                     IsDirty = true;
                 }});
        });
        FormTextArea("未完成订单", m_unprocessedResult, 5, {});
        Divider();
        Button("获取所有订单", [this] {
            m_allpurchase.clear();
            IAPManager::Instance().QueryAllPurchase(
                {this,
                 [this](std::string result, std::string user, std::vector<IAPDeal> open, std::vector<IAPDeal> done) {
                     m_allpurchase = Zuv::JsonHelper::Indented(json::object{
                         {"Result", result}, {"Info", user}, {"Unproc", ToJson(open)}, {"Proc", ToJson(done)}});
                     IsDirty = true;
                 }});
        });
        FormTextArea("所有订单", m_allpurchase, 5, {});
        Divider();
        FormInput("TransactionId", m_transactionId, UIInputType::text, [this](const std::string& text) {
            m_transactionId = text;
            IsDirty = true;
        });
        Button("标记完成", [this] {
            m_markprocResult.clear();
            IAPManager::Instance().MakePurchaseProcessed({m_transactionId},
                                                         {this, [this](std::string result, std::string user) {
                                                              m_markprocResult += result + " " + user + " \n";
                                                              IsDirty = true;
                                                          }});
            IsDirty = true;
        });
        FormTextArea("标记结果", m_markprocResult, 5, {});
        CardEnd();
    }

    void BlockGooglePlay() {
        CardBegin("新ZuvAPI API");
        // The answer comes through the module's refresh event.
        Button("刷新SDK物品列表", [] { IAPManager::Instance().API_RefreshProduct(); });
        Divider();
        const bool lostOrders = SDK::ZuvGoogleIAB::DevToolTransRecoverTest();
        Button(std::string{"GooglePlay模拟丢单: "} + (lostOrders ? "True" : "False"), UIButtonTheme::danger, [this] {
            SDK::ZuvGoogleIAB::DevToolTransRecoverTest() = !SDK::ZuvGoogleIAB::DevToolTransRecoverTest();
            IsDirty = true;
        });
        Button("GooglePlay购买物品", [this] {
            m_APIpurchaseResult.reset();
            IAPManager::Instance().API_PurchaseItem(
                IAPSDKEnum::GoogleIAPSDKInfo, m_buysku.value_or(""),
                {this, [this](APIResultOf<IAPDeal> result) {
                     m_APIpurchaseResult = result.success
                                               ? UIResult{true, {}, ToJson(*result.data)}
                                               : UIResult{false, result.error ? result.error->ToString() : "", {}};
                     IsDirty = true;
                 }});
            IsDirty = true;
        });
        DrawUIResult(m_APIpurchaseResult, "GooglePlay购买物品 结果");
        CardEnd();
    }
};

const DevToolUIRegistration iap{"iap", "内购", [] { return std::make_unique<DevSampleIAP>(); }};

}  // namespace

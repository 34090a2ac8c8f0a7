#pragma once

#include <string>
#include <string_view>

namespace Zuv {

// How a step of a purchase ended.
enum class IAPResult { Ok, Failed, Cancel };

// "OK", "Failed" or "Cancel".
std::string_view ResultText(IAPResult result);

struct IAPProductInfo {
    enum class ProductType { Consumable, NonConsumable, Subscription };

    std::string sku, name, description;
    double price = 0;
    std::string currencyCode;
    ProductType type = ProductType::Consumable;
};

// A paid purchase.
struct IAPDeal {
    std::string TransactionID;
    std::string PayItem;  // The product.
    std::string ExtraInfo;
    std::string ZUVOrderID;  // The purchase service's order.

    friend bool operator==(const IAPDeal&, const IAPDeal&) = default;
};

// A deal of a subscription product.
struct IAPSubscriptionInfo {
    IAPDeal deal;
    bool processed = false;  // The game has confirmed its goods.
};

// The platforms' stores that the direct purchase names.
enum class IAPSDKEnum { GoogleIAPSDKInfo = 30 };

}  // namespace Zuv

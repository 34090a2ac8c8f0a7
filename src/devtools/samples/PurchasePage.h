#pragma once

#include <boost/json/value.hpp>
#include <string>
#include <vector>

#include "sdk/iap/IAPRecords.h"

// The purchase page's product list as the preferences keep it: a JSON list of product records.
namespace PurchasePage {

std::string Encode(const std::vector<Zuv::IAPProductInfo>& products);
std::vector<Zuv::IAPProductInfo> Decode(const std::string& text);  // Throws on a damaged text.
boost::json::value ToJson(const Zuv::IAPDeal& deal);
boost::json::value ToJson(const std::vector<Zuv::IAPDeal>& deals);

}  // namespace PurchasePage

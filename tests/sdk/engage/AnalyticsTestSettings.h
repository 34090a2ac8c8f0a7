#pragma once

#include <string>

// The analytics settings of a test: Android records, those named in `active` turned on, plus `extra` fields.
inline std::string AnalyticsSettings(const std::string& records) {
    return R"({"$type": "Zuv.BaseManager.SaveHelper", "platform": 2, "region": 0,
  "sdks": {"$type": "Zuv.BaseManager.PlatformSDKs",
    "Android": {"$type": "Zuv.BaseManager.SDKInfoList", "$values": [)" +
           records + R"(]}},
  "customDic": {"$type": "Zuv.ConfigDic"}})";
}

#pragma once

#include <string>

// A framework manager's settings for a test: these records on Android, the current platform.
inline std::string ManagerSettings(const std::string& records) {
    return R"({"$type": "Zuv.BaseManager.SaveHelper", "platform": 2, "region": 0,
  "sdks": {"$type": "Zuv.BaseManager.PlatformSDKs",
    "Android": {"$type": "Zuv.BaseManager.SDKInfoList", "$values": [)" +
           records + R"(]}},
  "customDic": {"$type": "Zuv.ConfigDic"}})";
}

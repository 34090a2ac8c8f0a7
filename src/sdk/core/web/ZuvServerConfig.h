#pragma once

#include <string>
#include <vector>

// The base address of every service role in both regions: built-in defaults, each overridable in the common
// configuration under "ZUV_SERVER_CONFIG" and the property's name.
namespace Zuv {

class ZuvServerConfig {
public:
    static constexpr const char* KEY_ZUV_SERVER_CONFIG = "ZUV_SERVER_CONFIG";

    // The hosts below are settings; the paths after them are fixed.
    static constexpr const char* DEF_RUNTIME_CFG_GLOBAL = "https://runtime.global.henhouse.invalid/runtime/";
    static constexpr const char* DEF_RUNTIME_CFG_CHINA = "https://runtime.cn.henhouse.invalid/runtime/";
    static constexpr const char* DEF_ACCOUNT_SERVER_GLOBAL = "https://api.global.henhouse.invalid/service/ac/api/";
    static constexpr const char* DEF_ACCOUNT_SERVER_CHINA = "https://api.cn.henhouse.invalid/service/ac/api/";
    static constexpr const char* DEF_IAP_SERVER_GLOBAL = "https://api.global.henhouse.invalid/service/iap";
    static constexpr const char* DEF_IAP_SERVER_CHINA = "https://api.cn.henhouse.invalid/service/iap";
    static constexpr const char* DEF_PORTAL_SERVER_GLOBAL = "https://api.global.henhouse.invalid/service/portal/api/";
    static constexpr const char* DEF_PORTAL_SERVER_CHINA = "https://api.cn.henhouse.invalid/service/portal/api/";
    static constexpr const char* DEF_FRIEND_SERVER_GLOBAL = "https://api.global.henhouse.invalid/service/friend/api/";
    static constexpr const char* DEF_FRIEND_SERVER_CHINA = "https://api.cn.henhouse.invalid/service/friend/api/";
    static constexpr const char* DEF_ADSERVICE_SERVER_GLOBAL = "https://api.global.henhouse.invalid/service/ad/";
    static constexpr const char* DEF_ADSERVICE_SERVER_CHINA = "https://api.cn.henhouse.invalid/service/ad/";
    static constexpr const char* DEF_REDEEM_SERVER_GLOBAL = "https://api.global.henhouse.invalid/service/redeem/";
    static constexpr const char* DEF_REDEEM_SERVER_CHINA = "https://api.cn.henhouse.invalid/service/redeem/";
    static constexpr const char* DEF_GAMESAVE_SERVER_GLOBAL = "https://save.global.henhouse.invalid/savefile";
    static constexpr const char* DEF_GAMESAVE_SERVER_CHINA = "https://save.cn.henhouse.invalid:8443/savefile";
    static constexpr const char* DEF_REFERRAL_SERVER_GLOBAL = "https://referral.henhouse.invalid";
    static constexpr const char* DEF_REFERRAL_SERVER_CHINA = "https://referral.henhouse.invalid";

    std::string ACCOUNT_SERVER_GLOBAL, ACCOUNT_SERVER_CHINA;
    std::string IAP_SERVER_GLOBAL, IAP_SERVER_CHINA;
    std::string PORTAL_SERVER_GLOBAL, PORTAL_SERVER_CHINA;
    std::string FRIEND_SERVER_GLOBAL, FRIEND_SERVER_CHINA;
    std::string ADSERVICE_SERVER_GLOBAL, ADSERVICE_SERVER_CHINA;
    std::string REDEEM_SERVER_GLOBAL, REDEEM_SERVER_CHINA;
    std::string GAMESAVE_SERVER_GLOBAL, GAMESAVE_SERVER_CHINA;
    std::string REFERRAL_SERVER_GLOBAL, REFERRAL_SERVER_CHINA;

    // Built on the first read, with the overrides of the common configuration as they are then.
    static ZuvServerConfig& currentConfig();
    static ZuvServerConfig createDefault();
    static ZuvServerConfig createEmpty();
    void fillDefault();
    void fillEmpty();

    // Once, after the first scene: looks the service hosts up in the background so that later requests find them.
    static void RuntimeInit();
    // The distinct hosts that RuntimeInit looks up, in its order.
    static std::vector<std::string> WarmUpHosts();
    static void GetHostEntry(std::vector<std::string> hosts);
};

}  // namespace Zuv

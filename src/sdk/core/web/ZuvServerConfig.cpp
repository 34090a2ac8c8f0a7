/*
 * Handles the service addresses through tables of roles, so that filling, overriding and clearing
 * are plain loops. The first call of currentConfig builds the shared configuration from the
 * defaults, then the overrides, then the defaults again for whatever came back empty; later calls
 * return the same object. RuntimeInit collects hosts from it and resolves them on a separate
 * thread.
 */
#include "sdk/core/web/ZuvServerConfig.h"

#include <netdb.h>

#include <algorithm>
#include <optional>
#include <thread>

#include "engine/core/AppStatic.h"
#include "sdk/core/Helper.h"
#include "sdk/core/web/AppIdentity.h"
#include "sdk/core/web/HttpTransfer.h"

namespace Zuv {

namespace {

AppStatic<std::optional<ZuvServerConfig>> current;

struct Role {
    std::string ZuvServerConfig::*property;
    const char* name;
    const char* fallback;
};

// One name yields all three fields: ACCOUNT_SERVER_CHINA gives the member, its name as the
// configuration key, and DEF_ACCOUNT_SERVER_CHINA as the fallback. Renaming a property therefore
// renames its configuration key too.
#define ZUV_ROLE(property)                                                     \
    Role {                                                                     \
        &ZuvServerConfig::property, #property, ZuvServerConfig::DEF_##property \
    }
// A property left out of this table would stay empty in createDefault and be passed over by
// fillDefault and fillEmpty.
const Role Roles[] = {
    ZUV_ROLE(ACCOUNT_SERVER_GLOBAL),  ZUV_ROLE(ACCOUNT_SERVER_CHINA),  ZUV_ROLE(IAP_SERVER_GLOBAL),
    ZUV_ROLE(IAP_SERVER_CHINA),       ZUV_ROLE(PORTAL_SERVER_GLOBAL),  ZUV_ROLE(PORTAL_SERVER_CHINA),
    ZUV_ROLE(FRIEND_SERVER_GLOBAL),   ZUV_ROLE(FRIEND_SERVER_CHINA),   ZUV_ROLE(ADSERVICE_SERVER_GLOBAL),
    ZUV_ROLE(ADSERVICE_SERVER_CHINA), ZUV_ROLE(REDEEM_SERVER_GLOBAL),  ZUV_ROLE(REDEEM_SERVER_CHINA),
    ZUV_ROLE(GAMESAVE_SERVER_GLOBAL), ZUV_ROLE(GAMESAVE_SERVER_CHINA), ZUV_ROLE(REFERRAL_SERVER_GLOBAL),
    ZUV_ROLE(REFERRAL_SERVER_CHINA),
};
// Those the common configuration may override, in the order they are read.
const Role Overridable[] = {
    ZUV_ROLE(ACCOUNT_SERVER_CHINA),   ZUV_ROLE(ACCOUNT_SERVER_GLOBAL),  ZUV_ROLE(GAMESAVE_SERVER_CHINA),
    ZUV_ROLE(GAMESAVE_SERVER_GLOBAL), ZUV_ROLE(IAP_SERVER_CHINA),       ZUV_ROLE(IAP_SERVER_GLOBAL),
    ZUV_ROLE(REFERRAL_SERVER_CHINA),  ZUV_ROLE(REFERRAL_SERVER_GLOBAL), ZUV_ROLE(PORTAL_SERVER_CHINA),
    ZUV_ROLE(PORTAL_SERVER_GLOBAL),   ZUV_ROLE(REDEEM_SERVER_CHINA),    ZUV_ROLE(REDEEM_SERVER_GLOBAL),
};
#undef ZUV_ROLE

}  // namespace

ZuvServerConfig ZuvServerConfig::createDefault() {
    ZuvServerConfig config;
    for (const Role& role : Roles) config.*role.property = role.fallback;
    return config;
}

ZuvServerConfig ZuvServerConfig::createEmpty() {
    return {};
}

void ZuvServerConfig::fillDefault() {
    for (const Role& role : Roles) {
        if ((this->*role.property).empty()) this->*role.property = role.fallback;
    }
}

// Clears each role whatever it holds, while fillDefault leaves those already set alone.
void ZuvServerConfig::fillEmpty() {
    for (const Role& role : Roles) (this->*role.property).clear();
}

// The overrides are not read again after the first call, but a change made through the returned
// reference is seen by later readers.
ZuvServerConfig& ZuvServerConfig::currentConfig() {
    if (!*current) {
        ZuvServerConfig config = createDefault();
        // The FRIEND and ADSERVICE roles are not in this table, so they keep their built-in
        // addresses here.
        for (const Role& role : Overridable) {
            config.*role.property = AppIdentity::ConfigText(KEY_ZUV_SERVER_CONFIG, role.name, config.*role.property);
        }
        config.fillDefault();
        *current = std::move(config);
    }
    return **current;
}

std::vector<std::string> ZuvServerConfig::WarmUpHosts() {
    const ZuvServerConfig& config = currentConfig();
    std::vector<std::string> hosts;
    for (const std::string* url :
         {&config.ACCOUNT_SERVER_CHINA, &config.ACCOUNT_SERVER_GLOBAL, &config.GAMESAVE_SERVER_CHINA,
          &config.GAMESAVE_SERVER_GLOBAL, &config.IAP_SERVER_CHINA, &config.IAP_SERVER_GLOBAL,
          &config.REFERRAL_SERVER_CHINA, &config.REFERRAL_SERVER_GLOBAL, &config.REDEEM_SERVER_CHINA,
          &config.REDEEM_SERVER_GLOBAL}) {
        const auto parts = HttpTransfer::ParseUrl(*url);
        // Several roles share a host: with the built-in defaults, the ten addresses come down to
        // five hosts. An address that does not parse is skipped.
        if (!parts || parts->host.empty() || std::ranges::find(hosts, parts->host) != hosts.end()) continue;
        hosts.push_back(parts->host);
    }
    return hosts;
}

void ZuvServerConfig::RuntimeInit() {
    GetHostEntry(WarmUpHosts());
}

void ZuvServerConfig::GetHostEntry(std::vector<std::string> hosts) {
    // One after the other, off the main thread; the answers only fill the system's cache.
    std::thread{[hosts = std::move(hosts)] {
        // The thread owns its list of hosts, so it does not touch the shared configuration while
        // it runs detached.
        for (const std::string& host : hosts) {
            addrinfo* found = nullptr;
            if (BasisHelper::IsReservedName(host)) continue;
            // A failed lookup yields no list to free, and the loop goes on to the next host.
            if (getaddrinfo(host.c_str(), nullptr, nullptr, &found) == 0) freeaddrinfo(found);
        }
    }}.detach();
}

}  // namespace Zuv

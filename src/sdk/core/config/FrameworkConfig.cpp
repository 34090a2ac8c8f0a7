#include "sdk/core/config/FrameworkConfig.h"

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "sdk/core/Messenger.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/web/ServiceHelper.h"

namespace json = boost::json;

namespace Zuv {

namespace {

struct Loaders {
    FrameworkConfigLoader framework{FrameworkConfig::KEY_FRAMEWORKCONFIG, ConfigureEnum::FrameworkConfig};
    FrameworkConfigLoader mediation{FrameworkConfig::KEY_ADMEDIATIONCONFIG, ConfigureEnum::AdMediationConfig};
    bool inited = false;
};
AppStatic<Loaders> loaders;

}  // namespace

FrameworkConfigLoader::FrameworkConfigLoader(std::string key, ConfigureEnum type)
    : PREF_KEY(key),
      PREF_KEY_VERIFY_FIRST_TIME(key + ".VeryFirstTime"),
      PREF_KEY_NEW_CACHE(key + ".NewCache"),
      ConfigureType(type),
      ConfigureName(Zuv::ConfigureName(type)) {}

std::optional<json::object> FrameworkConfigLoader::TryParseFrameworkConfig(const std::string& content) {
    try {
        return json::parse(content).as_object();
    } catch (const std::exception& error) {
        Log::Warning("Parse framework config data error!==>{}", error.what());
        return std::nullopt;
    }
}

void FrameworkConfigLoader::Announce() const {
    Messenger::SendSignal("ZUV_" + ConfigureName, "ZUV_Support", json::serialize(*m_obj));
}

void FrameworkConfigLoader::Init(ConfigCallback callback) {
    if (Prefs::HasKey(PREF_KEY_VERIFY_FIRST_TIME)) {
        ZuvFramework::Log(ConfigureName + " read from cache");
        FetchFrameworkConfigFromCache(std::move(callback));
        return;
    }
    ZuvFramework::Log(ConfigureName + " tryfetch");
    Prefs::SetInt(PREF_KEY_VERIFY_FIRST_TIME, 1);
    TryFetchFrameworkConfigFromServer(std::move(callback));
}

void FrameworkConfigLoader::FetchFrameworkConfigFromCache(ConfigCallback callback) {
    ZuvFramework::Log(ConfigureName + " GetConfig FromCache");
    if (Prefs::HasKey(PREF_KEY_NEW_CACHE)) {
        m_obj = TryParseFrameworkConfig(Prefs::GetString(PREF_KEY_NEW_CACHE));
        Prefs::DeleteKey(PREF_KEY_NEW_CACHE);
        if (m_obj) Announce();
    } else {
        m_obj.reset();
    }
    TryFetchFrameworkConfigFromServer({});
    if (callback) callback(Current());
}

void FrameworkConfigLoader::TryFetchFrameworkConfigFromServer(ConfigCallback callback) {
    const std::string version = ServiceHelper::GetHeaderInfo().channelversion;
    ZuvFramework::Log(ConfigureName + " try fetch config channelVersion:" + version);
    ConfigureService::GetConfigData(
        ConfigureType, version, [this, callback](const std::string& result, const std::optional<std::string>& content) {
            if (result != "OK") {
                if (callback) callback(nullptr);
                ZuvFramework::Log(ConfigureName + " error:" + content.value_or(""));
                return;
            }
            if (!content || content->empty()) {
                if (callback) callback(nullptr);
                ZuvFramework::Log(ConfigureName + " fetch failed: response null");
                return;
            }
            m_obj = TryParseFrameworkConfig(*content);
            if (m_obj) {
                Prefs::SetString(PREF_KEY_NEW_CACHE, *content);
                Announce();
            }
            if (callback) callback(Current());
        });
}

void FrameworkConfig::Init(ConfigCallback callback) {
    if (loaders->inited) return;
    ZuvFramework::Log("FrameworkConfig.Init");
    ConfigureService::Init();
    loaders->framework.Init(std::move(callback));
    loaders->mediation.Init([](const json::object*) {});
    loaders->inited = true;
}

const json::object* FrameworkConfig::GetFrameworkConfig() {
    return loaders->framework.Current();
}

const json::object* FrameworkConfig::GetAdMediationConfig() {
    return loaders->mediation.Current();
}

void FrameworkConfig::GetAdMediationConfigAsync(ConfigCallback callback) {
    loaders->mediation.TryFetchFrameworkConfigFromServer(std::move(callback));
}

void FrameworkConfig::FetchFrameworkConfig(ConfigCallback callback) {
    loaders->framework.FetchFrameworkConfigFromCache(std::move(callback));
}

void FrameworkConfig::FetchAdMediationConfig(ConfigCallback callback) {
    loaders->mediation.FetchFrameworkConfigFromCache(std::move(callback));
}

}  // namespace Zuv

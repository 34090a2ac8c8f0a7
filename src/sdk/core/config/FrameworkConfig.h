#pragma once

#include <functional>
#include <optional>
#include <string>

#include <boost/json/object.hpp>

#include "sdk/core/config/ConfigureService.h"

// The framework's two remote documents, the framework configuration and the ad mediation. Each run after the first
// starts at once from the document the last run fetched, and fetches a fresh one for the next run.
namespace Zuv {

using ConfigCallback = std::function<void(const boost::json::object*)>;

class FrameworkConfigLoader {
public:
    FrameworkConfigLoader(std::string key, ConfigureEnum type);

    std::string PREF_KEY;
    std::string PREF_KEY_VERIFY_FIRST_TIME;  // Present once the first fetch of this install was started.
    std::string PREF_KEY_NEW_CACHE;          // The last good document, not yet taken up by a start.
    ConfigureEnum ConfigureType;
    std::string ConfigureName;

    void Init(ConfigCallback callback);
    void FetchFrameworkConfigFromCache(ConfigCallback callback);
    void TryFetchFrameworkConfigFromServer(ConfigCallback callback);
    const boost::json::object* Current() const { return m_obj ? &*m_obj : nullptr; }

    static std::optional<boost::json::object> TryParseFrameworkConfig(const std::string& content);

private:
    void Announce() const;

    std::optional<boost::json::object> m_obj;
};

class FrameworkConfig {
public:
    static constexpr const char* KEY_FRAMEWORKCONFIG = "Zuv.FrameworkConfig";
    static constexpr const char* KEY_ADMEDIATIONCONFIG = "Zuv.AdmedaitionConfig";

    // Once per process; a second call neither fetches nor calls back.
    static void Init(ConfigCallback callback);
    static const boost::json::object* GetFrameworkConfig();
    static const boost::json::object* GetAdMediationConfig();
    static void GetAdMediationConfigAsync(ConfigCallback callback);
    static void FetchFrameworkConfig(ConfigCallback callback);
    static void FetchAdMediationConfig(ConfigCallback callback);
    // Kept for callers; it does nothing and never calls back.
    static void FetchConfig(ConfigCallback) {}
};

}  // namespace Zuv

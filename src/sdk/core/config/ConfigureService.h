#pragma once

#include <functional>
#include <optional>
#include <string>

#include "sdk/core/web/Pending.h"
#include "sdk/core/web/RegionProbe.h"

// The configuration portal: the meta records of a configuration name say where each version's document lies; the
// record of the wanted version is taken, else that of "default", and its document downloaded.
namespace Zuv {

enum class ConfigureEnum { GameConfig = 0, FrameworkConfig = 1, AdMediationConfig = 2 };
const char* ConfigureName(ConfigureEnum kind);

struct ConfigureMeta {
    std::string version;
    std::string url;
    std::string abid;
    int32_t abtag = 0;
};

class ConfigureService {
public:
    using Text = std::optional<std::string>;

    // Once: the portal's address follows the region probe from now on.
    static void Init();
    static const std::string& url();
    static void onDnsResult(DnsResult region);

    // ("OK", document or none when there is none or it could not be had), or ("Failed", reason).
    static void GetConfigData(ConfigureEnum kind, const std::string& version,
                              std::function<void(const std::string&, const Text&)> callback);
    static Pending<Text> GetConfigDataAsync(ConfigureEnum kind, const std::string& version);
    static Pending<Text> GetConfigDataAsync(const std::string& name, const std::string& version);
    static Pending<std::optional<ConfigureMeta>> GetConfigureConfigureMetaOrDefaultAsync(const std::string& name,
                                                                                         const std::string& version);
    static Pending<std::optional<ConfigureMeta>> GetConfigureMetaAsync(const std::string& name,
                                                                       const std::string& version);
    static Pending<Text> FetchConfigDataAsync(const std::optional<ConfigureMeta>& meta);

    // Told of each new A/B-test name, when the analytics layer wants it.
    static std::function<void(const std::string&)>& abTestingReport();
};

}  // namespace Zuv

#include "sdk/core/config/ConfigureService.h"

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/core/web/ZuvServerConfig.h"

namespace json = boost::json;

namespace Zuv {

namespace {

struct State {
    std::string url = ZuvServerConfig::currentConfig().PORTAL_SERVER_GLOBAL;
    bool inited = false;
    std::function<void(const std::string&)> abTestingReport;
};
AppStatic<State> state;

std::string Field(const json::object& fields, const char* key) {
    const json::value* value = fields.if_contains(key);
    return value && value->is_string() ? std::string{value->as_string()} : std::string{};
}

std::optional<ConfigureMeta> PickMeta(const std::string& text, const std::string& version) {
    try {
        const json::value parsed = json::parse(text);
        for (const json::value& entry : parsed.as_array()) {
            const json::object& fields = entry.as_object();
            if (Field(fields, "version") != version) continue;
            const json::value* tag = fields.if_contains("abtag");
            return ConfigureMeta{version, Field(fields, "url"), Field(fields, "abid"),
                                 tag && !tag->is_null() ? tag->to_number<int32_t>() : 0};
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

const char* ConfigureName(ConfigureEnum kind) {
    switch (kind) {
        case ConfigureEnum::GameConfig: return "GameConfig";
        case ConfigureEnum::FrameworkConfig: return "FrameworkConfig";
        default: return "AdMediationConfig";
    }
}

void ConfigureService::Init() {
    if (state->inited) return;
    const Ref<DnsChecker> checker = DnsChecker::instance();
    checker->DNSResultHandler.Add(Unowned, [](DnsResult region) { onDnsResult(region); });
    checker->MakeCheck([](DnsResult region) { onDnsResult(region); });
    state->inited = true;
}

const std::string& ConfigureService::url() {
    return state->url;
}

void ConfigureService::onDnsResult(DnsResult region) {
    const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
    if (region == DnsResult::Global) state->url = config.PORTAL_SERVER_GLOBAL;
    if (region == DnsResult::China) state->url = config.PORTAL_SERVER_CHINA;
}

std::function<void(const std::string&)>& ConfigureService::abTestingReport() {
    return state->abTestingReport;
}

Pending<std::optional<ConfigureMeta>> ConfigureService::GetConfigureMetaAsync(const std::string& givenName,
                                                                              const std::string& version) {
    const std::string name = givenName == "GameConfig" ? "config" : givenName;
    Pending<std::optional<ConfigureMeta>> pending;
    ZuvFramework::Log("Start _GetConfigureMeta:" + name);
    ZuvHttpRequest::MakeZuvRequest("_GetConfigureMeta", "GET", state->url + "generalconfig", "",
                                   std::map<std::string, std::string>{{"ConfigType", name}, {"Version", version}}, 60,
                                   [pending, version](const std::string&, const HttpResponse* response) {
                                       if (!response || response->status != 200) {
                                           pending.Complete(std::nullopt);
                                           return;
                                       }
                                       pending.Complete(PickMeta(response->Text(), version));
                                   });
    return pending;
}

Pending<std::optional<ConfigureMeta>> ConfigureService::GetConfigureConfigureMetaOrDefaultAsync(
    const std::string& name, const std::string& version) {
    Pending<std::optional<ConfigureMeta>> pending;
    GetConfigureMetaAsync(name, version).Then([pending, name](const std::optional<ConfigureMeta>& meta) {
        if (meta) {
            pending.Complete(meta);
            return;
        }
        GetConfigureMetaAsync(name, "default").Then([pending](const auto& fallback) { pending.Complete(fallback); });
    });
    return pending;
}

Pending<ConfigureService::Text> ConfigureService::FetchConfigDataAsync(const std::optional<ConfigureMeta>& meta) {
    Pending<Text> pending;
    if (!meta) {
        Log::Info("[Error]ConfigMeta is null: ");
        pending.Complete(std::nullopt);
        return pending;
    }
    // The address comes from the portal: the HTTP layer fetches it only over http or https.
    ZuvHttpRequest::MakeNormalRequest(
        "_FetchConfigData", "GET", meta->url, "", {}, 60, [pending](const std::string&, const HttpResponse* response) {
            if (!response) {
                ZuvFramework::Log("_FetchConfigData Failed:  response is null");
                pending.Complete(std::nullopt);
            } else if (response->status != 200) {
                ZuvFramework::Log("_FetchConfigData Failed: " + std::to_string(response->status));
                pending.Complete(std::nullopt);
            } else {
                pending.Complete(response->Text());
            }
        });
    return pending;
}

Pending<ConfigureService::Text> ConfigureService::GetConfigDataAsync(const std::string& name,
                                                                     const std::string& version) {
    Pending<Text> pending;
    GetConfigureConfigureMetaOrDefaultAsync(name, version)
        .Then([pending, name](const std::optional<ConfigureMeta>& meta) {
            if (meta && name == "config") {
                std::string testName = meta->abid.empty() || meta->abtag == 0
                                           ? std::string{}
                                           : meta->abid + "_" + std::to_string(meta->abtag);
                ServiceHelper::GetHeaderInfo().abtestingname = testName;
                if (state->abTestingReport) state->abTestingReport(testName);
            }
            FetchConfigDataAsync(meta).Then([pending](const Text& text) { pending.Complete(text); });
        });
    return pending;
}

Pending<ConfigureService::Text> ConfigureService::GetConfigDataAsync(ConfigureEnum kind, const std::string& version) {
    return GetConfigDataAsync(std::string{ConfigureName(kind)}, version);
}

void ConfigureService::GetConfigData(ConfigureEnum kind, const std::string& version,
                                     std::function<void(const std::string&, const Text&)> callback) {
    try {
        GetConfigDataAsync(kind, version).Then([callback](const Text& text) {
            if (callback) callback("OK", text);
        });
    } catch (const std::exception& error) {
        if (callback) callback("Failed", std::string{error.what()});
    }
}

}  // namespace Zuv

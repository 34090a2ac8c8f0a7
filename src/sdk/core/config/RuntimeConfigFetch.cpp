#include <algorithm>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/ZuvTimer.h"
#include "sdk/core/config/RuntimeConfig.h"
#include "sdk/core/web/AppIdentity.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/core/web/ZuvWebRequest.h"

namespace json = boost::json;

namespace Zuv::Service {

namespace {

constexpr int ShortestIntervalMs = 120000;

struct State {
    std::optional<ConfigSet> set;
    std::string etag;
    bool inited = false;
    Event<const ConfigSet&> onNewConfig;
    Event<const APIError&> onScheduleFailed;
    RuntimeConfigParams defaultParams = RuntimeConfigParams::create();
    RuntimeConfigAPI::Servers servers;
    std::optional<DnsResult> region;  // Followed from the first use on.
    std::unique_ptr<Core::ZuvTimer> timer;
};
AppStatic<State> state;

const std::string& ServerRelease() {
    if (!state->region) {
        const auto follow = [](DnsResult region) {
            if (region != DnsResult::Faild) state->region = region;
        };
        state->region = DnsResult::China;
        follow(DnsChecker::instance()->result);
        NetworkManager::instance()->evtNetworkLocationChanged.Add(Unowned, follow);
    }
    return state->region == DnsResult::Global ? state->servers.global : state->servers.china;
}

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void cacheConfigSet(const std::optional<ConfigSet>& set, const std::optional<std::string>& tag) {
    if (!set) return;
    PrefHelper::SetString(RuntimeConfig::KEY_RUNTIME_CONFIG_CACHE, EncodeConfigSet(*set));
    PrefHelper::SetString(RuntimeConfig::KEY_RUNTIME_CONFIG_ETAG, tag.value_or(""));
    state->set = set;
    state->etag = tag.value_or("");
}

// The tag to send: only with a document to compare it against.
std::string TagToSend() {
    return state->set ? state->etag : std::string{};
}

void ScheduledGetConfig() {
    RuntimeConfigAPI::APIgetConfig(TagToSend()).Then([](const APIResultOf<RuntimeConfigAPI::RuntimeConfigResult>& got) {
        if (!got.success) {
            ZuvFramework::Log("[RuntimeConfig] update failed: " + json::serialize(json::value_from(*got.error)));
            state->onScheduleFailed(*got.error);
            return;
        }
        if (!got.data->notChanged) {
            cacheConfigSet(got.data->data, got.data->etag);
            if (state->set) state->onNewConfig(*state->set);
        }
        ZuvFramework::Log("[RuntimeConfig] fetch success: " + state->etag);
    });
}

}  // namespace

RuntimeConfigAPI::Servers& RuntimeConfigAPI::servers() {
    return state->servers;
}

std::string RuntimeConfigAPI::ConfigUrl() {
    const std::string channel = Lower(AppIdentity::GameChannel());
    return ServerRelease() + AppIdentity::Id() + "/" + channel + ".json";
}

Pending<APIResultOf<RuntimeConfigAPI::RuntimeConfigResult>> RuntimeConfigAPI::APIgetConfig(const std::string& etag) {
    using Result = APIResultOf<RuntimeConfigResult>;
    Pending<Result> pending;
    ZuvWebRequest::Headers headers;
    if (!etag.empty()) headers["If-None-Match"] = etag;
    ZuvWebRequest::Create("GET", ConfigUrl(), std::string{}, headers, 30)
        ->sendAsync()
        .Then([pending, etag](const ZuvWebResponse& response) {
            if (response.failure() != HttpFailure::None) {
                pending.Complete(
                    Result::Error(APICommonError::RequestError, "requestError:" + response.failureMessage(), 0));
                return;
            }
            switch (response.responseCode()) {
                case 200:
                    try {
                        const auto& headers = response.responseHeader();
                        std::optional<std::string> tag;
                        for (const auto& [name, value] : headers) {
                            if (Lower(name) == "etag") tag = value;
                        }
                        pending.Complete(Result::Success({tag, DecodeConfigSet(response.Text().value_or("")), false}));
                    } catch (const std::exception& error) {
                        pending.Complete(Result::Error(APICommonError::ParseFailed,
                                                       std::string{"data parse failed:"} + error.what(), 0));
                    }
                    return;
                case 304: pending.Complete(Result::Success({etag, std::nullopt, true})); return;
                case 404: pending.Complete(Result::Error(APICommonError::NotFound, "data not found", 404)); return;
                default:
                    pending.Complete(Result::Error(APICommonError::NetworkError, "network error",
                                                   static_cast<int32_t>(response.responseCode())));
            }
        });
    return pending;
}

void RuntimeConfig::Init(int intervalMs) {
    if (state->inited) return;
    state->inited = true;
    if (intervalMs < ShortestIntervalMs) {
        Log::Warning("[RuntimeConfig] auth refresh too frequently");
        intervalMs = ShortestIntervalMs;
    }
    state->etag = PrefHelper::GetString(KEY_RUNTIME_CONFIG_ETAG);
    const std::string cached = PrefHelper::GetString(KEY_RUNTIME_CONFIG_CACHE);
    if (!cached.empty()) {
        try {
            state->set = DecodeConfigSet(cached);
        } catch (const std::exception& error) {
            ZuvFramework::Log(error.what());
            PrefHelper::SetString(KEY_RUNTIME_CONFIG_CACHE, "");
        }
    }
    state->timer = std::make_unique<Core::ZuvTimer>(
        intervalMs, true, [](Core::ZuvTimer&) { ScheduledGetConfig(); }, -1);
    state->timer->Start();
}

bool RuntimeConfig::IsInited() {
    return state->inited;
}

const ConfigSet* RuntimeConfig::GetConfigSet() {
    return state->set ? &*state->set : nullptr;
}

Pending<APIResultOf<ConfigSet>> RuntimeConfig::FetchConfigSet() {
    Pending<APIResultOf<ConfigSet>> pending;
    RuntimeConfigAPI::APIgetConfig(TagToSend()).Then([pending](const auto& got) {
        if (!got.success) {
            pending.Complete(APIResultOf<ConfigSet>::Error(*got.error));
            return;
        }
        if (!got.data->notChanged) cacheConfigSet(got.data->data, got.data->etag);
        if (state->set) {
            pending.Complete(APIResultOf<ConfigSet>::Success(*state->set));
        } else {
            pending.Complete(APIResultOf<ConfigSet>::Error(APICommonError::NotFound, "data not found", 304));
        }
    });
    return pending;
}

Event<const ConfigSet&>& RuntimeConfig::OnNewConfigCahced() {
    return state->onNewConfig;
}

Event<const APIError&>& RuntimeConfig::OnScheduleGetCfgFailed() {
    return state->onScheduleFailed;
}

RuntimeConfigParams& RuntimeConfig::DefaultConfigParams() {
    return state->defaultParams;
}

void RuntimeConfig::SetDefaultConfigParams(const RuntimeConfigParams* params) {
    if (params) state->defaultParams = *params;
}

}  // namespace Zuv::Service

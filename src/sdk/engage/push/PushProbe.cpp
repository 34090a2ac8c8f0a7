#include "sdk/engage/push/PushProbe.h"

#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "sdk/core/web/HttpTransfer.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ZuvServerConfig.h"

DEFINE_COMPONENT(ZarnNotification)

using namespace Zuv;

void ZarnNotification::OnFirstFrame() {
    StartRoutine(Register());
}

Routine ZarnNotification::Register() {
    std::string base = endpoint;
    if (base.empty()) {
        const ZuvServerConfig& config = ZuvServerConfig::currentConfig();
        const Ref<DnsChecker> probe = DnsChecker::instance();
        base =
            probe && probe->result == DnsResult::China ? config.GAMESAVE_SERVER_CHINA : config.GAMESAVE_SERVER_GLOBAL;
    }
    if (base.empty()) {
        Log::Warning("No save service is set up: the push test sends nothing");
        co_return;
    }
    HttpRequestSpec request;
    request.method = "POST";
    request.url = base + "/push/pushmessage/register";
    request.headers = {
        {"Content-Type", "application/json"}, {"UserId", userId}, {"X-API-ID", apiId}, {"X-API-SIG", apiSig}};
    const auto answer = std::make_shared<std::optional<HttpResponse>>();
    try {
        HttpTransfer::Send(std::move(request), [answer](HttpResponse response) { *answer = std::move(response); });
    } catch (const HttpRequestError& error) {
        Log::Warning("The push test was not sent: {}", error.what());
        co_return;
    }
    const auto& waiting = *answer;
    co_await Until([&waiting] { return waiting.has_value(); });
    const HttpResponse& response = **answer;
    if (response.failure == HttpFailure::None) {
        Log::Info("{}", response.Text());
    } else {
        Log::Info("失败");
    }
}

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/config/RuntimeConfig.h"

// Announcements, published as the module "module-notice" of the runtime configuration: each item one notice, its
// candidates the notice's variants.
namespace Zuv::Service {

struct RuntimeNoticeData {
    std::string NoticeId;
    std::optional<std::vector<ConfigCondition>> Conditions;
    std::optional<std::string> title, type, content, img_url, link_url, rewards, other;
};

RuntimeNoticeData tag_invoke(const boost::json::value_to_tag<RuntimeNoticeData>&, const boost::json::value& json);

class RuntimeNotice {
public:
    static constexpr const char* MODULE_TAG = "module-notice";

    // Needs the runtime configuration started; follows its documents from then on.
    static APIResult Init();
    static void SetDefaultEnvParam(const RuntimeConfigParams* params);
    static const Named<ConfigItem>* GetAllNoticesRaw();
    // The notices whose conditions hold for the parameters (or the default ones) now.
    static APIResultOf<std::vector<RuntimeNoticeData>> QueryAllNotices(const RuntimeConfigParams* params,
                                                                       ConfigExprEvaluator custom = {});
    static Event<>& OnReceiveNoticeUpdate();
};

}  // namespace Zuv::Service

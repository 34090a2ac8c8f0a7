#include "sdk/core/config/RuntimeNotice.h"

#include "engine/core/AppStatic.h"

namespace json = boost::json;

namespace Zuv::Service {

namespace {

struct State {
    std::optional<Named<ConfigItem>> items;
    bool inited = false;
    std::optional<RuntimeConfigParams> defaultParams;
    Event<> onUpdate;
    Object subscriber;  // Owns the handler of new documents.
};
AppStatic<State> state;

bool TakeNotices(const ConfigSet& set) {
    const ConfigModule* module = RuntimeConfig::getConfigModule(&set, RuntimeNotice::MODULE_TAG);
    if (!module) return false;
    state->items = module->items.value_or(Named<ConfigItem>{});
    return true;
}

}  // namespace

RuntimeNoticeData tag_invoke(const json::value_to_tag<RuntimeNoticeData>&, const json::value& value) {
    const json::object& fields = value.as_object();
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const json::value* found = fields.if_contains(key);
        if (!found || found->is_null()) return std::nullopt;
        return json::value_to<std::string>(*found);
    };
    RuntimeNoticeData notice;
    notice.title = text("title");
    notice.type = text("type");
    notice.content = text("content");
    notice.img_url = text("img_url");
    notice.link_url = text("link_url");
    notice.rewards = text("rewards");
    notice.other = text("other");
    return notice;
}

APIResult RuntimeNotice::Init() {
    if (state->inited) return APIResult::Success();
    if (!RuntimeConfig::IsInited()) return APIResult::Error(APICommonError::NotInited, "Runtime config not inited", 0);
    auto& event = RuntimeConfig::OnNewConfigCahced();
    event.Remove(&state->subscriber);
    event.Add(&state->subscriber, [](const ConfigSet& set) {
        if (TakeNotices(set)) state->onUpdate();
    });
    if (const ConfigSet* held = RuntimeConfig::GetConfigSet()) TakeNotices(*held);
    state->inited = true;
    return APIResult::Success();
}

void RuntimeNotice::SetDefaultEnvParam(const RuntimeConfigParams* params) {
    state->defaultParams = params ? std::optional{*params} : std::nullopt;
}

const Named<ConfigItem>* RuntimeNotice::GetAllNoticesRaw() {
    return state->items ? &*state->items : nullptr;
}

APIResultOf<std::vector<RuntimeNoticeData>> RuntimeNotice::QueryAllNotices(const RuntimeConfigParams* given,
                                                                           ConfigExprEvaluator custom) {
    using Result = APIResultOf<std::vector<RuntimeNoticeData>>;
    if (!state->items) return {{true, std::nullopt}, std::nullopt};
    if (!given && !state->defaultParams) return Result::Error(APICommonError::ParamMissing, "envparam missing", 0);
    RuntimeConfigParams params = given ? *given : *state->defaultParams;
    params.AttatchTime();
    std::vector<RuntimeNoticeData> notices;
    std::optional<std::string> lastError;
    for (const auto& [id, item] : *state->items) {
        try {
            const ConfigItemValue* picked = nullptr;
            std::optional<RuntimeNoticeData> notice =
                RuntimeConfig::queryValueObject<RuntimeNoticeData>(&item, params, std::nullopt, custom, &picked);
            if (!notice || !picked) continue;
            notice->NoticeId = id;
            notice->Conditions = picked->conditions;
            notices.push_back(std::move(*notice));
        } catch (const std::exception& error) {
            lastError = error.what();
        }
    }
    Result result = Result::Success(std::move(notices));
    if (lastError) result.error = APIError::create(APICommonError::ParseFailed, *lastError, 0);
    return result;
}

Event<>& RuntimeNotice::OnReceiveNoticeUpdate() {
    return state->onUpdate;
}

}  // namespace Zuv::Service

#include <boost/json.hpp>

#include "devtools/debugui/DevToolService.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/config/RuntimeNotice.h"

// A debug page for the notices that the runtime configuration publishes: starts the notice service and lists the
// notices that hold for the default parameters (country CN) and for country TW.

namespace {

namespace json = boost::json;
using namespace Zuv;
using namespace Zuv::Service;

json::value NoticeJson(const RuntimeNoticeData& notice) {
    json::object out{{"NoticeId", notice.NoticeId}};
    const std::pair<const char*, const std::optional<std::string>*> texts[] = {
        {"title", &notice.title},     {"type", &notice.type},         {"content", &notice.content},
        {"img_url", &notice.img_url}, {"link_url", &notice.link_url}, {"rewards", &notice.rewards},
        {"other", &notice.other},
    };
    for (const auto& [key, value] : texts) out[key] = *value ? json::value(**value) : json::value(nullptr);
    return out;
}

UIResult Shown(const APIResult& result, std::optional<json::value> data = std::nullopt) {
    return {result.success, result.error ? result.error->ToString() : std::string{}, std::move(data)};
}

class NoticeSamplePage : public DevToolUIPage, public Object {
public:
    void Init() override {
        envParamCN = RuntimeConfigParams::create();
        envParamCN.setParam(RuntimeConfigParamType::country, std::string{"CN"});
        envParamTW = RuntimeConfigParams::create();
        envParamTW.setParam(RuntimeConfigParamType::country, std::string{"TW"});
    }

    void OnGUI() override {
        Button("初始化", UIButtonTheme::light, [this] {
            RuntimeNotice::OnReceiveNoticeUpdate().Remove(this);
            RuntimeNotice::OnReceiveNoticeUpdate().Add(this, [this] { ActionToast("公告", "收到公告消息配置更新"); });
            RuntimeNotice::SetDefaultEnvParam(&envParamCN);
            initResult = Shown(RuntimeNotice::Init());
            IsDirty = true;
        });
        DrawUIResult(initResult, "初始化结果");
        Divider();
        Button("获取所有公告数据", [this] {
            const Named<ConfigItem>* raw = RuntimeNotice::GetAllNoticesRaw();
            allNoticesData = raw ? ItemsJson(*raw) : "null";
        });
        FormTextArea("所有公告数据", allNoticesData, 3, {});
        Divider();
        Button("查询公告 CN", [this] { noticesCN = Query(nullptr); });
        DrawUIResult(noticesCN, "公告数据CN");
        Button("查询公告 TW", [this] { noticesTW = Query(&envParamTW); });
        DrawUIResult(noticesTW, "公告数据TW");
    }

private:
    static UIResult Query(const RuntimeConfigParams* params) {
        const auto result = RuntimeNotice::QueryAllNotices(params);
        std::optional<json::value> data;
        if (result.data) {
            json::array list;
            for (const RuntimeNoticeData& notice : *result.data) list.push_back(NoticeJson(notice));
            data = std::move(list);
        }
        return Shown(result, std::move(data));
    }
    // The items as the configuration document writes them.
    static std::string ItemsJson(const Named<ConfigItem>& items) {
        ConfigSet set;
        set.modules.push_back({RuntimeNotice::MODULE_TAG, ConfigModule{items}});
        const json::value encoded = json::parse(EncodeConfigSet(set));
        const json::value* found = encoded.is_object() ? encoded.as_object().if_contains("modules") : nullptr;
        if (found && found->is_object()) {
            if (const json::value* module = found->as_object().if_contains(RuntimeNotice::MODULE_TAG)) {
                if (module->is_object()) {
                    if (const json::value* written = module->as_object().if_contains("items")) {
                        return Zuv::JsonHelper::Indented(*written);
                    }
                }
            }
        }
        return Zuv::JsonHelper::Indented(encoded);
    }

    RuntimeConfigParams envParamCN, envParamTW;
    std::optional<UIResult> initResult, noticesCN, noticesTW;
    std::string allNoticesData = "null";
};

const DevToolUIRegistration notice{"notice", "公告", [] { return std::make_unique<NoticeSamplePage>(); }};

}  // namespace

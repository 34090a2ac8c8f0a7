#include <boost/json.hpp>
#include <charconv>

#include "devtools/debugui/DevToolService.h"
#include "sdk/core/config/RuntimeConfig.h"

// A debug page for the runtime configuration: starts it with a chosen refresh interval, shows the kept or a freshly
// fetched document, walks it by module and item, and evaluates an item against condition parameters that can be
// edited here.

namespace {

namespace json = boost::json;
using namespace Zuv;
using namespace Zuv::Service;

std::string ParamText(const ParamValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return {};
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "True" : "False";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else {
                return json::serialize(json::value(held));
            }
        },
        value);
}

std::vector<std::pair<std::string, std::string>> SameNames(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> items;
    for (const auto& name : names) items.emplace_back(name, name);
    return items;
}

class RuntimeConfigSamplePage : public DevToolUIPage, public Object {
public:
    void Init() override {
        for (int type = 0; type <= static_cast<int>(RuntimeConfigParamType::crontab); ++type) {
            envparamSelItems.push_back(ParamName(static_cast<RuntimeConfigParamType>(type)));
        }
    }

    void OnGUI() override {
        CardBegin("初始化");
        Input("配置刷新间隔", initTimeInterval, [this](const std::string& text) {
            int value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            time = error == std::errc{} && end == text.data() + text.size() ? value : 60000;
            initTimeInterval = std::to_string(time);
            IsDirty = true;
        });
        Button("初始化运行时配置", [this] {
            RuntimeConfig::OnNewConfigCahced().Remove(this);
            RuntimeConfig::OnScheduleGetCfgFailed().Remove(this);
            RuntimeConfig::OnNewConfigCahced().Add(this, [this](const ConfigSet& set) {
                curfigJson = EncodeConfigSet(set);
                IsDirty = true;
            });
            RuntimeConfig::OnScheduleGetCfgFailed().Add(this, [](const APIError&) {});
            RuntimeConfig::Init(time);
            SetCfgSet(RuntimeConfig::GetConfigSet());
            IsDirty = true;
        });
        CardEnd();
        CardBegin("刷新配置");
        Button("获取缓存", [this] {
            SetCfgSet(RuntimeConfig::GetConfigSet());
            IsDirty = true;
        });
        Button("实时拉取", [this] {
            RuntimeConfig::FetchConfigSet().Then([this](const APIResultOf<ConfigSet>& result) {
                SetCfgSet(result.success && result.data ? &*result.data : nullptr);
                IsDirty = true;
            });
        });
        CardEnd();

        CardBegin("配置查询");
        FormBegin();
        FormTextArea("当前配置数据", curfigJson, 5, {});
        FormEnd();
        Divider();
        DrawModule();
        DrawItem();
        DrawValue();
        CardEnd();
    }

    std::string initTimeInterval = "600000";
    int32_t time = 600000;

private:
    void SetCfgSet(const ConfigSet* set) {
        curCfg = set ? std::optional<ConfigSet>{*set} : std::nullopt;
        curfigJson = set ? EncodeConfigSet(*set) : "null";
        cfgSetModules.clear();
        if (curCfg) {
            for (const auto& [name, module] : curCfg->modules) cfgSetModules.push_back(name);
        }
    }
    void SetCfgModule(const ConfigModule* module) {
        cfgModule = module ? std::optional<ConfigModule>{*module} : std::nullopt;
        cfgModuleItems.clear();
        if (cfgModule && cfgModule->items) {
            for (const auto& [key, item] : *cfgModule->items) cfgModuleItems.push_back(key);
        }
    }

    void DrawModule() {
        if (!curCfg) {
            Alert("ConfigSet 为空 无法查询ConfigModule", UIButtonTheme::warning);
            return;
        }
        FormSelect(
            "查询模块名", SameNames(cfgSetModules),
            [this](const std::string& name) {
                cfgModuleName = name;
                SetCfgModule(RuntimeConfig::getConfigModule(&*curCfg, name));
                IsDirty = true;
            },
            cfgModule ? std::optional{cfgModuleName} : std::nullopt);
        Text(std::string{"ConfigModule:  ["} + (cfgModule ? "Zuv.Service.ConfigModule" : "None") + "]");
        Divider();
    }

    void DrawItem() {
        if (!cfgModule) {
            Alert("ConfigModule 为空 无法查询ConfigItem", UIButtonTheme::warning);
            return;
        }
        FormSelect(
            "查询配置项", SameNames(cfgModuleItems),
            [this](const std::string& key) {
                cfgItemName = key;
                const ConfigItem* item = RuntimeConfig::getConfigItem(&*cfgModule, key);
                cfgItem = item ? std::optional<ConfigItem>{*item} : std::nullopt;
                IsDirty = true;
            },
            cfgItem ? std::optional{cfgItemName} : std::nullopt);
        FormTextArea("ConfigItem", " [" + (cfgItem ? ItemJson(*cfgItem) : std::string{"None"}) + "]", 4, {});
        Divider();
    }

    void DrawValue() {
        if (!cfgItem) {
            Alert("CfgItem 为空", UIButtonTheme::warning);
            return;
        }
        CardBegin("环境变量");
        DrawParams();
        CardEnd();
        Button("查询值", [this] {
            cfgItemValue = RuntimeConfig::queryValueString(&*cfgItem, cfgparam, "default");
            IsDirty = true;
        });
        FormTextArea("Value", cfgItemValue.value_or("Null"), 3, {});
    }

    // The page's own parameters: a control's callback runs on a later frame, and reaches them through the page.
    void DrawParams() {
        const RuntimeConfigParams& params = cfgparam;
        std::vector<std::string> names;
        for (const auto& [name, value] : params.data) names.push_back(name);
        for (const std::string& name : names) {
            ParamValue value;
            params.tryGetValue(name, value);
            Input(name, ParamText(value), [this, name](const std::string& text) {
                cfgparam.setParam(name, text);
                IsDirty = true;
            });
            Button("删除:" + name, UIButtonTheme::danger, [this, name] {
                std::erase_if(cfgparam.data, [&](const auto& entry) { return entry.first == name; });
                IsDirty = true;
            });
        }
        Divider();
        FormSelect(
            "添加新的内置变量", SameNames(envparamSelItems),
            [this](const std::string& name) {
                for (int type = 0; type <= static_cast<int>(RuntimeConfigParamType::crontab); ++type) {
                    if (name == ParamName(static_cast<RuntimeConfigParamType>(type))) {
                        newenvPtype = static_cast<RuntimeConfigParamType>(type);
                    }
                }
                IsDirty = true;
            },
            ParamName(newenvPtype));
        Input("New Param Value", newparamVal, [this](const std::string& text) {
            newparamVal = text;
            IsDirty = true;
        });
        Button("Add", [this] {
            if (newparamVal.empty()) return;
            const std::string name = ParamName(newenvPtype);
            ParamValue existing;
            if (cfgparam.tryGetValue(name, existing)) return ActionToast("Error", "EnvType already added: " + name);
            cfgparam.setParam(newenvPtype, newparamVal);
            IsDirty = true;
        });
        Divider();
        FormInput("添加新的自定义变量", newcustomParamName, UIInputType::text,
                  [this](const std::string& text) { newcustomParamName = text; });
        FormInput("值", newcustomParamVal, UIInputType::text,
                  [this](const std::string& text) { newcustomParamVal = text; });
        Button("添加", [this] {
            if (newcustomParamName.empty() || newcustomParamVal.empty()) return;
            cfgparam.setParam(newcustomParamName, newcustomParamVal);
            IsDirty = true;
        });
    }

    // The item as the configuration document writes it.
    static std::string ItemJson(const ConfigItem& item) {
        ConfigSet set;
        set.modules.push_back({"m", ConfigModule{Named<ConfigItem>{{"i", item}}}});
        const json::value encoded = json::parse(EncodeConfigSet(set));
        return json::serialize(encoded.at("modules").at("m").at("items").at("i"));
    }

    std::string curfigJson;
    std::optional<ConfigSet> curCfg;
    std::vector<std::string> envparamSelItems, cfgSetModules, cfgModuleItems;
    std::optional<ConfigModule> cfgModule;
    std::string cfgModuleName, cfgItemName;
    std::optional<ConfigItem> cfgItem;
    RuntimeConfigParams cfgparam = RuntimeConfigParams::create();
    std::optional<std::string> cfgItemValue;
    std::string newcustomParamName, newcustomParamVal;
    RuntimeConfigParamType newenvPtype = RuntimeConfigParamType::version;
    std::string newparamVal;
};

const DevToolUIRegistration runtimecfg{"runtimecfg", "运行时配置v2",
                                       [] { return std::make_unique<RuntimeConfigSamplePage>(); }};

}  // namespace

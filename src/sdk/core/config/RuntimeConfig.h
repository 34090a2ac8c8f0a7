#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <boost/json.hpp>

#include "engine/core/Event.h"
#include "sdk/core/web/APIResult.h"
#include "sdk/core/web/Pending.h"
#include "sdk/core/web/ZuvServerConfig.h"

// A document of modules of items, each item holding candidate values guarded by conditions on the client's
// parameters (version, build, environment, country, region, time, or any other). It is fetched now and then with an
// entity tag and kept between runs; a query picks the first candidate whose conditions all hold.
namespace Zuv::Service {

// Keys in document order.
template <class T>
using Named = std::vector<std::pair<std::string, T>>;

template <class T>
const T* FindNamed(const Named<T>& entries, const std::string& key) {
    for (const auto& [name, value] : entries) {
        if (name == key) return &value;
    }
    return nullptr;
}

enum class ConfigExprOp { Equal, Less, LessEqual, Greater, GreaterEqual, NotEqual };
std::optional<ConfigExprOp> ParseExprOp(std::string_view text);  // Of "=", "<", "<=", ">", ">=", "!=".

struct ConfigCondition {
    std::string op;
    std::string type;
    boost::json::value value;
    // Throws for an operator it does not know.
    ConfigExprOp expr() const;
};

struct ConfigItemValue {
    boost::json::value value;
    std::optional<std::vector<ConfigCondition>> conditions;
    int32_t priority = 0;
};

struct ConfigItem {
    std::optional<std::vector<ConfigItemValue>> values;
};

struct ConfigModule {
    std::optional<Named<ConfigItem>> items;
};

struct ConfigSet {
    Named<ConfigModule> modules;
};

ConfigSet DecodeConfigSet(const std::string& text);  // Throws when it does not decode.
std::string EncodeConfigSet(const ConfigSet& set);

enum class RuntimeConfigParamType { version = 0, build, env, country, region, time, crontab };
const char* ParamName(RuntimeConfigParamType type);

// A parameter's value. A 32-bit and a 64-bit integer are different kinds: numbers read from a document are 64-bit.
using ParamValue = std::variant<std::monostate, bool, int32_t, int64_t, double, std::string>;

struct RuntimeConfigParams {
    Named<ParamValue> data;

    // A set holding the app's version as "version".
    static RuntimeConfigParams create();
    void setParam(RuntimeConfigParamType type, ParamValue value) { setParam(ParamName(type), std::move(value)); }
    void setParam(const std::string& name, ParamValue value);
    // Throws for a missing name.
    const ParamValue& getParam(const std::string& name) const;
    bool tryGetValue(const std::string& name, ParamValue& value) const;
    void AttatchTime();
};

using ConfigExprEvaluator = std::function<bool(const ConfigCondition&)>;

class RuntimeConfigAPI {
public:
    struct RuntimeConfigResult {
        std::optional<std::string> etag;
        std::optional<ConfigSet> data;
        bool notChanged = false;
    };

    static Pending<APIResultOf<RuntimeConfigResult>> APIgetConfig(const std::string& etag);
    // The document's address: the region's base, the app id, "/", the channel in lower case, ".json".
    static std::string ConfigUrl();

    // The two regional bases; the endpoint table's by default.
    struct Servers {
        std::string global = ZuvServerConfig::DEF_RUNTIME_CFG_GLOBAL;
        std::string china = ZuvServerConfig::DEF_RUNTIME_CFG_CHINA;
    };
    static Servers& servers();
};

class RuntimeConfig {
public:
    static constexpr const char* KEY_RUNTIME_CONFIG_CACHE = "com.zuv.runtimecfg.cache";
    static constexpr const char* KEY_RUNTIME_CONFIG_ETAG = "com.zuv.runtimecfg.etag";

    // Once: takes up the kept document and fetches at once and then every interval (at least 120000 ms).
    static void Init(int intervalMs);
    static bool IsInited();
    static const ConfigSet* GetConfigSet();
    // One fetch now; no events.
    static Pending<APIResultOf<ConfigSet>> FetchConfigSet();

    static Event<const ConfigSet&>& OnNewConfigCahced();
    static Event<const APIError&>& OnScheduleGetCfgFailed();
    static RuntimeConfigParams& DefaultConfigParams();
    static void SetDefaultConfigParams(const RuntimeConfigParams* params);

    static const ConfigModule* getConfigModule(const ConfigSet* set, const std::string& name);
    static const ConfigModule* getConfigModule(const std::string& name);
    static const ConfigItem* getConfigItem(const ConfigModule* module, const std::string& key);

    // Sets "time" in the parameters, then tests a condition on them, deferring to `custom` for those they lack.
    static ConfigExprEvaluator getExpreEvaluator(RuntimeConfigParams& params, ConfigExprEvaluator custom);
    static bool EvaluateExpr(const ParamValue& value, const ConfigCondition& condition);

    // Throws for an empty evaluator.
    static const ConfigItemValue* queryValueRaw(const ConfigItem* item, const ConfigExprEvaluator& evaluator);
    static std::optional<boost::json::value> queryValue(const ConfigItem* item, const ConfigExprEvaluator& evaluator,
                                                        std::optional<boost::json::value> fallback);
    static bool queryValueBool(const ConfigItem* item, const ConfigExprEvaluator& evaluator, bool fallback);
    static std::string queryValueString(const ConfigItem* item, const ConfigExprEvaluator& evaluator,
                                        std::string fallback);
    static int32_t queryValueInt(const ConfigItem* item, const ConfigExprEvaluator& evaluator, int32_t fallback);
    static float queryValueFloat(const ConfigItem* item, const ConfigExprEvaluator& evaluator, float fallback);
    // The picked value read as T through JSON; `picked`, when given, gets the candidate.
    template <class T>
    static std::optional<T> queryValueObject(const ConfigItem* item, const ConfigExprEvaluator& evaluator,
                                             std::optional<T> fallback, const ConfigItemValue** picked = nullptr);

    // The same with parameters and a custom evaluator.
    static std::string queryValueString(const ConfigItem* item, RuntimeConfigParams& params, std::string fallback,
                                        ConfigExprEvaluator custom = {}) {
        return queryValueString(item, getExpreEvaluator(params, std::move(custom)), std::move(fallback));
    }
    static bool queryValueBool(const ConfigItem* item, RuntimeConfigParams& params, bool fallback,
                               ConfigExprEvaluator custom = {}) {
        return queryValueBool(item, getExpreEvaluator(params, std::move(custom)), fallback);
    }
    static int32_t queryValueInt(const ConfigItem* item, RuntimeConfigParams& params, int32_t fallback,
                                 ConfigExprEvaluator custom = {}) {
        return queryValueInt(item, getExpreEvaluator(params, std::move(custom)), fallback);
    }
    static float queryValueFloat(const ConfigItem* item, RuntimeConfigParams& params, float fallback,
                                 ConfigExprEvaluator custom = {}) {
        return queryValueFloat(item, getExpreEvaluator(params, std::move(custom)), fallback);
    }
    template <class T>
    static std::optional<T> queryValueObject(const ConfigItem* item, RuntimeConfigParams& params,
                                             std::optional<T> fallback, ConfigExprEvaluator custom,
                                             const ConfigItemValue** picked = nullptr) {
        return queryValueObject<T>(item, getExpreEvaluator(params, std::move(custom)), std::move(fallback), picked);
    }

private:
    static void LogConversion(const std::string& message);
};

template <class T>
std::optional<T> RuntimeConfig::queryValueObject(const ConfigItem* item, const ConfigExprEvaluator& evaluator,
                                                 std::optional<T> fallback, const ConfigItemValue** picked) {
    const ConfigItemValue* candidate = queryValueRaw(item, evaluator);
    if (picked) *picked = candidate;
    if (!candidate || candidate->value.is_null()) return fallback;
    try {
        return boost::json::value_to<T>(boost::json::parse(boost::json::serialize(candidate->value)));
    } catch (const std::exception& error) {
        LogConversion(error.what());
        return fallback;
    }
}

}  // namespace Zuv::Service

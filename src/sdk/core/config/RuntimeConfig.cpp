#include "sdk/core/config/RuntimeConfig.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/ZuvFramework.h"

namespace json = boost::json;

namespace Zuv::Service {

namespace {

template <class T, class Read>
Named<T> ReadNamed(const json::value& value, Read read) {
    Named<T> entries;
    for (const auto& [key, entry] : value.as_object()) entries.emplace_back(std::string{key}, read(entry));
    return entries;
}

ConfigCondition ReadCondition(const json::value& value) {
    const json::object& fields = value.as_object();
    const json::value* op = fields.if_contains("op");
    const json::value* type = fields.if_contains("type");
    const json::value* compared = fields.if_contains("value");
    return {op && op->is_string() ? std::string{op->as_string()} : std::string{},
            type && type->is_string() ? std::string{type->as_string()} : std::string{},
            compared ? *compared : json::value{}};
}

ConfigItemValue ReadCandidate(const json::value& value) {
    const json::object& fields = value.as_object();
    ConfigItemValue candidate;
    if (const json::value* picked = fields.if_contains("value")) candidate.value = *picked;
    if (const json::value* conditions = fields.if_contains("conditions"); conditions && !conditions->is_null()) {
        candidate.conditions.emplace();
        for (const json::value& condition : conditions->as_array()) {
            candidate.conditions->push_back(ReadCondition(condition));
        }
    }
    if (const json::value* priority = fields.if_contains("priority"); priority && !priority->is_null()) {
        candidate.priority = priority->to_number<int32_t>();
    }
    return candidate;
}

ConfigItem ReadItem(const json::value& value) {
    ConfigItem item;
    if (const json::value* values = value.as_object().if_contains("values"); values && !values->is_null()) {
        item.values.emplace();
        for (const json::value& candidate : values->as_array()) item.values->push_back(ReadCandidate(candidate));
    }
    return item;
}

ConfigModule ReadModule(const json::value& value) {
    ConfigModule module;
    if (const json::value* items = value.as_object().if_contains("items"); items && !items->is_null()) {
        module.items = ReadNamed<ConfigItem>(*items, &ReadItem);
    }
    return module;
}

// The text form of a value, as a number would be parsed from it.
std::optional<double> AsNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return number;
}

std::string TextOf(const ParamValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, bool>)
                return held ? "True" : "False";
            else if constexpr (std::is_same_v<T, std::string>)
                return held;
            else
                return fmt::format("{}", held);
        },
        value);
}

std::string TextOf(const json::value& value) {
    if (value.is_string()) return std::string{value.as_string()};
    if (value.is_bool()) return value.as_bool() ? "True" : "False";
    if (value.is_int64()) return std::to_string(value.as_int64());
    if (value.is_uint64()) return std::to_string(value.as_uint64());
    if (value.is_double()) return fmt::format("{}", value.as_double());
    return json::serialize(value);
}

// The value of a document as a parameter would hold it: whole numbers are 64-bit.
ParamValue FromJson(const json::value& value) {
    if (value.is_string()) return std::string{value.as_string()};
    if (value.is_bool()) return value.as_bool();
    if (value.is_int64()) return value.as_int64();
    if (value.is_uint64()) return static_cast<int64_t>(value.as_uint64());
    if (value.is_double()) return value.as_double();
    return std::monostate{};
}

}  // namespace

std::optional<ConfigExprOp> ParseExprOp(std::string_view text) {
    static const std::pair<std::string_view, ConfigExprOp> Ops[] = {
        {"=", ConfigExprOp::Equal},   {"<", ConfigExprOp::Less},          {"<=", ConfigExprOp::LessEqual},
        {">", ConfigExprOp::Greater}, {">=", ConfigExprOp::GreaterEqual}, {"!=", ConfigExprOp::NotEqual}};
    for (const auto& [name, op] : Ops) {
        if (name == text) return op;
    }
    return std::nullopt;
}

ConfigExprOp ConfigCondition::expr() const {
    if (const auto parsed = ParseExprOp(op)) return *parsed;
    throw std::invalid_argument{"unknown operator " + op};
}

ConfigSet DecodeConfigSet(const std::string& text) {
    const json::value document = json::parse(text);
    ConfigSet set;
    if (const json::value* modules = document.as_object().if_contains("modules"); modules && !modules->is_null()) {
        set.modules = ReadNamed<ConfigModule>(*modules, &ReadModule);
    }
    return set;
}

std::string EncodeConfigSet(const ConfigSet& set) {
    json::object modules;
    for (const auto& [name, module] : set.modules) {
        json::value items = nullptr;
        if (module.items) {
            json::object written;
            for (const auto& [key, item] : *module.items) {
                json::value values = nullptr;
                if (item.values) {
                    json::array candidates;
                    for (const ConfigItemValue& candidate : *item.values) {
                        json::value conditions = nullptr;
                        if (candidate.conditions) {
                            json::array list;
                            for (const ConfigCondition& condition : *candidate.conditions) {
                                list.push_back(json::object{
                                    {"op", condition.op}, {"type", condition.type}, {"value", condition.value}});
                            }
                            conditions = std::move(list);
                        }
                        candidates.push_back(json::object{{"value", candidate.value},
                                                          {"conditions", std::move(conditions)},
                                                          {"priority", candidate.priority}});
                    }
                    values = std::move(candidates);
                }
                written[key] = json::object{{"values", std::move(values)}};
            }
            items = std::move(written);
        }
        modules[name] = json::object{{"items", std::move(items)}};
    }
    // Through the framework's writer, which writes a number that a document held beyond a double (read as an
    // infinity) as null: the library's own would write a word that no reader takes, and the whole kept document
    // would be dropped at the next start.
    return JsonHelper::Compact(json::object{{"modules", std::move(modules)}});
}

const char* ParamName(RuntimeConfigParamType type) {
    static const char* const Names[] = {"version", "build", "env", "country", "region", "time", "crontab"};
    return Names[static_cast<int>(type)];
}

RuntimeConfigParams RuntimeConfigParams::create() {
    RuntimeConfigParams params;
    params.setParam(RuntimeConfigParamType::version, std::string{HENHOUSE_VERSION});
    return params;
}

void RuntimeConfigParams::setParam(const std::string& name, ParamValue value) {
    for (auto& [key, held] : data) {
        if (key == name) {
            held = std::move(value);
            return;
        }
    }
    data.emplace_back(name, std::move(value));
}

const ParamValue& RuntimeConfigParams::getParam(const std::string& name) const {
    if (const ParamValue* found = FindNamed(data, name)) return *found;
    throw std::out_of_range{"no parameter " + name};
}

bool RuntimeConfigParams::tryGetValue(const std::string& name, ParamValue& value) const {
    const ParamValue* found = FindNamed(data, name);
    if (found) value = *found;
    return found != nullptr;
}

void RuntimeConfigParams::AttatchTime() {
    setParam(RuntimeConfigParamType::time,
             static_cast<int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch()).TotalSeconds()));
}

const ConfigModule* RuntimeConfig::getConfigModule(const ConfigSet* set, const std::string& name) {
    if (!set || name.empty()) return nullptr;
    return FindNamed(set->modules, name);
}

const ConfigModule* RuntimeConfig::getConfigModule(const std::string& name) {
    return getConfigModule(GetConfigSet(), name);
}

const ConfigItem* RuntimeConfig::getConfigItem(const ConfigModule* module, const std::string& key) {
    if (!module || !module->items) return nullptr;
    return FindNamed(*module->items, key);
}

ConfigExprEvaluator RuntimeConfig::getExpreEvaluator(RuntimeConfigParams& params, ConfigExprEvaluator custom) {
    params.AttatchTime();
    return [data = params.data, custom = std::move(custom)](const ConfigCondition& condition) {
        if (const ParamValue* value = FindNamed(data, condition.type)) return EvaluateExpr(*value, condition);
        return custom ? custom(condition) : false;
    };
}

bool RuntimeConfig::EvaluateExpr(const ParamValue& value, const ConfigCondition& condition) {
    if (std::holds_alternative<std::monostate>(value)) {
        Log::Warning("param missing: {}", condition.type);
        return false;
    }
    const std::optional<ConfigExprOp> op = ParseExprOp(condition.op);
    if (!op) return false;
    if (*op == ConfigExprOp::Equal) return value == FromJson(condition.value);
    if (*op == ConfigExprOp::NotEqual) return value != FromJson(condition.value);
    if (condition.value.is_null()) return false;
    const std::optional<double> p = AsNumber(TextOf(value));
    const std::optional<double> c = AsNumber(TextOf(condition.value));
    if (!p || !c) return false;
    switch (*op) {
        case ConfigExprOp::Less: return *p < *c;
        case ConfigExprOp::LessEqual: return *p <= *c;
        case ConfigExprOp::Greater: return *p > *c;
        case ConfigExprOp::GreaterEqual: return *p >= *c;
        default: return false;
    }
}

const ConfigItemValue* RuntimeConfig::queryValueRaw(const ConfigItem* item, const ConfigExprEvaluator& evaluator) {
    if (!evaluator) throw std::invalid_argument{"validationFunc should not be null"};
    if (!item || !item->values) return nullptr;
    for (const ConfigItemValue& candidate : *item->values) {
        if (!candidate.conditions) return &candidate;
        bool holds = true;
        for (const ConfigCondition& condition : *candidate.conditions) {
            if (!evaluator(condition)) {
                holds = false;
                break;
            }
        }
        if (holds) return &candidate;
    }
    return nullptr;
}

std::optional<json::value> RuntimeConfig::queryValue(const ConfigItem* item, const ConfigExprEvaluator& evaluator,
                                                     std::optional<json::value> fallback) {
    if (!evaluator) throw std::invalid_argument{"validationFunc should not be null"};
    if (!item) return fallback;
    if (!item->values) return std::nullopt;
    const ConfigItemValue* picked = queryValueRaw(item, evaluator);
    return picked ? std::optional{picked->value} : fallback;
}

bool RuntimeConfig::queryValueBool(const ConfigItem* item, const ConfigExprEvaluator& evaluator, bool fallback) {
    const auto value = queryValue(item, evaluator, json::value(fallback));
    return value && value->is_bool() ? value->as_bool() : fallback;
}

std::string RuntimeConfig::queryValueString(const ConfigItem* item, const ConfigExprEvaluator& evaluator,
                                            std::string fallback) {
    const auto value = queryValue(item, evaluator, json::value(fallback));
    return value && value->is_string() ? std::string{value->as_string()} : fallback;
}

int32_t RuntimeConfig::queryValueInt(const ConfigItem* item, const ConfigExprEvaluator& evaluator, int32_t fallback) {
    const auto value = queryValue(item, evaluator, json::value(fallback));
    if (!value || value->is_null()) return fallback;
    const std::string text = TextOf(*value);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) {
        ZuvFramework::Log(fmt::format("can not convert {} to int", text));
        return fallback;
    }
    return number;
}

float RuntimeConfig::queryValueFloat(const ConfigItem* item, const ConfigExprEvaluator& evaluator, float fallback) {
    const auto value = queryValue(item, evaluator, json::value(fallback));
    if (!value || value->is_null()) return fallback;
    const std::string text = TextOf(*value);
    const std::optional<double> number = AsNumber(text);
    if (!number || !(std::abs(*number) <= std::numeric_limits<float>::max())) {
        ZuvFramework::Log(fmt::format("can not convert {} to float", text));
        return fallback;
    }
    return static_cast<float>(*number);
}

void RuntimeConfig::LogConversion(const std::string& message) {
    ZuvFramework::Log(message);
}

}  // namespace Zuv::Service

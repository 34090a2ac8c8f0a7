#include "sdk/core/ConfigDic.h"

#include "sdk/core/JsonHelper.h"

namespace Zuv {

ConfigDic::CVal::operator std::optional<std::string>() const {
    if (std::holds_alternative<std::monostate>(val)) return std::nullopt;
    return std::get<std::string>(val);
}

ConfigDic::CVal::operator bool() const {
    return !std::holds_alternative<std::monostate>(val) && std::get<bool>(val);
}

ConfigDic::CVal ConfigDic::operator[](std::string_view key) const {
    for (const auto& [name, value] : m_config) {
        if (name == key) return value;
    }
    return {};
}

ConfigDic::CVal& ConfigDic::operator[](std::string_view key) {
    for (auto& [name, value] : m_config) {
        if (name == key) return value;
    }
    return m_config.emplace_back(std::string{key}, CVal{}).second;
}

void ConfigDic::FromJson(const boost::json::object& customDic) {
    m_config.clear();
    for (const auto& [key, value] : customDic) {
        if (key == JsonHelper::TypeKey) continue;
        CVal& slot = (*this)[key];
        if (value.is_string()) {
            slot = std::string{value.get_string()};
        } else if (value.is_bool()) {
            slot = value.get_bool();
        } else if (const auto whole = Detail::TryNumber<int32_t>(value); whole && !value.is_double()) {
            slot = *whole;
        } else if (value.is_number()) {
            slot = static_cast<float>(value.to_number<double>());
        }
    }
}

boost::json::object ConfigDic::ToJson() const {
    boost::json::object object;
    for (const auto& [key, value] : m_config) {
        object[key] = std::visit(
            [](const auto& held) -> boost::json::value {
                if constexpr (std::same_as<std::decay_t<decltype(held)>, std::monostate>) {
                    return nullptr;
                } else {
                    return ::Zuv::ToJson(held);
                }
            },
            value.val);
    }
    return object;
}

}  // namespace Zuv

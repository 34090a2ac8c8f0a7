#include "sdk/core/ConfigDic.h"

#include <cmath>
#include <limits>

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
            // An infinity, a NaN or a number beyond a float's range leaves the entry without a value.
            const double number = value.to_number<double>();
            if (std::abs(number) <= std::numeric_limits<float>::max()) slot = static_cast<float>(number);
        }
    }
}

boost::json::object ConfigDic::ToJson() const {
    boost::json::object object;
    // An entry without a value reads as a missing key: it is left out, so that a read of a missing key through a
    // writable table does not come back as a key in the saved settings.
    for (const auto& [key, value] : m_config) {
        std::visit(
            [&](const auto& held) {
                if constexpr (!std::same_as<std::decay_t<decltype(held)>, std::monostate>) {
                    object[key] = ::Zuv::ToJson(held);
                }
            },
            value.val);
    }
    return object;
}

}  // namespace Zuv

#pragma once

// A manager's free-form settings beside its SDK records: the "customDic" object of its settings resource. A value is
// read back only as the type it was stored as; a missing one reads as false or as no text.
//
//     bool off = manager.config["DisablePriorityReorder"];
//     std::optional<std::string> url = manager.config["pushurl"];

#include <boost/json/object.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Zuv {

class ConfigDic {
public:
    // One value of any of the four kinds, or none.
    struct CVal {
        std::variant<std::monostate, std::string, int32_t, float, bool> val;

        CVal() = default;
        CVal(std::string text) : val(std::move(text)) {}
        CVal(const char* text) : val(std::string{text}) {}
        CVal(int32_t number) : val(number) {}
        CVal(float number) : val(number) {}
        CVal(bool flag) : val(flag) {}

        // Throws std::bad_variant_access for a value of another kind; a missing one is no text.
        operator std::optional<std::string>() const;
        // A missing value reads as false.
        operator bool() const;
        // These throw std::bad_variant_access for a missing value or one of another kind.
        operator int32_t() const { return std::get<int32_t>(val); }
        operator float() const { return std::get<float>(val); }
    };

    explicit ConfigDic(std::string managerType = {}) : ManagerType(std::move(managerType)) {}

    // A missing key reads as an empty CVal and is not added.
    CVal operator[](std::string_view key) const;
    // Adds the key or replaces its value.
    CVal& operator[](std::string_view key);

    // Numbers that read as whole become integers, others floats.
    void FromJson(const boost::json::object& customDic);
    boost::json::object ToJson() const;

    const std::string ManagerType;

private:
    std::vector<std::pair<std::string, CVal>> m_config;  // In the order the keys were added.
};

}  // namespace Zuv

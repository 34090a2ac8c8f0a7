#pragma once

// The app-wide common configuration: categories of keys to plain values, read from the resource "Zuv/CommonConfig"
// (tagged JSON). A getter answers the value only when it has the asked kind: a whole number is not a double, nor a
// text a number.

#include <boost/json/object.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Zuv::ZuvCommonConfigDatabaseRuntime {

inline constexpr std::string_view ResourcePath = "Zuv/CommonConfig";
inline constexpr std::string_view NoConfigWarning =
    "You have not specified current channel yet, please specify one if you are not mean to do so.";

// Loads the resource; a missing one changes nothing. Throws FormatError for text that is not such a map.
void Refresh();
bool IsLoaded();

// GetString, GetInt and GetDouble log NoConfigWarning when no configuration is loaded.
std::string GetString(std::string_view categoryName, std::string_view keyName, std::string_view defaultValue);
std::optional<std::string> GetText(std::string_view categoryName, std::string_view keyName);  // none when absent
int32_t GetInt(std::string_view categoryName, std::string_view keyName, int32_t defaultValue);
double GetDouble(std::string_view categoryName, std::string_view keyName, double defaultValue);
bool GetBoolean(std::string_view categoryName, std::string_view keyName, bool defaultValue);
bool ContainKey(std::string_view categoryName, std::string_view keyName);
bool ContainCategory(std::string_view categoryName);
std::optional<boost::json::object> GetDictionaryByCategory(std::string_view categoryName);

}  // namespace Zuv::ZuvCommonConfigDatabaseRuntime

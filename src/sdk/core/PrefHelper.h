#pragma once

// The framework's preferences: every key is stored as "Zuv-", a hyphen and the key, so GameGA.SessionNum lives under
// "Zuv--GameGA.SessionNum". Framework modules keep their state here rather than in the engine's keys.

#include <string>
#include <string_view>

namespace Zuv::PrefHelper {

inline constexpr std::string_view PREFIX = "Zuv-";

std::string EnwrapKey(std::string_view key);

void SetString(std::string_view key, std::string_view value);
std::string GetString(std::string_view key, std::string_view defaultvalue = {});
void SetInt(std::string_view key, int value);
int GetInt(std::string_view key);  // 0 when absent
// Stored as 1 or 0.
void SetBool(std::string_view key, bool val);
bool GetBool(std::string_view key);  // false when absent
bool GetBool(std::string_view key, bool def);

// MD5 of the text's UTF-8 bytes as 32 lower-case hex digits.
std::string CaculateHashCode(std::string_view str);

}  // namespace Zuv::PrefHelper

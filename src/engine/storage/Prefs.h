#pragma once

#include <string>
#include <string_view>

// Typed key-value preferences, kept in the data folder. A key of another type reads as absent.
// Changes are saved at the end of the frame that made them, and at quit.
namespace Prefs {
bool HasKey(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
void DeleteKey(std::string_view key);
void DeleteAll();
// Saves now. False when the disk refuses; the values stay in memory and the old file stays whole.
bool Save();
}  // namespace Prefs

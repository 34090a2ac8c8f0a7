/*
 * Answers typed reads from one app-wide JSON map of categories. The first read goes through
 * Loaded, which runs Refresh once and keeps the result in shared state. Find then looks up
 * category and key for the getters of single values, which check the kind of what they get. A
 * missing configuration, a missing key and a value of another kind all end in the caller's default
 * or in none.
 */
#include "sdk/core/CommonConfig.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/storage/Resources.h"
#include "sdk/core/JsonHelper.h"

namespace Zuv::ZuvCommonConfigDatabaseRuntime {
namespace {

struct State {
    bool tried = false;
    std::optional<boost::json::object> config;  // Untagged.
};

State& Loaded() {
    static AppStatic<State> state;
    if (!state->tried) {
        // Set before the call, because Refresh itself comes back through Loaded and would
        // otherwise recurse without end. It stays set when Refresh throws or finds no resource, so
        // later reads do not try again.
        state->tried = true;
        Refresh();
    }
    return *state;
}

// The pointer leads into the shared configuration and holds only until Refresh replaces it.
const boost::json::value* Find(std::string_view categoryName, std::string_view keyName) {
    const auto& config = Loaded().config;
    if (!config) return nullptr;
    const auto* category = config->if_contains(categoryName);
    return category && category->is_object() ? category->get_object().if_contains(keyName) : nullptr;
}

bool Warned() {
    if (Loaded().config) return false;
    ::Log::Warning("{}", NoConfigWarning);
    return true;
}

}  // namespace

void Refresh() {
    const auto text = Resources::LoadText(ResourcePath);
    if (!text) return;
    auto parsed = JsonHelper::Untagged(JsonHelper::Parse(*text));
    if (!parsed.is_object()) throw FormatError{"the common configuration is not a map"};
    // Reached only after the parse and the check for a map, so a failed reload keeps the
    // configuration from before.
    Loaded().config = std::move(parsed.get_object());
}

bool IsLoaded() {
    return Loaded().config.has_value();
}

std::string GetString(std::string_view categoryName, std::string_view keyName, std::string_view defaultValue) {
    if (Warned()) return std::string{defaultValue};
    return GetText(categoryName, keyName).value_or(std::string{defaultValue});
}

std::optional<std::string> GetText(std::string_view categoryName, std::string_view keyName) {
    const auto* value = Find(categoryName, keyName);
    if (!value || !value->is_string()) return std::nullopt;
    return std::string{value->get_string()};
}

int32_t GetInt(std::string_view categoryName, std::string_view keyName, int32_t defaultValue) {
    if (Warned()) return defaultValue;
    const auto* value = Find(categoryName, keyName);
    if (!value || !(value->is_int64() || value->is_uint64())) return defaultValue;
    // Outside 32 bits the value cannot be meant as this setting: the default stands.
    const auto narrow = Detail::TryNumber<int32_t>(*value);
    return narrow ? *narrow : defaultValue;
}

double GetDouble(std::string_view categoryName, std::string_view keyName, double defaultValue) {
    if (Warned()) return defaultValue;
    const auto* value = Find(categoryName, keyName);
    return value && value->is_double() ? value->get_double() : defaultValue;
}

bool GetBoolean(std::string_view categoryName, std::string_view keyName, bool defaultValue) {
    const auto* value = Find(categoryName, keyName);
    return value && value->is_bool() ? value->get_bool() : defaultValue;
}

bool ContainKey(std::string_view categoryName, std::string_view keyName) {
    // A key holding null counts as present, though the typed getters treat it as absent.
    return Find(categoryName, keyName) != nullptr;
}

bool ContainCategory(std::string_view categoryName) {
    const auto& config = Loaded().config;
    // A category of any kind counts: for one stored as a plain number this is true, while
    // GetDictionaryByCategory answers none.
    return config && config->contains(categoryName);
}

std::optional<boost::json::object> GetDictionaryByCategory(std::string_view categoryName) {
    const auto& config = Loaded().config;
    const auto* category = config ? config->if_contains(categoryName) : nullptr;
    if (!category || !category->is_object()) return std::nullopt;
    // Copied out, so the caller's object survives a later Refresh.
    return category->get_object();
}

}  // namespace Zuv::ZuvCommonConfigDatabaseRuntime

/*
 * Hides credential values behind asterisks, with MaskedTable applying MaskCredential to each
 * value.
 */
#include "devtools/samples/Credentials.h"

#include <boost/json.hpp>

std::string MaskCredential(const std::optional<std::string>& value) {
    if (!value) return {};
    // "abcd" becomes "****", since four shown characters would be all of it.
    if (value->size() <= 4) return "****";
    return value->substr(0, 4) + "****";
}

std::string MaskedTable(const std::optional<std::map<std::string, std::string>>& table) {
    if (!table) return "null";
    boost::json::object masked;
    for (const auto& [key, value] : *table) masked[key] = MaskCredential(value);
    return boost::json::serialize(masked);
}

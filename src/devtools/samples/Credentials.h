#pragma once

#include <map>
#include <optional>
#include <string>

// Sessions, tokens, transfer tokens and link codes leave the samples only in this form: the first four characters
// and four asterisks, four asterisks alone for a short value, nothing for an absent one.
std::string MaskCredential(const std::optional<std::string>& value);
// A token table as JSON with every value masked; "null" for none.
std::string MaskedTable(const std::optional<std::map<std::string, std::string>>& table);

#pragma once

#include <array>
#include <string_view>

#include "data/text/DataLang.h"

// The languages that the layout walks go through, and the short code that their pictures are named with.
inline constexpr std::array WalkLanguages = {DataLang::LangType::english, DataLang::LangType::chinese,
                                             DataLang::LangType::chinaTrad};

inline std::string_view LanguageCode(DataLang::LangType language) {
    return language == DataLang::LangType::english ? "en" : language == DataLang::LangType::chinese ? "zh" : "tw";
}

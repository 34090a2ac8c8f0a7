#pragma once

#include "data/GameEnums.h"

// The sides as the rule books know them: by the number of the character type, without the character table.
namespace CharSides {

constexpr bool IsHunter(int charID) {
    const auto type = static_cast<CharType>(charID);
    return type == CharType::person || type == CharType::hunter || type == CharType::shooter ||
           type == CharType::repairman;
}

constexpr bool IsChicken(int charID) {
    return charID >= 0 && charID < CharTypeCount && !IsHunter(charID);
}

}  // namespace CharSides

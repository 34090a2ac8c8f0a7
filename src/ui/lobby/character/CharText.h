#pragma once

#include <array>
#include <string>

#include "data/GameEnums.h"

// The messages of the character screens, looked up in the current language.
struct CharText {
    std::array<std::string, 9> clStrings;  // [7] open from the first rank, [8] "opens at rank {0}"; the rest unused.
    std::array<std::string, 2> clUpStrings;
    std::array<std::string, 5> skinBuyStrings;   // Buy and wear, buy, wear, worn, owned.
    std::array<std::string, 5> skinTypeStrings;  // By SkinType.
    std::array<std::string, 2> skinUseEndStrings;
    std::array<std::string, 8> buyString;
    std::string charMainString, charLevelstring;
    std::array<std::string, 2> talentUpString;

    static const CharText& Get();
    static void Load();  // Again after the language changes.

    // The budget that takes character `type` from rank `rank` to the next; -1 is not owned.
    static int BudgetOf(CharType type, int rank) { return 30001 + 100 * static_cast<int>(type) + rank; }
};

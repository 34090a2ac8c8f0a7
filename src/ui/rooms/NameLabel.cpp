/*
 * Fits a player's name into a label by dropping characters from its end until it no longer
 * overflows.
 */
#include "ui/rooms/NameLabel.h"

#include "engine/core/Strings.h"
#include "engine/widgets/Text.h"

void ShowPlayerName(Text& label, std::string_view name) {
    constexpr size_t LongestTried = 40;  // Characters. A peer may send any length.
    // Cut as code points, so no UTF-8 sequence is split.
    std::u32string shown = ToUtf32(name).substr(0, LongestTried);
    label.SetLiteral(ToUtf8(shown));
    while (label.Overflows() && !shown.empty()) {
        shown.pop_back();
        label.SetLiteral(ToUtf8(shown) + "…");
    }
}

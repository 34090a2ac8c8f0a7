#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

struct StyledCharacter {
    char32_t code = 0;
    float size = 0;
    bool bold = false;
    std::optional<Color> color;  // Empty for the label's own.
};

namespace Markup {
// Whatever is not a well-formed tag stays in the text. `base` is the style outside all tags.
std::vector<StyledCharacter> Parse(std::string_view text, const StyledCharacter& base);
std::string Escape(std::string_view literal);
}  // namespace Markup

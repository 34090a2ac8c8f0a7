/*
 * Turns marked-up text into characters that each carry their size, boldness and colour, and
 * escapes plain text so that it comes through unchanged. Parse hands what stands between angle
 * brackets to StyleStack, whose open tags style the characters that follow. What is not a valid
 * tag stays in the text as written, so faulty markup shows up instead of failing.
 */
#include "engine/widgets/detail/Markup.h"

#include "engine/core/Strings.h"

namespace {

// Counts the closing bracket, so the inside of a tag has at most 31 characters; anything longer is
// plain text.
constexpr size_t LongestTag = 32;
constexpr float LargestSize = 300;

// The everyday colour names, as this game's palette has them.
constexpr std::pair<std::string_view, std::string_view> ColorAliases[] = {
    {"red", "comb"}, {"yellow", "butter"}, {"green", "leaf"}, {"blue", "sky"}, {"grey", "stone"}, {"purple", "violet"}};

std::optional<Color> TryParseColor(std::string_view name) {
    for (const auto& [alias, paletteName] : ColorAliases) {
        if (name == alias) name = paletteName;
    }
    try {
        return Color::Parse(name);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// The open tags.
class StyleStack {
public:
    explicit StyleStack(const StyledCharacter& base) : base(base) {}

    StyledCharacter Styled(char32_t code) const {
        // The innermost open tag wins. A bold base stays bold, whatever the tags.
        return {code, sizes.empty() ? base.size : sizes.back(), base.bold || boldDepth > 0,
                colors.empty() ? base.color : colors.back()};
    }

    // False when it is no tag.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++boldDepth > 0;
        // A closing tag with nothing open is no tag and is shown. Boldness, colours and sizes are
        // kept apart, so tags of different kinds may close in any order.
        if (tag == "/b") return boldDepth > 0 && boldDepth-- > 0;
        if (tag == "/color") return Pop(colors);
        if (tag == "/size") return Pop(sizes);

        const size_t equals = tag.find('=');
        if (equals == tag.npos) return false;
        const std::string_view name = tag.substr(0, equals);
        const std::string value = Replace(tag.substr(equals + 1), "\"", "");
        if (name == "color") return Push(colors, TryParseColor(value));
        if (name != "size") return false;
        const auto size = TryParse<float>(value);
        // Sizes are absolute, above 0 and up to 300; a tag asking for 400 is shown as text.
        return size && *size > 0 && *size <= LargestSize && Push(sizes, size);
    }

private:
    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    StyledCharacter base;
    std::vector<Color> colors;
    std::vector<float> sizes;
    int boldDepth = 0;
};

}  // namespace

std::vector<StyledCharacter> Markup::Parse(std::string_view text, const StyledCharacter& base) {
    const std::u32string codes = ToUtf32(text);
    StyleStack styles{base};
    std::vector<StyledCharacter> characters;
    for (size_t i = 0; i < codes.size(); ++i) {
        const std::u32string_view ahead = std::u32string_view{codes}.substr(i + 1, LongestTag);
        const size_t length = codes[i] == U'<' ? ahead.find(U'>') : ahead.npos;
        if (length != ahead.npos) {
            const std::string tag = ToUtf8(ahead.substr(0, length));
            if (tag == "lt") characters.push_back(styles.Styled(U'<'));
            if (tag == "lt" || styles.Apply(tag)) {
                // Moves to the closing bracket, and the loop steps past it: for "<b>x", i goes
                // from 0 to 2 and then to 3, the x.
                i += length + 1;
                continue;
            }
        }
        characters.push_back(styles.Styled(codes[i]));
    }
    return characters;
}

std::string Markup::Escape(std::string_view literal) {
    // Only the opening bracket starts a tag, so it alone is replaced: "a<b" becomes "a<lt>b",
    // which Parse turns back into "a<b".
    return Replace(literal, "<", "<lt>");
}

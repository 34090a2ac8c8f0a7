#pragma once

#include <memory>
#include <optional>

#include "engine/widgets/Image.h"

struct TextLayout;

enum class Align { topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight };
ENUM_NAMES(Align, topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight)

// As fractions of a rectangle, from its bottom left.
Vec2 AlignPoint(Align align);

// A label. Its markup is <color=...>, <size=...> and <b>, each with its closing tag.
class Text : public Graphic {
public:
    Text() { blocksInput = false; }

    // Makes outside text, such as a player's name, safe to put into markup.
    static std::string Escape(std::string_view literal);

    float fontSize = 28;
    float minFontSize = 0;  // When set, it shrinks down to this to fit its rectangle.
    bool bold = true;
    Align align = Align::center;
    bool wrap = true;
    float lineSpacing = 1;
    bool markup = true;
    float outline = 0;
    Color outlineColor{0, 0, 0};
    float shadow = 0;          // How far a copy in the outline's colour drops beneath it.
    std::optional<int> caret;  // Drawn before that character of a single line.

    // Its glyphs are drawn before the next picture draws anything, where it is shown then.
    virtual void SetText(std::string value);
    // Shown as it stands: never as markup, and never looked up by a subclass.
    void SetLiteral(std::string_view value) { Text::SetText(markup ? Escape(value) : std::string{value}); }
    const std::string& GetText() const { return text; }
    std::string ShownText() const;  // Without its markup.

    // The width unwrapped, and the height at the present width. Valid as soon as the text is set.
    Vec2 PreferredSize() const override;
    bool Overflows() const;
    Rect InkRect() const;  // What its lines cover, in the object's own space.
    void Draw(WidgetBrush& brush) const override;
    // Has the glyphs that Draw will take at that scale of its pixels to units made.
    void DrawGlyphs(float rasterScale) const;

    COMPONENT(Text, Graphic, text, fontSize, minFontSize, bold, align, wrap, lineSpacing, markup, outline, outlineColor,
              shadow)

protected:
    std::string text;

private:
    struct Cache;
    Cache& Refreshed() const;
    const TextLayout& FittedLayout() const;

    mutable std::shared_ptr<Cache> cache;
    bool hasGlyphsDue = false;
};

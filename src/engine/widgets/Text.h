#pragma once

#include "engine/widgets/Image.h"

enum class Align { topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight };
ENUM_NAMES(Align, topLeft, top, topRight, left, center, right, bottomLeft, bottom, bottomRight)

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

    virtual void SetText(std::string value) { text = std::move(value); }
    // Shown as it stands: never as markup, and never looked up by a subclass.
    void SetLiteral(std::string_view value) { Text::SetText(markup ? Escape(value) : std::string{value}); }
    const std::string& GetText() const { return text; }
    std::string ShownText() const;  // Without its markup.

    // The width unwrapped, and the height at the present width. Valid as soon as the text is set.
    Vec2 PreferredSize() const override;
    bool Overflows() const;

    COMPONENT(Text, Graphic, text, fontSize, minFontSize, bold, align, wrap, lineSpacing, markup, outline, outlineColor)

protected:
    std::string text;
};

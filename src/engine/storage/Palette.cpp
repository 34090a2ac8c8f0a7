/*
 * Turns colour text into a Color, either from hex digits or through the names in the Palette
 * resource. Color::Parse loads that resource on the first text that does not start with '#', and
 * keeps it in loadedPalette.
 */
#include <map>

#include "engine/core/AppStatic.h"
#include "engine/core/Bytes.h"
#include "engine/core/Math.h"
#include "engine/core/Strings.h"
#include "engine/storage/Xml.h"

// Color::Parse lives here because the names of colours are content.
namespace {

using Palette = std::map<std::string, Color, std::less<>>;

Color ParseHex(std::string_view text) {
    Bytes channels = FromHex(text.substr(1));
    // Without alpha digits the colour is opaque: "#ff8000" gives the bytes 255, 128, 0 and the
    // added 255, so about (1, 0.5, 0, 1).
    if (channels.size() == 3) channels.push_back(UINT8_MAX);
    if (channels.size() != 4) throw FormatError{Format("\"{0}\" is not #rrggbb or #rrggbbaa", text)};
    const Vec4 unit = Vec4{channels[0], channels[1], channels[2], channels[3]} / float{UINT8_MAX};
    return {unit.r, unit.g, unit.b, unit.a};
}

Color ParseColor(std::string_view text, const Palette& palette) {
    // The last slash splits off an alpha, for hex and names alike: "#ff8000/0.5" is parsed as
    // "#ff8000", then given alpha 0.5.
    if (const size_t slash = text.rfind('/'); slash != text.npos) {
        return ParseColor(text.substr(0, slash), palette).WithAlpha(Parse<float>(text.substr(slash + 1)));
    }
    if (text.starts_with('#')) return ParseHex(text);
    const auto found = palette.find(text);
    if (found == palette.end()) throw FormatError{Format("no colour \"{0}\" in the palette", text)};
    return found->second;
}

// An entry may name one that stands before it.
Palette LoadPalette() {
    Palette palette;
    for (const XmlNode& entry : XmlNode::Load("Palette").Children()) {
        if (entry.Name() != "Color") entry.Fail("a palette holds only <Color>");
        try {
            // Looks in the local, half-filled palette. Color::Parse would find loadedPalette still
            // empty here and start loading again.
            const Color color = ParseColor(entry.Get<std::string>("value"), palette);
            if (!palette.emplace(entry.Get<std::string>("name"), color).second) entry.Fail("the name is taken");
        } catch (const FormatError& error) {
            // Parse errors know only the text; this adds the entry's file and line.
            entry.Fail(error.what());
        }
    }
    return palette;
}

AppStatic<Palette> loadedPalette;

}  // namespace

Color Color::Parse(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('#')) return ParseColor(text, {});
    if (loadedPalette->empty()) *loadedPalette = LoadPalette();
    return ParseColor(text, *loadedPalette);
}

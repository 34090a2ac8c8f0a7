/*
 * Measures characters and rasterises them into cached texture pages, with IsEmoji choosing the
 * face for both. Advance works in ems and never touches the atlas, while Rasterise looks a glyph
 * up by its key and, on a miss, draws it, fattens it if asked and packs it. Prepare queues that
 * same work through Graphics under the same keys. TrimCache drops all pages and glyphs together,
 * so it must run between pictures.
 */
#include "engine/render/Font.h"

#include <unordered_map>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/render/Typeface.h"

namespace Font {
namespace {

constexpr float EmojiSide = 1.15f;  // In ems, like the next.
constexpr float EmojiTop = 0.95f;
constexpr char32_t FirstSymbol = 0x2000;
constexpr char32_t FirstPictograph = 0x1F300;
constexpr int PageSide = 1024;
constexpr int MaxPixelSize = 640;
constexpr int MaxOutline = 32;
constexpr size_t MaxPages = 16;

// Glyphs are packed in rows, with a clear pixel between them.
struct Atlas {
    std::vector<TexturePtr> pages;
    Vec2i cursor;
    int rowHeight = 0;
    std::unordered_map<uint64_t, Glyph> glyphs;

    Glyph Place(const Typeface::Ink& ink) {
        const Vec2i size = ink.bitmap.size;
        // Starts a new row below the tallest glyph of this one: a row at y = 1 with a tallest
        // glyph of 40 is followed by one at y = 42.
        if (cursor.x + size.x >= PageSide) cursor = {1, cursor.y + std::exchange(rowHeight, 0) + 1};
        if (pages.empty() || cursor.y + size.y >= PageSide) {
            pages.push_back(Texture::RenderTarget(Vec2i{PageSide}, false));
            cursor = {1, 1};
            rowHeight = 0;
        }
        pages.back()->Paste(cursor, ink.bitmap);
        const Rect uv{Vec2{cursor} / float{PageSide}, Vec2{size} / float{PageSide}};
        cursor.x += size.x + 1;
        rowHeight = std::max(rowHeight, size.y);
        // The box starts at its lower edge: ink with its top at 20 and a height of 25 runs from -5
        // to 20, 5 pixels below the baseline.
        return {pages.back(), uv, Rect{{ink.topLeft.x, ink.topLeft.y - size.y}, size}};
    }
};

AppStatic<bool> isTraditional;
AppStatic<std::unordered_map<uint32_t, float>> advances;
AppStatic<Atlas> atlas;
// The glyphs queued to be rasterised before a picture, with whom for: asked again while one waits, it is not queued
// again, so that an app that draws nothing does not gather the same work for ever.
AppStatic<std::unordered_map<uint64_t, Owner>> queued;

// Control characters, joiners and variation selectors.
bool IsInvisible(char32_t code) {
    return code < U' ' || (code >= 0x200B && code <= 0x200F) || (code >= 0xFE00 && code <= 0xFE0F) || code == 0xFEFF;
}

// Below FirstSymbol a character is always text, even where the emoji face has it. From there to
// FirstPictograph the text face wins if it has the character; above, the emoji face does.
bool IsEmoji(char32_t code, bool bold) {
    if (code < FirstSymbol) return false;
    return (code >= FirstPictograph || !Typeface::Text(bold, *isTraditional).Has(code)) && Typeface::Emoji().Has(code);
}

std::optional<Typeface::Ink> DrawEmoji(char32_t code, int pixelSize) {
    const std::optional<Bitmap> symbol = Typeface::Emoji().DrawSymbol(ToUtf8(std::u32string(1, code)));
    if (!symbol) return {};
    return Typeface::Ink{Bitmaps::Shrink(*symbol, Vec2i{RoundToInt(pixelSize * EmojiSide)}),
                         {0, RoundToInt(pixelSize * EmojiTop)}};
}

Glyph MakeGlyph(char32_t code, bool bold, int pixelSize, int outline) {
    if (IsInvisible(code)) return {};
    const bool isEmoji = IsEmoji(code, bold);
    std::optional<Typeface::Ink> ink =
        isEmoji ? DrawEmoji(code, pixelSize) : Typeface::Text(bold, *isTraditional).Draw(code, pixelSize);
    if (!ink) return {};
    // Fattening adds the radius on every side, so the top left corner moves left and up by as much
    // to keep the glyph centred on its outline.
    if (outline > 0) ink = {Bitmaps::Fatten(ink->bitmap, outline), ink->topLeft + Vec2i{-outline, outline}};
    // The largest side let through is 1022, which from the cursor's start at 1 just passes both of
    // Place's checks on an empty page.
    if (std::max(ink->bitmap.size.x, ink->bitmap.size.y) + 2 > PageSide) return {};
    Glyph glyph = atlas->Place(*ink);
    // An outlined emoji is a white silhouette and so counts as uncoloured.
    glyph.isColored = isEmoji && outline == 0;
    return glyph;
}

}  // namespace

void UseTraditionalForms(bool traditional) {
    *isTraditional = traditional;
}

bool HasGlyph(char32_t code) {
    return Typeface::Text(false, *isTraditional).Has(code) || IsEmoji(code, false);
}

float Advance(char32_t code, bool bold) {
    const auto [entry, isNew] = advances->try_emplace(code << 1 | bold, 0.0f);
    // Invisible characters keep the 0 they were entered with.
    if (isNew && !IsInvisible(code)) {
        entry->second = IsEmoji(code, bold) ? EmojiSide : Typeface::Text(bold, false).Advance(code);
    }
    return entry->second;
}

namespace {

uint64_t KeyOf(char32_t code, bool bold, int pixelSize, int outline) {
    // From the top: the code in the upper 32 bits, the size from bit 16, the outline from bit 2,
    // then bold and the script. The clamped outline of at most 32 takes up to 128 here, well short
    // of the size's bits, so callers must clamp before they ask for a key.
    return uint64_t{code} << 32 | pixelSize << 16 | outline << 2 | bold << 1 | *isTraditional;
}

}  // namespace

// Blank glyphs are cached too, so a character that cannot be drawn is tried once per key. The
// reference outlasts later insertions, but not TrimCache.
const Glyph& Rasterise(char32_t code, bool bold, int pixelSize, int outline) {
    pixelSize = Clamp(pixelSize, 1, MaxPixelSize);
    outline = Clamp(outline, 0, MaxOutline);
    const uint64_t key = KeyOf(code, bold, pixelSize, outline);
    auto found = atlas->glyphs.find(key);
    if (found == atlas->glyphs.end())
        found = atlas->glyphs.emplace(key, MakeGlyph(code, bold, pixelSize, outline)).first;
    return found->second;
}

void Prepare(const Owner& owner, std::u32string_view codes, bool bold, int pixelSize, int outline) {
    // Clamped just as in Rasterise, or the keys would not match: 900 pixels must look for the
    // entry of 640.
    pixelSize = Clamp(pixelSize, 1, MaxPixelSize);
    outline = Clamp(outline, 0, MaxOutline);
    for (const char32_t code : codes) {
        const uint64_t key = KeyOf(code, bold, pixelSize, outline);
        if (atlas->glyphs.contains(key)) continue;
        // Work whose owner has gone is dropped, so a glyph that it waited for is queued anew.
        const auto [waiting, isNew] = queued->try_emplace(key, owner);
        if (!isNew && waiting->second.IsAlive()) continue;
        waiting->second = owner;
        // The captured key clears the waiting entry even if the script has been switched since.
        Graphics::Prepare({owner, [=] {
                               queued->erase(key);
                               Rasterise(code, bold, pixelSize, outline);
                           }});
    }
}

void TrimCache() {
    // Starts over from the seventeenth page on. Work still queued is unaffected and fills the new
    // atlas.
    if (atlas->pages.size() > MaxPages) *atlas = {};
}

void WritePastes() {
    for (const TexturePtr& page : atlas->pages) page->WritePastes();
}

}  // namespace Font

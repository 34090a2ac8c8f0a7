/*
 * Parses a label's string into styled characters, lays them out within its object's rectangle and
 * draws them as glyph quads. Since the fields can change without notice, measuring and drawing go
 * through Refreshed, which replaces the cache once text or style differ from its copy; the
 * preferred size and the fitted layout are then kept there per object size. Draw places the glyphs
 * of the fitted layout once and paints them in up to three passes. SetText has those glyphs made
 * ahead of the next picture, so DrawGlyphs must arrive at the same pixel sizes as GlyphRun.
 */
#include "engine/widgets/Text.h"

#include "engine/core/Strings.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/WidgetBrush.h"
#include "engine/widgets/detail/TextLayout.h"

DEFINE_COMPONENT(Text)

// The fields are open to all, so the cache keeps a copy of those it was made from.
struct Text::Cache {
    using Style = std::tuple<float, float, bool, bool, float, bool>;

    std::string text;
    // Holds just the fields that alter the characters or their layout. Alignment, colours, outline
    // and shadow are read afresh at each drawing. A new field that affects layout must be added
    // here and in Refreshed, or old layouts stay in use.
    Style style;
    std::vector<StyledCharacter> characters;

    // Empty until measured, so the first comparison with a width fails. It is 0 for text that does
    // not wrap.
    std::optional<float> preferredAtWidth;
    Vec2 preferred;
    std::optional<Vec2> fittedToSize;
    TextLayout fitted;
};

namespace {

constexpr float FitTolerance = 0.5f;
constexpr float CaretWidth = 2.5f;
constexpr float CaretBlinkSeconds = 1;
constexpr int LargestGlyph = 400;  // Pixels.

// The blank above and below the glyphs of a line may stick out.
bool FitsIn(const TextLayout& layout, Vec2 room, float fontSize) {
    // fontSize is the size before shrinking, and the layout's scale brings it to the drawn size.
    // Were LineHeight 1.2, size 20 at scale 0.5 would let 2 units stick out.
    const float leading = (Font::LineHeight - 1) * fontSize * layout.scale;
    return layout.size.x <= room.x + FitTolerance && layout.size.y - leading <= room.y + FitTolerance;
}

struct PlacedCharacter {
    // Points into the cache's characters, so the run must not outlive them or see the cache
    // replaced.
    const StyledCharacter* character;
    Vec2 pen;
    int pixelSize;
};

// Draws the same glyphs several times over: as shadow, as outline and as face.
class GlyphRun {
public:
    GlyphRun(WidgetBrush& brush, float sizeScale) : brush(brush), rasterScale(brush.RasterScale()), scale(sizeScale) {}

    void Add(const StyledCharacter& character, Vec2 pen) {
        if (TextLayout::IsBlank(character.code)) return;
        // Size 28 at layout scale 0.5 and raster scale 2 takes a glyph of 28 pixels. DrawGlyphs
        // repeats this sum, and the two must stay alike for its glyphs to be the ones drawn here.
        const int pixelSize = Clamp(RoundToInt(character.size * scale * rasterScale), 1, LargestGlyph);
        placed.push_back({&character, brush.Snap(pen), pixelSize});
    }

    void DrawBacking(Color color, float outline, float drop) {
        // At least one pixel, so that a thin outline does not round away: 0.2 units at raster
        // scale 2 would give 0.
        const int fatten = outline > 0 ? std::max(RoundToInt(outline * rasterScale), 1) : 0;
        // Whole pixels, so that the copy stays as sharp as the snapped face: a drop of 1.3 at
        // raster scale 2 becomes 3 pixels, or 1.5 units. It is negative because y points up.
        const Vec2 offset{0, -std::round(drop * rasterScale) / rasterScale};
        for (const PlacedCharacter& entry : placed) {
            // Glyphs with colours of their own get neither shadow nor outline.
            if (GlyphOf(entry, 0).isColored) continue;
            AddQuad(GlyphOf(entry, fatten), entry.pen + offset, color);
        }
        DrawQuads();
    }

    void DrawFace(Color base) {
        for (const PlacedCharacter& entry : placed) {
            const Font::Glyph& glyph = GlyphOf(entry, 0);
            const auto& own = entry.character->color;
            // A tag's colour replaces the label's, but the alphas multiply, so that tagged words
            // fade along with the rest.
            const Color color = own ? own->WithAlpha(own->a * base.a) : base;
            AddQuad(glyph, entry.pen, glyph.isColored ? Color{}.WithAlpha(color.a) : color);
        }
        // The modifiers get the face of the whole text at once, before it is split by atlas.
        // Shadow and outline do not pass through them.
        brush.Modify(triangles);
        DrawQuads();
    }

private:
    static const Font::Glyph& GlyphOf(const PlacedCharacter& entry, int fatten) {
        return Font::Rasterise(entry.character->code, entry.character->bold, entry.pixelSize, fatten);
    }

    void AddQuad(const Font::Glyph& glyph, Vec2 pen, Color color) {
        if (!glyph.atlas) return;
        const Rect box{pen + glyph.box.min / rasterScale, glyph.box.size / rasterScale};
        WidgetBrush::AddQuad(triangles, box, glyph.uv, color, color);
        // A run ends wherever the atlas changes, which keeps the glyphs in order. Quads from
        // atlases A, A, B, A make three runs, ending at vertices 12, 18 and 24.
        if (atlases.empty() || atlases.back().first != glyph.atlas) atlases.emplace_back(glyph.atlas, 0);
        atlases.back().second = triangles.size();
    }

    void DrawQuads() {
        size_t begin = 0;
        for (const auto& [atlas, runEnd] : atlases) {
            // A modifier may have changed the number of vertices.
            const size_t end =
                &runEnd == &atlases.back().second ? triangles.size() : std::min(runEnd, triangles.size());
            brush.Draw({triangles.begin() + begin, triangles.begin() + end}, {.texture = atlas});
            begin = end;
        }
        // The placed glyphs stay, for the next pass to use again.
        triangles.clear();
        atlases.clear();
    }

    WidgetBrush& brush;
    float rasterScale;
    float scale;
    std::vector<PlacedCharacter> placed;
    WidgetBrush::Triangles triangles;
    std::vector<std::pair<TexturePtr, size_t>> atlases;  // Each with the end of its vertices.
};

void DrawCaret(WidgetBrush& brush, Vec2 pen, float fontSize, Color color) {
    // Lit for the first 0.6 of each second of the common clock, so no blink state is kept.
    if (std::fmod(Time::SinceStart(), CaretBlinkSeconds) > CaretBlinkSeconds * 0.6f) return;
    const float descent = (Font::LineHeight - Font::Ascent) * fontSize * 0.7f;
    WidgetBrush::Triangles bar;
    WidgetBrush::AddQuad(bar, {brush.Snap(pen - Vec2{0, descent}), {CaretWidth, fontSize * 1.1f}}, {}, color, color);
    brush.Draw(bar, {});
}

}  // namespace

Vec2 AlignPoint(Align align) {
    // Relies on Align being listed in rows of three from the top. For right, index 5 gives column
    // 2 and row 1, hence {1, 0.5}; row 2 gives y 0, the bottom.
    const int index = static_cast<int>(align);
    const int column = index % 3, row = index / 3;
    return {static_cast<float>(column) / 2, 1 - static_cast<float>(row) / 2};
}

std::string Text::Escape(std::string_view literal) {
    return Markup::Escape(literal);
}

Text::Cache& Text::Refreshed() const {
    const Cache::Style style{fontSize, minFontSize, bold, wrap, lineSpacing, markup};
    if (cache && cache->style == style && cache->text == text) return *cache;

    // A new cache also drops the sizes and layouts measured from the old characters.
    cache = std::make_shared<Cache>(Cache{.text = text, .style = style});
    // With markup off the text is escaped first, so one parser serves both cases and yields the
    // text as written.
    cache->characters = Markup::Parse(markup ? text : Escape(text), {.size = fontSize, .bold = bold});
    return *cache;
}

std::string Text::ShownText() const {
    std::u32string shown;
    for (const StyledCharacter& character : Refreshed().characters) shown += character.code;
    return ToUtf8(shown);
}

Vec2 Text::PreferredSize() const {
    Cache& cached = Refreshed();
    const float width = wrap ? object->Size().x : 0;
    if (cached.preferredAtWidth == width) return cached.preferred;

    TextLayout::Options options{.lineSpacing = lineSpacing, .emptyLineSize = fontSize};
    cached.preferred = TextLayout::Of(cached.characters, options).size;
    // Only a text wider than its object is laid out again, and only for its height. One 300 wide
    // in an object of 200 still reports 300, with the height of its lines wrapped at 200.
    if (width > 0 && width < cached.preferred.x) {
        options.wrapWidth = width;
        cached.preferred.y = TextLayout::Of(cached.characters, options).size.y;
    }
    cached.preferredAtWidth = width;
    return cached.preferred;
}

const TextLayout& Text::FittedLayout() const {
    Cache& cached = Refreshed();
    const Vec2 room = object->Size();
    if (cached.fittedToSize == room) return cached.fitted;

    TextLayout::Options options{.lineSpacing = lineSpacing, .emptyLineSize = fontSize};
    if (wrap && room.x > 0) options.wrapWidth = room.x;
    // Shrinks by one unit at a time and ends on the smallest size exactly, whether or not that
    // fits: from 28 with a minimum of 20.5 it tries 28, 27 and so on to 21, then 20.5. The scale
    // covers sizes set by tags too, so they shrink in proportion.
    for (float size = fontSize;; size = std::max(size - 1, minFontSize)) {
        options.scale = fontSize > 0 ? size / fontSize : 1;
        cached.fitted = TextLayout::Of(cached.characters, options);
        if (minFontSize <= 0 || size <= minFontSize) break;
        // A word broken across lines counts as not fitting, so the text shrinks before it breaks
        // words.
        if (!cached.fitted.splitsWord && FitsIn(cached.fitted, room, fontSize)) break;
    }
    cached.fittedToSize = room;
    return cached.fitted;
}

bool Text::Overflows() const {
    return !text.empty() && !FitsIn(FittedLayout(), object->Size(), fontSize);
}

Rect Text::InkRect() const {
    const Rect rect = object->LocalRect();
    const Vec2 size = FittedLayout().size;
    // The spare room is shared out by the alignment. When it is negative, the text sticks out
    // likewise: 120 wide, centred in 100, starts 10 before the edge.
    return {rect.min + (rect.size - size) * AlignPoint(align), size};
}

void Text::SetText(std::string value) {
    text = std::move(value);
    // Further calls before the next picture stop here, as the one request reads whatever text is
    // set by then.
    if (std::exchange(hasGlyphsDue, true) || !Graphics::IsAvailable()) return;
    Graphics::BeforeNextPicture({this, [this] {
                                     hasGlyphsDue = false;
                                     const Ref<Canvas> canvas = Widgets::RootCanvas(object);
                                     if (!canvas || !object->ActiveInHierarchy()) return;
                                     DrawGlyphs(Widgets::RasterScaleIn(*canvas, object));
                                 }});
}

void Text::DrawGlyphs(float rasterScale) const {
    if (color.a <= 0 || text.empty()) return;
    const TextLayout& layout = FittedLayout();
    // Read only after FittedLayout, which has just brought the cache up to date; the line ranges
    // are indices into these characters.
    const std::vector<StyledCharacter>& characters = cache->characters;
    const bool hasBacking = outline > 0 || shadow > 0;
    const int fatten = outline > 0 ? std::max(RoundToInt(outline * layout.scale * rasterScale), 1) : 0;
    for (const TextLayout::Line& line : layout.lines) {
        for (size_t i = line.begin; i < line.end; ++i) {
            const StyledCharacter& character = characters[i];
            if (TextLayout::IsBlank(character.code)) continue;
            const int pixelSize = Clamp(RoundToInt(character.size * layout.scale * rasterScale), 1, LargestGlyph);
            const Font::Glyph& face = Font::Rasterise(character.code, character.bold, pixelSize);
            if (hasBacking && !face.isColored) Font::Rasterise(character.code, character.bold, pixelSize, fatten);
        }
    }
}

void Text::Draw(WidgetBrush& brush) const {
    if (color.a <= 0) return;
    const TextLayout& layout = FittedLayout();
    const std::vector<StyledCharacter>& characters = cache->characters;
    const Rect ink = InkRect();

    GlyphRun run{brush, layout.scale};
    std::optional<Vec2> caretPen;
    for (const TextLayout::Line& line : layout.lines) {
        // Each line is aligned by its own width within the ink: 120 wide in 200, aligned right, it
        // starts 80 in. Baselines count down from the top.
        Vec2 pen{ink.min.x + (ink.size.x - line.width) * AlignPoint(align).x, ink.Max().y - line.baseline};
        // Goes one past the last character so that the caret can stand at the end of the line; the
        // break comes before that index is read.
        for (size_t i = line.begin; i <= line.end; ++i) {
            if (caret == static_cast<int>(i)) caretPen = pen;
            if (i == line.end) break;
            run.Add(characters[i], pen);
            pen.x += TextLayout::Advance(characters[i]) * layout.scale;
        }
    }

    // Backing shows through a fading face, so it fades faster.
    const Color backing = outlineColor.WithAlpha(outlineColor.a * color.a * color.a);
    // The order matters, as each pass covers the one before. The shadow is as fat as the outline,
    // so it falls from the outlined shape.
    if (shadow > 0) run.DrawBacking(backing, outline * layout.scale, shadow * layout.scale);
    if (outline > 0) run.DrawBacking(backing, outline * layout.scale, 0);
    run.DrawFace(color);
    if (caretPen) DrawCaret(brush, *caretPen, fontSize * layout.scale, color);
}

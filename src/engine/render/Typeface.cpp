/*
 * Finds installed fonts through fontconfig and rasterises their glyphs with SDL_ttf. Text and
 * Emoji open a face at its first use and keep it; the constructor finds the file, maps it and
 * opens the measuring font over the mapping. Has and Advance ask that font, while Draw and
 * DrawSymbol go through a second one that Fonts::Drawing opens when needed. Draw changes the size
 * of the drawing font, so its calls share that state.
 */
#include "engine/render/Typeface.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <utility>

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/render/Bitmaps.h"

namespace {

constexpr int UnitsPerEm = 1000;
constexpr SDL_Color White{255, 255, 255, 255};

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

struct FontFile {
    std::string path;
    int index = 0;
};

FontFile FindFont(const char* name) {
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config{FcInitLoadConfigAndFonts(), &FcConfigDestroy};
    const Pattern wanted{FcNameParse(reinterpret_cast<const FcChar8*>(name)), &FcPatternDestroy};
    // Both substitutions have to fill in the pattern before it is matched.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern match{FcFontMatch(config.get(), wanted.get(), &result), &FcPatternDestroy};

    FontFile file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match.get(), FC_FILE, 0, &path) == FcResultMatch) {
        // The string belongs to the match, which is destroyed on return, so it is copied here.
        file.path = reinterpret_cast<const char*>(path);
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.index);
    }
    return file;
}

// A font file mapped into memory, so that a glyph's outline is read without a seek and a read through the system,
// which took about half the time of rasterising a glyph.
class Mapping {
public:
    explicit Mapping(const std::string& path) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) return;
        struct stat status {};
        // An empty file cannot be mapped, and SDL takes the length of a memory stream as an int.
        if (::fstat(descriptor, &status) == 0 && status.st_size > 0 && status.st_size <= INT_MAX) {
            // The mapping outlives the descriptor, which is closed below either way.
            void* mapped = ::mmap(nullptr, static_cast<size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
            if (mapped != MAP_FAILED) {
                bytes = mapped;
                size = static_cast<size_t>(status.st_size);
            }
        }
        ::close(descriptor);
    }
    ~Mapping() {
        if (bytes) ::munmap(bytes, size);
    }
    // A copy would unmap the same memory a second time.
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    // Null when the file could not be mapped.
    SDL_RWops* Read() const { return bytes ? SDL_RWFromConstMem(bytes, static_cast<int>(size)) : nullptr; }

private:
    void* bytes = nullptr;
    size_t size = 0;
};

FontHandle Open(const FontFile& file, const Mapping& mapping, int hinting) {
    if (!TTF_WasInit()) TTF_Init();
    SDL_RWops* const read = mapping.Read();
    // The 1 hands the stream over to the font, which closes it when it is closed itself. Without a
    // mapping the font is opened by its path.
    FontHandle font{read ? TTF_OpenFontIndexRW(read, 1, UnitsPerEm, file.index)
                         : TTF_OpenFontIndex(file.path.c_str(), UnitsPerEm, file.index),
                    &TTF_CloseFont};
    if (!font) throw StartupError{"The Noto fonts are missing: install fonts-noto-cjk and fonts-noto-color-emoji."};
    TTF_SetFontHinting(font.get(), hinting);
    return font;
}

// Cuts away the clear margin.
std::optional<Typeface::Ink> Trimmed(const Bitmap& bitmap, Vec2i pen) {
    // The bounds start inside out, so a bitmap without a visible pixel leaves max at -1 and gives
    // an empty result.
    Vec2i min = bitmap.size, max{-1, -1};
    for (int y = 0; y < bitmap.size.y; ++y) {
        const uint8_t* row = bitmap.pixels.data() + Bitmaps::Offset(bitmap, 0, y);
        for (int x = 0; x < bitmap.size.x; ++x) {
            if (row[x * 4 + 3] == 0) continue;
            min = {std::min(min.x, x), std::min(min.y, y)};
            max = {std::max(max.x, x), y};
        }
    }
    if (max.x < 0) return {};
    // Both bounds are inclusive, hence the + 1. Bitmap rows count down and topLeft counts up: with
    // the pen at (2, 20) and the first ink at (5, 8) it is (3, 12).
    return Typeface::Ink{Bitmaps::Crop(bitmap, min, max - min + 1), {min.x - pen.x, pen.y - min.y}};
}

}  // namespace

// Changing a font's size empties its cache, so the one that measures is apart from the one that draws.
// The file stays mapped for as long as the fonts read it. The one that draws is opened with the first glyph drawn,
// as a process that draws nothing, a bot's or a soak's, would only hold the tables of a second face.
struct Typeface::Fonts {
    FontFile found;
    // Declared ahead of the fonts, since members are destroyed in reverse order: the fonts close
    // before their memory is unmapped.
    std::unique_ptr<const Mapping> file;
    FontHandle measuring;
    FontHandle drawing{nullptr, &TTF_CloseFont};
    // The size at which Open opens a font, so that Draw can tell whether it must change it.
    int drawingSize = UnitsPerEm;

    TTF_Font* Drawing() {
        if (!drawing) drawing = Open(found, *file, TTF_HINTING_LIGHT);
        return drawing.get();
    }
};

Typeface::Typeface(const char* pattern) {
    FontFile file = FindFont(pattern);
    auto mapping = std::make_unique<const Mapping>(file.path);
    FontHandle measuring = Open(file, *mapping, TTF_HINTING_NONE);
    // The mapping lies on the heap, so the bytes that the measuring font reads stay in place when
    // it moves in here.
    fonts = std::make_unique<Fonts>(Fonts{std::move(file), std::move(mapping), std::move(measuring)});
}

Typeface::~Typeface() = default;

Typeface::File Typeface::FileOf(const char* pattern) {
    FontFile file = FindFont(pattern);
    return {std::move(file.path), file.index};
}

Typeface& Typeface::Text(bool bold, bool traditional) {
    static constexpr const char* Patterns[2][2] = {{"Noto Sans CJK SC", "Noto Sans CJK TC"},
                                                   {"Noto Sans CJK SC:bold", "Noto Sans CJK TC:bold"}};
    static std::unique_ptr<Typeface> opened[2][2];
    std::unique_ptr<Typeface>& face = opened[bold][traditional];
    // The constructor is private, which rules out make_unique.
    if (!face) face.reset(new Typeface{Patterns[bold][traditional]});
    return *face;
}

Typeface& Typeface::Emoji() {
    static Typeface face{"Noto Color Emoji"};
    return face;
}

bool Typeface::Has(char32_t code) const {
    return TTF_GlyphIsProvided32(fonts->measuring.get(), code) != 0;
}

float Typeface::Advance(char32_t code) const {
    int advance = 0;
    TTF_GlyphMetrics32(fonts->measuring.get(), code, nullptr, nullptr, nullptr, nullptr, &advance);
    // The measuring font stays at 1000 pixels per em and unhinted, so an advance of 556 is 0.556
    // em at whatever size the glyph is drawn.
    return static_cast<float>(advance) / UnitsPerEm;
}

std::optional<Typeface::Ink> Typeface::Draw(char32_t code, int pixelSize) const {
    TTF_Font* font = fonts->Drawing();
    // Setting the size only when it differs keeps the glyphs that the font has cached.
    if (std::exchange(fonts->drawingSize, pixelSize) != pixelSize) TTF_SetFontSize(font, pixelSize);
    const std::optional<Bitmap> line = Bitmaps::Take(TTF_RenderGlyph32_Blended(font, code, White));
    if (!line) return {};
    int left = 0, top = 0;
    TTF_GlyphMetrics32(font, code, &left, nullptr, nullptr, &top, nullptr);
    // Where the pen stands in the bitmap: a left bearing of -3 puts it 3 pixels in, and the
    // baseline lies below the top row by the ascent, or by the glyph's own top if that is higher.
    return Trimmed(*line, {std::max(0, -left), std::max(top, TTF_FontAscent(font))});
}

std::optional<Bitmap> Typeface::DrawSymbol(std::string_view text) const {
    const std::optional<Bitmap> line =
        Bitmaps::Take(TTF_RenderUTF8_Blended(fonts->Drawing(), std::string{text}.c_str(), White));
    if (!line) return {};
    const Vec2i square{std::max(line->size.x, line->size.y)};
    // The longer side sets the square and the symbol is centred in it: a line of 136 by 128 is
    // cropped from (0, -4) to 136 by 136.
    return Bitmaps::Crop(*line, (line->size - square) / 2, square);
}

#include "engine/render/Sprite.h"

#include <fstream>
#include <map>
#include <set>

#include "engine/core/AppStatic.h"
#include "engine/core/Strings.h"
#include "engine/core/Threads.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Graphics.h"
#include "engine/render/Typeface.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/world/WorldPass.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Resources.h"

namespace {

constexpr std::string_view EmojiPrefix = "emoji:";
constexpr std::string_view ModelPrefix = "model:";
constexpr Vec2i EmojiSize{128, 128};
constexpr Vec2i PortraitSize{256, 256};
constexpr int MinSide = 8, MaxSide = 2560;
constexpr float SizesPerDoubling = 4;

// A picture's own size, and the textures made of it so far by the length of their longer side, with those that are
// being made ahead and those whose making waits for a picture, with whom for.
struct Picture {
    Vec2i size;
    std::map<int, TexturePtr> textures;
    std::set<int> preparing;
    std::map<int, Owner> queued;
};

AppStatic<std::map<std::string, Picture, std::less<>>> pictures;

std::optional<Bitmap> ReadPng(const std::filesystem::path& file) {
    std::ifstream stream{file, std::ios::binary};
    return Bitmaps::Decode(Bytes{std::istreambuf_iterator<char>{stream}, {}});
}

// A vector picture at that size, any other at its own.
Bitmap Load(std::string_view source, Vec2i size = {}) {
    std::optional<Bitmap> bitmap;
    if (source.starts_with(EmojiPrefix)) {
        bitmap = Typeface::Emoji().DrawSymbol(source.substr(EmojiPrefix.size()));
    } else if (const auto svg = Resources::Locate(source, ".svg")) {
        bitmap = Bitmaps::DecodeSvg(*svg, size);
    } else if (const auto png = Resources::Locate(source, ".png")) {
        bitmap = ReadPng(*png);
    }
    if (!bitmap) throw ContentError{std::string{source} + ": the picture cannot be read"};
    return std::move(*bitmap);
}

// A vector picture's size is read from its file, since drawing it only to measure it can take longer than a frame.
Vec2i OwnSize(std::string_view source) {
    if (source.starts_with(EmojiPrefix)) return EmojiSize;
    if (source.starts_with(ModelPrefix)) return PortraitSize;
    if (const auto svg = Resources::Locate(source, ".svg")) {
        if (const auto size = Bitmaps::SvgSize(*svg)) return *size;
    }
    return Load(source).size;
}

Picture& PictureOf(const std::string& source) {
    if (const auto found = pictures->find(source); found != pictures->end()) return found->second;
    return (*pictures)[source] = {OwnSize(source)};
}

// Sizes go up in steps, so that a pulsing icon is not drawn anew in every frame.
int SteppedSide(float side) {
    const float step = std::ceil(std::log2(Clamp(side, MinSide, MaxSide)) * SizesPerDoubling);
    return RoundToInt(std::exp2(step / SizesPerDoubling));
}

Bitmap Fitted(Bitmap bitmap, Vec2i size) {
    const bool isTooLarge = bitmap.size.x > size.x + 1 && bitmap.size.y > size.y + 1;
    return isTooLarge ? Bitmaps::Shrink(bitmap, size) : std::move(bitmap);
}

TexturePtr MakeTexture(const std::string& source, Vec2i size) {
    if (source.starts_with(ModelPrefix))
        return Drawing::Photograph(Prefab{source.substr(ModelPrefix.size())}.Template(), size);
    return Texture::FromBitmap(Fitted(Load(source, size), size));
}

bool Exists(std::string_view source) {
    if (source.starts_with(ModelPrefix)) return Prefab{std::string{source.substr(ModelPrefix.size())}}.Exists();
    if (!source.starts_with(EmojiPrefix)) return Resources::Locate(source, ".svg") || Resources::Locate(source, ".png");
    const std::u32string symbol = ToUtf32(source.substr(EmojiPrefix.size()));
    return !symbol.empty() && Typeface::Emoji().Has(symbol.front());
}

}  // namespace

Sprite Sprite::Parse(std::string_view source) {
    if (!source.empty() && !pictures->contains(source) && !Exists(source)) {
        throw FormatError{"there is no picture \"" + std::string{source} + "\""};
    }
    Sprite sprite;
    sprite.source = source;
    return sprite;
}

Vec2 Sprite::Size() const {
    if (texture) return texture->Size();
    return source.empty() ? Vec2{0} : Vec2{PictureOf(source).size};
}

namespace {

// The side of the texture for those pixels, and its size.
std::pair<int, Vec2i> TextureSizeFor(const Picture& picture, Vec2i pixels) {
    const Vec2 proportions = Vec2{picture.size} / static_cast<float>(std::max(picture.size.x, picture.size.y));
    const int side = SteppedSide(std::max(pixels.x / proportions.x, pixels.y / proportions.y));
    return {side, glm::max(Vec2i{glm::round(proportions * static_cast<float>(side))}, 1)};
}

// Keeps a picture read ahead unless a picture has made the same meanwhile. It goes to the GPU when it is first drawn:
// work left for a later picture could outlive the screen that wanted it.
void Keep(const std::string& source, int side, Texture::Readied readied) {
    Picture& picture = PictureOf(source);
    picture.preparing.erase(side);
    TexturePtr& cached = picture.textures[side];
    if (!cached) cached = Texture::FromReadied(std::move(readied));
}

}  // namespace

TexturePtr Sprite::TextureAt(Vec2i pixels) const {
    if (source.empty()) return texture;
    Picture& picture = PictureOf(source);
    const auto [side, size] = TextureSizeFor(picture, pixels);
    TexturePtr& cached = picture.textures[side];
    if (!cached) {
        cached = MakeTexture(source, size);
        Gpu::Stats().picturesMade += 1;
    }
    return cached;
}

bool Sprite::HasTextureAt(Vec2i pixels) const {
    if (source.empty()) return true;
    const Picture& picture = PictureOf(source);
    const auto found = picture.textures.find(TextureSizeFor(picture, pixels).first);
    return found != picture.textures.end() && found->second;
}

namespace {

// Reads a file's picture on the pool, unless it is there or on its way.
void ReadAhead(const std::string& source, int side, Vec2i size, const std::optional<std::filesystem::path>& svg,
               const std::optional<std::filesystem::path>& png) {
    Picture& picture = PictureOf(source);
    if (picture.textures.contains(side) || picture.preparing.contains(side)) return;
    picture.preparing.insert(side);
    Threads::RunInBackground([source = source, side, size, svg, png] {
        std::optional<Bitmap> bitmap = svg ? Bitmaps::DecodeSvg(*svg, size) : ReadPng(*png);
        if (!bitmap) return Threads::Post([source, side] { PictureOf(source).preparing.erase(side); });
        auto readied = std::make_shared<Texture::Readied>(Texture::Ready(Fitted(std::move(*bitmap), size)));
        Threads::Post([source, side, readied] { Keep(source, side, std::move(*readied)); });
    });
}

}  // namespace

void Sprite::Prepare(const Owner& owner, Vec2i pixels) const {
    if (source.empty()) return;
    Picture& picture = PictureOf(source);
    const auto [side, size] = TextureSizeFor(picture, pixels);
    if (picture.textures.contains(side) || picture.preparing.contains(side)) return;
    // Asked again while its work waits for a picture, it queues nothing more, unless that work has lapsed with its
    // owner: an app that draws nothing would gather the same work for ever.
    if (const auto waiting = picture.queued.find(side); waiting != picture.queued.end() && waiting->second.IsAlive())
        return;
    const auto queue = [&](std::function<void()> work) {
        picture.queued.insert_or_assign(side, owner);
        Graphics::Prepare({owner, [source = source, side, work = std::move(work)] {
                               PictureOf(source).queued.erase(side);
                               work();
                           }});
    };
    const auto svg = Resources::Locate(source, ".svg");
    const auto png = svg ? std::nullopt : Resources::Locate(source, ".png");
    if (!svg && !png) {  // A portrait or an emoji, drawn on this thread.
        return queue([source = source, side, size] {
            TexturePtr& cached = PictureOf(source).textures[side];
            if (!cached) cached = MakeTexture(source, size);
        });
    }
    // Until a picture can be drawn, reading it ahead would only hold its pixels: an app with nothing drawn, as a bot's
    // or a soak's, never shows it, and one that draws later reads it before its first picture.
    if (!Graphics::IsAvailable()) {
        return queue([source = source, side, size, svg, png] { ReadAhead(source, side, size, svg, png); });
    }
    ReadAhead(source, side, size, svg, png);
}

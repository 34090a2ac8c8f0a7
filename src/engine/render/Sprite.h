#pragma once

#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/render/Texture.h"

// A picture for a widget or the world, drawn sharp at the size it is shown. In content:
//     "Icons/coin"            an SVG or PNG under assets/
//     "emoji:🐔"
//     "model:Portraits/Hen"   a prefab with a camera of its own, photographed on a clear background
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(TexturePtr texture) : texture(std::move(texture)) {}
    static Sprite Parse(std::string_view source);  // Throws FormatError when there is no such picture.

    explicit operator bool() const { return !source.empty() || texture; }
    const std::string& Source() const { return source; }
    Vec2 Size() const;  // Its own size; known without graphics.

    // At about this many pixels, from a cache. Only while drawing.
    TexturePtr TextureAt(Vec2i pixels) const;
    // Has the texture that TextureAt answers for those pixels made ahead of the picture that first shows it: a file's
    // picture is read on the pool, a portrait or an emoji is drawn before a later picture.
    void Prepare(const Owner& owner, Vec2i pixels) const;
    bool HasTextureAt(Vec2i pixels) const;  // Whether TextureAt would answer at once from its cache.

    friend bool operator==(const Sprite&, const Sprite&) = default;

private:
    std::string source;
    TexturePtr texture;
};

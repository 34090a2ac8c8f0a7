/*
 * Checks the parts of rendering that give answers without a GPU: camera conversions, layer lists,
 * glyph widths, the parsing of content, the sizes of vector pictures, outlines and material
 * values. Where a second way to the same result exists, the two are compared, as with a fast
 * outline against a slow one stamped pixel by pixel, or a size read from a file against the size
 * of the decoded picture. Broken input is expected either to throw or to come back empty,
 * depending on the function.
 */
#include "engine/core/Strings.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Resources.h"
#include "support/AppTest.h"

namespace {

// What must work, and work the same, without graphics.
class HeadlessRenderTest : public AppTest {
    // Runs after each test, so one that brings graphics up by accident fails even if its own
    // checks pass.
    void TearDown() override { EXPECT_FALSE(Graphics::IsAvailable()); }
};

// The outline as it was first drawn: the source stamped once for every pixel of a disc with a soft rim.
Bitmap FattenByStamping(const Bitmap& source, int radius) {
    // The margin is one radius on each side; offsets run from 0 to twice the radius, so the last
    // source pixel still lands inside.
    Bitmap result = Bitmaps::Blank(source.size + 2 * radius);
    // Colour is white throughout and only alpha is stamped, so the source's own colours never
    // reach the outline.
    for (size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i] = i % 4 == 3 ? 0 : 255;
    for (int dy = 0; dy <= 2 * radius; ++dy) {
        for (int dx = 0; dx <= 2 * radius; ++dx) {
            // Full weight is 256, so an alpha of 255 survives the division unchanged. It falls to
            // 0 between radius and radius + 1: at radius 1 a corner lies 1.414 away and weighs
            // 0.586 * 256, cut to 149.
            const int weight = static_cast<int>(256 * Clamp01(radius + 1 - Length(Vec2{dx - radius, dy - radius})));
            for (int y = 0; y < source.size.y; ++y) {
                for (int x = 0; x < source.size.x; ++x) {
                    uint8_t& to = result.pixels[Bitmaps::Offset(result, x + dx, y + dy) + 3];
                    // Taking the largest rather than a sum keeps overlapping stamps within a byte
                    // and makes their order irrelevant.
                    to = std::max(
                        to, static_cast<uint8_t>(source.pixels[Bitmaps::Offset(source, x, y) + 3] * weight / 256));
                }
            }
        }
    }
    return result;
}

TEST_F(HeadlessRenderTest, ConversionsAgreeWithTheProjectionAndWithEachOther) {
    const auto camera = Spawn(R"(<Camera name="Eye" pos="3 20 -15" rot="45 10 0"/>)")->Get<Camera>();
    const Vec3 point{5, 1, 4};
    for (const bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        // An orthographic view may begin behind the eye, but a perspective one divides by depth
        // and needs a near plane in front of it.
        camera->nearClip = orthographic ? -50 : 0.3f;
        const Vec4 clip = camera->ViewProjection() * Vec4{point, 1};
        // Clip space runs from -1 to 1 after the division by w, the viewport from 0 to 1, so a
        // point in the centre goes from 0 to 0.5.
        EXPECT_LT(Distance(Vec2{camera->WorldToViewport(point)}, Vec2{clip} / clip.w * 0.5f + 0.5f), 1e-4f);

        const Vec3 screen = camera->WorldToScreen(point);
        EXPECT_LT(Distance(camera->ScreenToWorld(screen), point), 1e-3f);
        const Ray ray = camera->ScreenToRay(screen);
        EXPECT_LT(Distance(Normalized(point - ray.origin), ray.direction), 1e-3f);
        // Nothing is expected of the call but that it returns without graphics.
        camera->Render();
    }
}

TEST_F(HeadlessRenderTest, LayersAreWrittenAsLists) {
    // Each number is a bit: 1 + 0x10 + 0x80000000. With 32 bits in the mask, 31 is the last layer
    // and 32 is refused below.
    EXPECT_EQ(LayerSet::Parse("0 4 31").mask, 0x80000011u);
    EXPECT_EQ(LayerSet::Parse("all except 0 1").mask, ~3u);
    EXPECT_EQ(LayerSet::Parse("none").mask, 0u);
    EXPECT_THROW(LayerSet::Parse("32"), FormatError);
    EXPECT_THROW(LayerSet::Parse("walls"), FormatError);
}

TEST_F(HeadlessRenderTest, TheFontMeasuresAllScripts) {
    EXPECT_LT(Font::Advance(U'i', false), Font::Advance(U'W', false));
    EXPECT_LT(Font::Advance(U'W', false), Font::Advance(U'W', true));
    EXPECT_FLOAT_EQ(Font::Advance(U'雞', false), 1);
    EXPECT_GT(Font::Advance(U'🐔', false), 1);
    // A variation selector only changes how the character before it looks, so it must add no
    // width.
    EXPECT_EQ(Font::Advance(U'\uFE0F', false), 0);
    EXPECT_TRUE(Font::HasGlyph(U'🐔'));
    EXPECT_FALSE(Font::HasGlyph(U'\U0010FFF0'));
}

TEST_F(HeadlessRenderTest, MissingAndBrokenContentIsRefused) {
    for (const char* source : {"Icons/none", "emoji:", "emoji:x", "model:None"}) {
        EXPECT_THROW(Sprite::Parse(source), FormatError) << source;
    }
    // The signature is a valid PNG one but no image follows. Decode answers this, and empty data,
    // with null instead of throwing.
    EXPECT_EQ(Texture::Decode(AsBytes("\x89PNG\r\n\x1a\n cut short")), nullptr);
    EXPECT_EQ(Texture::Decode({}), nullptr);

    EXPECT_THROW(Material::Parse("Materials/None"), FormatError);
    WriteAsset("Odd.xml", "<Material shader=\"Shaders/Lit\">\n<Float name=\"_A\" value=\"much\"/></Material>");
    // The bad value stands on the second line of the file, and the message must say so.
    EXPECT_THAT([] { Material::Parse("Odd"); }, testing::ThrowsMessage<ContentError>(testing::HasSubstr("Odd.xml:2")));
}

TEST_F(HeadlessRenderTest, AVectorPictureIsMeasuredFromItsFileAsDrawingItWouldMeasureIt) {
    const std::vector<std::string> pictures = Resources::List("", ".svg");
    // Without this an empty list would let the loop pass with nothing compared.
    ASSERT_FALSE(pictures.empty());
    for (const std::string& picture : pictures) {
        const auto file = Resources::Locate(picture, ".svg");
        const auto size = Bitmaps::SvgSize(*file);
        ASSERT_TRUE(size) << picture << " gives its size in no other way than whole pixels";
        EXPECT_EQ(*size, Bitmaps::DecodeSvg(*file)->size) << picture;
    }

    const auto sizeOf = [this](std::string_view root) {
        WriteAsset("Odd.svg",
                   Format(R"(<svg xmlns="http://www.w3.org/2000/svg" {0}><rect width="5" height="5"/></svg>)", root));
        return Bitmaps::SvgSize(*Resources::Locate("Odd", ".svg"));
    };
    EXPECT_EQ(sizeOf(R"(width="40px" height="30")"), Vec2i(40, 30));
    for (const char* unsure : {R"(width="40.5" height="30")", R"(width="4cm" height="3cm")", R"(width="40")",
                               R"(viewBox="0 0 40 30")", R"(width="0" height="30")", R"(width="-4" height="30")"}) {
        EXPECT_FALSE(sizeOf(unsure)) << unsure;  // Left to the drawing, which knows the units and the view box.
    }
}

TEST_F(HeadlessRenderTest, AnOutlineHasThePixelsOfTheSourceStampedOverADisc) {
    uint32_t seed = 7;
    // The comma steps the seed first, then gives its top byte. Unsigned overflow wraps, so each
    // run draws the same glyphs.
    const auto next = [&] { return seed = seed * 1664525 + 1013904223, seed >> 24; };
    for (const Vec2i& size : {Vec2i{1, 1}, Vec2i{13, 7}, Vec2i{2, 31}, Vec2i{40, 29}}) {
        Bitmap glyph = Bitmaps::Blank(size);
        for (size_t i = 0; i < glyph.pixels.size(); ++i) {
            // Mostly clear or solid, as ink is, with soft edges and colour that the outline must not keep.
            const uint32_t roll = next();
            glyph.pixels[i] = i % 4 != 3 ? static_cast<uint8_t>(roll) : roll < 110 ? 0 : roll < 200 ? 255 : roll;
        }
        // Radii reach well past the smallest glyphs: 1x1 by 12 becomes 25x25.
        for (const int radius : {0, 1, 2, 3, 4, 7, 12}) {
            const Bitmap fattened = Bitmaps::Fatten(glyph, radius);
            const Bitmap expected = FattenByStamping(glyph, radius);
            ASSERT_EQ(fattened.size, expected.size) << radius;
            EXPECT_TRUE(fattened.pixels == expected.pixels) << size.x << "x" << size.y << " by " << radius;
        }
    }
    // An empty source still gets its margin, 0 + 2 * 3 each way, and stays clear.
    const Bitmap ofNothing = Bitmaps::Fatten(Bitmaps::Blank({0, 0}), 3);
    EXPECT_EQ(ofNothing.size, Vec2i(6, 6));
    EXPECT_EQ(ofNothing.pixels[3], 0);
}

TEST_F(HeadlessRenderTest, EachCopyOfAMaterialHasItsOwnValues) {
    Material changed = Material::Parse("Materials/SoftDot");
    changed.SetFloat("_Softness", 0.25f);
    EXPECT_EQ(changed.GetFloat("_Softness"), 0.25f);
    // Parsing the same path again must give the file's value, not the one set on the earlier copy.
    EXPECT_EQ(Material::Parse("Materials/SoftDot").GetFloat("_Softness"), 1);
}

}  // namespace

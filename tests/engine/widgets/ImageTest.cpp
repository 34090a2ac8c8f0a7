#include "WidgetTest.h"
#include "engine/platform/Device.h"
#include "engine/widgets/Image.h"
#include "support/Pixels.h"

class PaintBlue : public VertexModifier {
public:
    void Modify(std::vector<WidgetVertex>& triangles) override {
        for (WidgetVertex& vertex : triangles) vertex.color = {0, 0, 1};
    }
    COMPONENT(PaintBlue, VertexModifier)
};
DEFINE_COMPONENT(PaintBlue)

namespace {

// A screen of 200 by 200 with the canvas's origin in its middle.
class ImageTest : public WidgetTest {
protected:
    ImageTest() { Screen::SetSize({200, 200}); }

    // One letter a point: r, g or b for the channel that dominates, - for black and = for a grey,
    // which is a bluish one.
    static std::string Seen(std::initializer_list<Vec2> points) {
        std::string seen;
        for (const Vec2& point : points) {
            const Color color = PixelAt(point + Vec2{100});
            const auto [least, most] = std::minmax({color.r, color.g, color.b});
            if (most - least < 0.2f) {
                seen += most < 0.05f ? '-' : '=';
            } else {
                seen += most == color.r ? 'r' : most == color.g ? 'g' : 'b';
            }
        }
        return seen;
    }

    // 30 pixels square and green, but for a red band of 10 along the left and a blue one along the top.
    static Sprite Banded(bool isReadied = false) {
        Bitmap bitmap{{30, 30}};
        for (int row = 0; row < 30; ++row) {
            for (int column = 0; column < 30; ++column) {
                std::array<uint8_t, 4> pixel{0, 0, 0, 255};
                pixel[column < 10 ? 0 : row < 10 ? 2 : 1] = 255;
                bitmap.pixels.insert(bitmap.pixels.end(), pixel.begin(), pixel.end());
            }
        }
        return Sprite{isReadied ? Texture::FromReadied(Texture::Ready(bitmap))
                                : Texture::FromBitmap(std::move(bitmap))};
    }
};

// Its pixels put in the GPU's form on another thread, a picture shows the same way up and in the same colours.
TEST_F(ImageTest, APictureReadiedAheadShowsAsOneMadeWhenDrawn) {
    Build(R"(<Image name="Picture" size="180 180"/>)");
    canvas->Child<Image>("Picture")->sprite = Banded(true);
    EXPECT_EQ(Seen({{-85, 0}, {-60, 0}, {0, 0}, {0, 85}, {0, 60}, {0, -85}}), "rrgbbg");
}

TEST_F(ImageTest, ASpriteIsStretchedSlicedCroppedOrGreyed) {
    Build(R"(<Image name="Picture" size="180 180"/>)");
    const auto image = canvas->Child<Image>("Picture");
    image->sprite = Banded();
    const auto acrossAndDown = [] { return Seen({{-85, 0}, {-60, 0}, {0, 0}, {0, 85}, {0, 60}, {0, -85}}); };
    EXPECT_EQ(acrossAndDown(), "rrgbbg");

    image->slice = {10, 10, 0, 0};
    EXPECT_EQ(acrossAndDown(), "rggbgg");

    image->slice = {};
    image->uv = {{0.5f, 0.5f}, {0.5f, 0.5f}};
    EXPECT_EQ(acrossAndDown(), "bbbbbg");

    image->grey = true;
    EXPECT_EQ(acrossAndDown(), "======");
}

TEST_F(ImageTest, EachFillStartsAtItsOwnSideWithOrWithoutASprite) {
    using enum Image::Fill;
    struct Case {
        Image::Fill fill;
        float amount;
        std::string_view quarters;  // Clockwise from the top right.
    };
    const Case cases[] = {{left, 0.5f, "--rr"},
                          {right, 0.5f, "rr--"},
                          {bottom, 0.5f, "-rr-"},
                          {top, 0.5f, "r--r"},
                          {clockwise, 0, "----"},
                          {clockwise, 0.2f, "r---"},
                          {clockwise, 0.7f, "rrr-"},
                          {counterClockwise, 0.2f, "---r"},
                          {counterClockwise, 0.7f, "-rrr"}};
    Build(R"(<Image name="Dial" size="180 180" color="#ff0000"/>)");
    const auto image = canvas->Child<Image>("Dial");
    for (const Sprite& sprite : {Sprite{}, Sprite{Texture::FromBitmap({{1, 1}, Bytes(4, 255)})}}) {
        image->sprite = sprite;
        for (const Case& test : cases) {
            image->fill = test.fill;
            image->fillAmount = test.amount;
            EXPECT_EQ(Seen({{40, 40}, {40, -40}, {-40, -40}, {-40, 40}}), test.quarters)
                << EnumName(test.fill) << ' ' << test.amount << (sprite ? " of a sprite" : "");
        }
    }
}

TEST_F(ImageTest, MasksSortingScalesAndModifiersDecideWhatShows) {
    Build(R"(<Image name="Window" size="100 100" radius="40" color="#0000ff"><Mask showGraphic="false"/>
               <Image name="Inside" size="200 200" color="#ff0000"/>
             </Image>
             <Image name="Later" size="20 20" color="#00ff00"/>)");
    const auto middleEdgeCornerOutside = [] { return Seen({{0, 0}, {45, 0}, {46, 46}, {60, 0}}); };
    EXPECT_EQ(middleEdgeCornerOutside(), "gr--");

    const auto later = canvas->Child("Later");
    later->SetLocalScale({1, 1, 0});
    EXPECT_EQ(middleEdgeCornerOutside(), "gr--");
    later->SetLocalScale({1, 0, 1});
    EXPECT_EQ(middleEdgeCornerOutside(), "rr--");
    later->SetLocalScale(1);

    later->Add<PaintBlue>();
    EXPECT_EQ(middleEdgeCornerOutside(), "br--");

    const auto nested = canvas->Child("Window/Inside")->Add<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 1;
    EXPECT_EQ(middleEdgeCornerOutside(), "rrrr");
}

// A rounded mask cuts with a shader of its own, which the first canvas has readied: the picture that first shows one
// compiles nothing.
TEST_F(ImageTest, TheFirstRoundedMaskWaitsForNoShader) {
    Build(R"(<Image name="Plain" size="20 20" color="#00ff00"/>)");
    Graphics::Capture();
    Spawn(R"(<Image name="Window" size="100 100" radius="40" color="#0000ff"><Mask showGraphic="false"/>
               <Image name="Inside" size="200 200" color="#ff0000"/>
             </Image>)",
          canvas);
    Step();
    Graphics::Capture();
    EXPECT_EQ(Graphics::LastFrame().shadersMade, 0);
    EXPECT_EQ(Graphics::LastFrame().statesMet, 0);
    EXPECT_EQ(Seen({{30, 0}, {46, 46}}), "r-");
}

// Plain shapes on either side of a picture are drawn in one call, but one that overlaps the picture waits for it.
TEST_F(ImageTest, APlainShapeJoinsAnEarlierBatchUnlessItOverlapsWhatCameBetween) {
    Build(R"(<Image name="Left" pos="-60 0" size="20 20" color="#ff0000"/>
             <Image name="Picture" size="40 40"/>
             <Image name="Right" pos="60 0" size="20 20" color="#00ff00"/>)");
    canvas->Child<Image>("Picture")->sprite = Banded();
    EXPECT_EQ(Seen({{-60, 0}, {-15, 0}, {15, 0}, {60, 0}}), "rrgg");
    const int apart = Graphics::LastFrame().drawCalls;

    canvas->Child("Right")->SetLocalPosition({15, 0, 0});
    Step();
    EXPECT_EQ(Seen({{-60, 0}, {-15, 0}, {15, 0}, {60, 0}}), "rrg-");
    EXPECT_EQ(Graphics::LastFrame().drawCalls, apart + 1);
    // The later shape is drawn over the picture: over its green part it stays green, and over its red band too.
    canvas->Child("Right")->SetLocalPosition({-12, 0, 0});
    Step();
    EXPECT_EQ(Seen({{-60, 0}, {-15, 0}, {-12, 0}, {15, 0}}), "rggg");
}

}  // namespace

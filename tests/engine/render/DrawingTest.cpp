#include <set>

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/render/Bitmaps.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/gpu/Gpu.h"
#include "engine/render/gpu/Image.h"
#include "engine/render/world/Geometry.h"
#include "support/AppTest.h"
#include "support/Pixels.h"

namespace {

constexpr Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1}, Black{0, 0, 0};

// Looks straight down on a square of 20 metres.
class DrawingTest : public AppTest {
protected:
    DrawingTest() {
        Screen::SetSize({200, 200});
        Spawn(R"(<Camera name="Eye" tag="MainCamera" orthographic="true" orthographicSize="10" nearClip="-20"
                         cullingMask="all except 7" rot="90 0 0"/>)");
    }
};

TEST_F(DrawingTest, EveryShapeFacesOutwardAndFitsItsCubeAlsoWhenMirrored) {
    for (int index = 0; index <= static_cast<int>(Shape::star); ++index) {
        for (const float mirror : {1.0f, -1.0f}) {
            Drawing::Solid solid{.shape = static_cast<Shape>(index)};
            SCOPED_TRACE(EnumName(solid.shape));
            solid.matrix[0].x = mirror;
            Drawing::Geometry geometry;
            geometry.Add(solid, {});

            // A closed surface encloses the same volume whatever point it is measured from.
            const auto volumeFrom = [&](Vec3 apex) {
                float volume = 0;
                for (size_t i = 0; i < geometry.indices.size(); i += 3) {
                    const auto corner = [&](size_t k) {
                        return geometry.vertices[geometry.indices[i + k]].position - apex;
                    };
                    volume += Dot(corner(0), Cross(corner(1), corner(2))) / 6;
                }
                return volume;
            };
            EXPECT_GT(volumeFrom({}), 0.05f);
            EXPECT_NEAR(volumeFrom({}), volumeFrom({3, 5, 7}), 1e-3f);
            EXPECT_TRUE(glm::all(glm::lessThan(glm::max(geometry.bounds.max, -geometry.bounds.min), Vec3{0.501f})));
        }
    }
}

TEST_F(DrawingTest, AModelFollowsItsPalettePartsLayerAndSwitch) {
    const auto outer = Spawn(R"(<Model name="Outer" palette="coat:#00ff00">
                                  <Model name="Inner"><Mesh name="Part" slot="coat" glow="1" scale="2"/></Model>
                                </Model>)");
    const auto inner = outer->Child<Model>("Inner");
    EXPECT_EQ(ColorAt({}), Green);

    inner->palette = ModelPalette::Parse("coat:#ff0000");
    inner->Child("Part")->SetPosition({5, 0, 0});
    EXPECT_EQ(ColorAt({}), Black);
    EXPECT_EQ(ColorAt({5, 0, 0}), Red);

    inner->object->layer = 7;
    EXPECT_EQ(ColorAt({5, 0, 0}), Black);
    inner->object->layer = 0;
    inner->SetEnabled(false);
    EXPECT_EQ(ColorAt({5, 0, 0}), Black);
}

TEST_F(DrawingTest, AStaticModelIsCulledAndBatched) {
    const auto field = Spawn(R"(<Model name="Field" isStatic="true"/>)");
    constexpr int Side = 40;
    for (int i = 0; i < Side * Side; ++i) {
        Spawn(R"(<Mesh name="Crate" color="#0000ff" glow="1"/>)", field)
            ->SetPosition({i % Side * 3 - 60, 0, i / Side * 3 - 60});
    }
    EXPECT_EQ(ColorAt({9, 0, -9}), Blue);
    EXPECT_LT(Graphics::LastFrame().triangles, Side * Side * 12 / 8);
    EXPECT_LT(Graphics::LastFrame().drawCalls, 8);
}

// What is found below a static model is kept between pictures, until something below it changes.
TEST_F(DrawingTest, AStaticModelShowsWhatComesAndGoesBelowIt) {
    const auto field = Spawn(R"(<Model name="Field" isStatic="true">
        <Mesh name="West" color="#0000ff" glow="1" pos="-5 0 0"/>
        <Object name="Row"><Mesh name="East" color="#0000ff" glow="1" pos="5 0 0"/></Object>
      </Model>)");
    const auto west = field->Child("West"), east = field->Child("Row/East");
    EXPECT_EQ(ColorAt({-5, 0, 0}), Blue);
    EXPECT_EQ(ColorAt({5, 0, 0}), Blue);

    west->SetActive(false);
    EXPECT_EQ(ColorAt({-5, 0, 0}), Black);
    field->Child("Row")->SetActive(false);
    EXPECT_EQ(ColorAt({5, 0, 0}), Black);
    field->Child("Row")->SetActive(true);
    EXPECT_EQ(ColorAt({5, 0, 0}), Blue);
    east->Require<Mesh>()->SetEnabled(false);
    EXPECT_EQ(ColorAt({5, 0, 0}), Black);

    const auto north = Spawn(R"(<Mesh name="North" color="#00ff00" glow="1" pos="0 0 5"/>)", field->Child("Row"));
    EXPECT_EQ(ColorAt({0, 0, 5}), Green);
    const auto elsewhere = Spawn(R"(<Object name="Elsewhere"/>)");
    north->SetParent(elsewhere);
    elsewhere->SetActive(false);
    EXPECT_EQ(ColorAt({0, 0, 5}), Black);
    west->SetActive(true);
    EXPECT_EQ(ColorAt({-5, 0, 0}), Blue);
    DestroyNow(west);
    EXPECT_EQ(ColorAt({-5, 0, 0}), Black);

    // Lamps and other renderers below it too.
    Spawn(R"(<Mesh name="Floor" shape="plane" scale="4" pos="0 0 -5"/>)", field);
    const auto lamp = Spawn(R"(<Light name="Lamp" range="4" pos="0 1 -5"/>)", field->Child("Row"));
    const float lit = BrightnessAt({0, 0, -5});
    lamp->Require<Light>()->SetEnabled(false);
    EXPECT_LT(BrightnessAt({0, 0, -5}), lit - 0.1f);
}

TEST_F(DrawingTest, TheSunCastsShadowsAndALampLightsItsSurroundings) {
    const auto yard = Spawn(R"(<Object name="Yard">
        <Ambience sky="#202020" ground="#202020"/>
        <Light name="Sun" type="directional" intensity="0.5" shadows="hard" rot="45 90 0"/>
        <Light name="Lamp" range="4" pos="-6 1 6"/>
        <Mesh name="Ground" shape="plane" scale="40"/>
        <Mesh name="Tower" pos="0 2 0" scale="2 4 2"/>
      </Object>)");
    const float sunlit = BrightnessAt({-3, 0, 0});
    EXPECT_LT(BrightnessAt({3, 0, 0}), sunlit - 0.2f);
    EXPECT_GT(BrightnessAt({-6, 0, 6}), sunlit + 0.2f);

    yard->Child<Mesh>("Tower")->castsShadow = false;
    EXPECT_NEAR(BrightnessAt({3, 0, 0}), sunlit, 0.01f);
}

// A view that cast its shadows ahead, as the match does before its other passes, draws with them instead of drawing
// them again; cast outside its picture or for other layers, or drawn over by another view's, they are drawn anew, but
// not for a view between that has nothing to shade.
TEST_F(DrawingTest, ShadowsCastAheadAreTheViewsOwnAndDrawnOnce) {
    Spawn(R"(<Object name="Yard">
        <Light name="Sun" type="directional" intensity="0.5" shadows="hard" rot="45 90 0"/>
        <Mesh name="Ground" shape="plane" scale="40"/>
        <Mesh name="Tower" pos="0 2 0" scale="2 4 2"/>
        <Mesh name="Halo" layer="5" shape="quad" material="Materials/Halo" pos="0 3 0" rot="90 0 0"/>
      </Object>)");
    const std::vector<uint8_t> drawnInTheView = Graphics::Capture().pixels;
    enum class Ahead { inThePicture, outside, forOtherLayers, drawnOverBetween, unshadedBetween };
    const Ref<Camera> eye = Camera::Main();
    const auto ahead = std::make_shared<Ahead>();
    eye->OnDraw.Add(Unowned, [eye, ahead] {
        const LayerSet layers = eye->cullingMask;
        const auto viewOf = [&](LayerMask shown) {
            eye->cullingMask = shown;
            eye->Render();
            eye->cullingMask = layers;
        };
        if (*ahead == Ahead::forOtherLayers) eye->cullingMask = AllLayers;
        if (*ahead != Ahead::outside) eye->CastShadows();
        eye->cullingMask = layers;
        if (*ahead == Ahead::drawnOverBetween) viewOf(AllLayers);
        if (*ahead == Ahead::unshadedBetween) viewOf(LayerBit(5));
        eye->Render();
    });
    Graphics::TimeEachDraw(true);
    for (const auto& [way, casterDraws] : {std::pair{Ahead::inThePicture, 1},
                                           {Ahead::outside, 1},
                                           {Ahead::forOtherLayers, 2},
                                           {Ahead::drawnOverBetween, 3},
                                           {Ahead::unshadedBetween, 1}}) {
        *ahead = way;
        if (way == Ahead::outside) {
            eye->CastShadows();
            Graphics::TakeDrawTimes();
        }
        EXPECT_EQ(Graphics::Capture().pixels, drawnInTheView) << static_cast<int>(way);
        const Graphics::DrawTimes times = Graphics::TakeDrawTimes();
        const auto casters =
            std::ranges::find(times.booked, "shadow map: default opaque, 0 lamps", &Graphics::DrawTime::what);
        ASSERT_NE(casters, times.booked.end());
        EXPECT_EQ(casters->times, casterDraws) << static_cast<int>(way);
    }
    Graphics::TimeEachDraw(false);
}

// Pasted pieces reach a picture that is on the GPU when it is next drawn with, or once they are written, in the order
// pasted.
TEST_F(DrawingTest, PastesReachThePictureInTheirOrder) {
    Graphics::UseOffscreenContext();
    const TexturePtr page = Texture::RenderTarget({4, 4}, false);
    page->OnGpu();
    const auto count = [&](std::array<uint8_t, 3> rgb) {
        const Bitmap read = page->OnGpu().ReadOpaque();
        int found = 0;
        for (size_t at = 0; at < read.pixels.size(); at += 4) {
            found += std::equal(rgb.begin(), rgb.end(), read.pixels.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return found;
    };
    const auto filled = [](Vec2i size, std::array<uint8_t, 4> rgba) {
        Bitmap bitmap{size, Bytes(static_cast<size_t>(size.x * size.y) * 4)};
        for (size_t at = 0; at < bitmap.pixels.size(); ++at) bitmap.pixels[at] = rgba[at % 4];
        return bitmap;
    };
    page->Paste({0, 0}, filled({2, 1}, {255, 0, 0, 255}));
    page->Paste({1, 0}, filled({1, 1}, {0, 255, 0, 255}));
    EXPECT_EQ(count({255, 0, 0}), 1);
    EXPECT_EQ(count({0, 255, 0}), 1);

    Gpu::Image& image = page->OnGpu();
    page->Paste({2, 2}, filled({2, 2}, {0, 0, 255, 255}));
    page->WritePastes();
    const Bitmap written = image.ReadOpaque();
    int blue = 0;
    for (size_t at = 0; at < written.pixels.size(); at += 4) blue += written.pixels[at + 2] == 255;
    EXPECT_EQ(blue, 4);
}

// A camera hears that its picture is prepared once, before it draws, whether the picture was prepared apart or not.
TEST_F(DrawingTest, ACameraHearsOfItsPictureBeingPreparedBeforeItDraws) {
    const Ref<Camera> eye = Camera::Main();
    const auto heard = std::make_shared<std::string>();
    eye->OnPrepare.Add(Unowned, [heard] { *heard += "prepared "; });
    eye->OnDraw.Add(Unowned, [eye, heard] {
        *heard += "drawn ";
        eye->Render();
    });
    Graphics::UseOffscreenContext();
    Graphics::PrepareFrame();
    Graphics::DrawFrame();
    Graphics::Capture();
    EXPECT_EQ(*heard, "prepared drawn prepared drawn ");
}

// The window prepares a picture before it shows the last: the picture then shows the scene as it stood.
TEST_F(DrawingTest, APreparedPictureShowsTheSceneAsItWasPrepared) {
    const auto crate = Spawn(R"(<Mesh name="Crate" color="#ff0000" scale="4"/>)");
    const Color shown = ColorAt({0, 0, 0});
    ASSERT_GT(shown.r, 0.5f);
    Graphics::PrepareFrame();
    crate->SetActive(false);
    EXPECT_EQ(ColorAt({0, 0, 0}), shown);
    EXPECT_NE(ColorAt({0, 0, 0}), shown) << "only the picture prepared keeps it";
}

TEST_F(DrawingTest, TimedDrawsAreBookedByWhatTheyDrewOnlyWhileTimingIsOn) {
    Spawn(R"(<Object name="Yard">
        <Light name="Sun" type="directional" shadows="hard" rot="45 90 0"/>
        <Light name="Lamp" range="4" pos="0 1 0"/>
        <Mesh name="Crate" pos="0 1 0"/>
        <Mesh name="Halo" shape="quad" material="Materials/Halo" pos="0 3 0" rot="90 0 0"/>
      </Object>)");
    Gpu::ChooseEdgeSmoothing(Gpu::EdgeSmoothing::samples);  // So that samples are averaged onto the screen.
    Graphics::Capture();
    EXPECT_EQ(Graphics::TakeDrawTimes().pictures, 0);

    Graphics::TimeEachDraw(true);
    std::vector<Graphics::TimedDraw> listed;
    Graphics::ListTimedDraws([&](const Graphics::TimedDraw& draw) { listed.push_back(draw); });
    for (int picture = 0; picture < 2; ++picture) Graphics::Capture();
    Graphics::ListTimedDraws({});
    const Graphics::DrawTimes times = Graphics::TakeDrawTimes();
    EXPECT_EQ(times.pictures, 2);
    // The listener is handed each booked draw with what it was made with; a clear uses no shader.
    int booked = 0;
    for (const Graphics::DrawTime& time : times.booked) booked += time.times;
    EXPECT_EQ(std::ssize(listed), booked);
    const auto listedAs = [&](std::string_view what) {
        const auto found = std::ranges::find(listed, what, &Graphics::TimedDraw::what);
        return found == listed.end() ? Graphics::TimedDraw{} : *found;
    };
    const Graphics::TimedDraw halo = listedAs("200x200: Shaders/Unlit add, 1 lamps");
    EXPECT_THAT(halo.shader, testing::StartsWith("Shaders/Unlit#"));
    EXPECT_THAT(halo.state, testing::EndsWith(" test"));  // Added as a premultiplied blend.
    EXPECT_THAT(halo.target, testing::EndsWith("200x200"));
    const Graphics::TimedDraw caster = listedAs("shadow map: default opaque, 0 lamps");
    EXPECT_THAT(caster.state, testing::HasSubstr("back test write"));
    EXPECT_THAT(caster.target, testing::StartsWith("shadowMap "));
    const Graphics::TimedDraw clear = listedAs("clearing the shadow map");
    EXPECT_EQ(clear.shader + clear.state, "");
    EXPECT_THAT(clear.target, testing::StartsWith("shadowMap "));
    // Samples are averaged into the picture that stands in for the screen, which is no longer the one drawn into.
    EXPECT_EQ(listedAs("averaging the samples onto the screen").target, "colorAndDepth 200x200");
    const auto timesOf = [&](std::string_view what) {
        const auto found = std::ranges::find(times.booked, what, &Graphics::DrawTime::what);
        return found == times.booked.end() ? 0 : found->times;
    };
    EXPECT_EQ(timesOf("200x200: default opaque, 1 lamps"), 2);
    EXPECT_EQ(timesOf("200x200: Shaders/Unlit add, 1 lamps"), 2);
    EXPECT_EQ(timesOf("shadow map: default opaque, 0 lamps"), 2);
    EXPECT_TRUE(std::ranges::is_sorted(times.booked, std::greater{}, &Graphics::DrawTime::milliseconds));
    EXPECT_TRUE(std::ranges::all_of(times.booked, [](const auto& time) { return time.milliseconds > 0; }));

    Graphics::TimeEachDraw(false);
    Graphics::Capture();
    const Graphics::DrawTimes after = Graphics::TakeDrawTimes();
    EXPECT_EQ(after.pictures, 0);
    EXPECT_TRUE(after.booked.empty());
}

TEST_F(DrawingTest, ALaterCameraDrawsOverAnEarlierOneAtAnyRenderScale) {
    Spawn(R"(<Object name="Layers">
        <Camera name="Over" orthographic="true" orthographicSize="10" nearClip="-20" cullingMask="7" depth="1"
                clear="depth" rot="90 0 0"/>
        <Mesh name="Roof" color="#ff0000" glow="1" pos="0 5 0" scale="12 1 12"/>
        <Mesh name="Cellar" layer="7" color="#00ff00" glow="1" pos="0 -5 3" scale="2"/>
      </Object>)");
    for (const float scale : {1.0f, 0.5f}) {
        Graphics::SetRenderScale(scale);
        EXPECT_EQ(ColorAt({0, 0, 3}), Green);
        EXPECT_EQ(ColorAt({0, 0, -3}), Red);
    }
}

// Added light brightens what lies below by its own colour; in a later camera's picture it leaves the alpha alone, so
// that the earlier camera's view shows through it when the picture goes onto the screen.
TEST_F(DrawingTest, AnAddedGlowBrightensWhatItCoversInAnyCamera) {
    Spawn(R"(<Object name="Layers">
        <Camera name="Over" orthographic="true" orthographicSize="10" nearClip="-20" cullingMask="7" depth="1"
                clear="depth" rot="90 0 0"/>
        <Mesh name="Floor" color="#ff0000" glow="1" scale="20 1 20"/>
        <Mesh name="Near" shape="plane" material="Materials/Glow" color="#008000" pos="-5 2 0" scale="4 1 4"/>
        <Mesh name="Later" layer="7" shape="plane" material="Materials/Glow" color="#008000" pos="5 2 0" scale="4 1 4"/>
      </Object>)");
    for (const float x : {-5.0f, 5.0f}) {
        const Color color = ColorAt({x, 0, 0});
        EXPECT_NEAR(color.r, 1, 0.01f) << x;
        EXPECT_NEAR(color.g, 0.5f, 0.01f) << x;
        EXPECT_NEAR(color.b, 0, 0.01f) << x;
    }
    EXPECT_EQ(ColorAt({0, 0, 0}), Red);
}

// A view of the whole screen is drawn straight onto it, one with a picture of its own into that: both show the same
// pixels, the smoothed edges of a turned box among them, whichever way the edges are smoothed.
TEST_F(DrawingTest, AnAntialiasedViewShowsTheSameOnTheScreenAsInAPicture) {
    Spawn(R"(<Mesh name="Box" color="#ff8000" glow="1" rot="0 30 0" scale="8 1 8"/>)");
    for (const auto way : {Gpu::EdgeSmoothing::samples, Gpu::EdgeSmoothing::filter}) {
        SCOPED_TRACE(static_cast<int>(way));
        Gpu::ChooseEdgeSmoothing(way);
        const Bitmap onScreen = Graphics::Capture();
        const auto camera = Camera::Main();
        camera->target = Texture::RenderTarget(Screen::Size(), true);
        Graphics::Capture();
        const Bitmap inPicture = camera->target->OnGpu().ReadOpaque();
        camera->target = nullptr;

        EXPECT_EQ(inPicture.pixels, onScreen.pixels);
        std::set<uint32_t> colors;
        for (size_t i = 0; i < onScreen.pixels.size(); i += 4) {
            colors.insert(onScreen.pixels[i] << 16 | onScreen.pixels[i + 1] << 8 | onScreen.pixels[i + 2]);
        }
        EXPECT_GT(colors.size(), 2u) << "no edge was smoothed";
    }
}

// Across a white box turned on black, a row of pixels steps from one to the other only where edges are not smoothed.
// Once a view has been smoothed by the filter, the filter is ready to be drawn in every other way onto that target: for
// a world drawn smaller, as the lobby's is once it has timed its frames, and for a view without a background over it,
// as a later stage's, at either scale.
TEST_F(DrawingTest, NoEdgeFilterIsCompiledAfterTheFirstPicture) {
    Gpu::ChooseEdgeSmoothing(Gpu::EdgeSmoothing::filter);
    Spawn(R"(<Mesh name="Box" color="#ff8000" glow="1" rot="0 30 0" scale="8 1 8"/>)");
    Graphics::Capture();
    EXPECT_GT(Graphics::LastFrame().shadersMade, 0);
    EXPECT_GT(Graphics::LastFrame().statesMet, 0);

    Spawn(R"(<Object name="Layers">
        <Camera name="Over" orthographic="true" orthographicSize="10" nearClip="-20" cullingMask="7" depth="1"
                clear="depth" rot="90 0 0"/>
        <Mesh name="Cellar" layer="7" color="#00ff00" glow="1" pos="0 -5 3" scale="2"/>
      </Object>)");
    for (const float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        Graphics::SetRenderScale(scale);
        Graphics::Capture();
        EXPECT_EQ(Graphics::LastFrame().shadersMade, 0);
        EXPECT_EQ(Graphics::LastFrame().statesMet, 0);
    }
}

// Onto a target with a stencil the filter draws the flat pixels first and then itself only where they left a pixel
// out; every pixel comes out as one pass of the filter over the unsmoothed view leaves it, at full size and smaller,
// and in a later picture whose edges lie elsewhere.
TEST_F(DrawingTest, TheFilterDrawnInTwoPassesLeavesThePixelsOfOne) {
    Gpu::ChooseEdgeSmoothing(Gpu::EdgeSmoothing::filter);
    const auto box = Spawn(R"(<Object name="Boxes">
        <Mesh name="Box" color="#ff8000" glow="1" scale="8 1 8"/>
        <Mesh name="Inner" color="#2040ff" glow="1" pos="1 1 -1" rot="0 15 0" scale="3 1 5"/>
        <Mesh name="Dim" color="#0c0c0c" glow="1" pos="-6 0 6" rot="0 40 0" scale="4 1 3"/>
      </Object>)");
    const auto camera = Camera::Main();
    for (const float scale : {1.0f, 0.5f}) {
        Graphics::SetRenderScale(scale);
        for (const float turn : {30.0f, 55.0f}) {
            SCOPED_TRACE(fmt::format("scale {}, turned {}", scale, turn));
            box->SetRotation(Euler(0, turn, 0));
            camera->smoothEdges = false;
            camera->target = Texture::RenderTarget(Graphics::WorldResolution(), true);
            Graphics::Capture();
            const TexturePtr onePass = Texture::RenderTarget(Screen::Size(), false);
            Graphics::Blit(camera->target, onePass,
                           Material::Parse(scale == 1 ? "Materials/SmoothEdgesSameSize" : "Materials/SmoothEdges"));
            camera->smoothEdges = true;
            camera->target = nullptr;
            const Bitmap twoPasses = Graphics::Capture();
            EXPECT_EQ(twoPasses.pixels, onePass->OnGpu().ReadOpaque().pixels);
        }
    }
}

// The match's last pass smooths the scene's edges on its way onto the screen, with the vignette or the map blocks, its
// flat part first where the target has a stencil. Each pixel comes out as the filter drawn into a picture and the
// pass drawn from that leave it, but for the rounding of the picture between them: a step of a channel at most.
TEST_F(DrawingTest, SmoothingOnTheWayToTheScreenLeavesThePixelsOfAFilterBeforeIt) {
    Gpu::ChooseEdgeSmoothing(Gpu::EdgeSmoothing::filter);
    Spawn(R"(<Object name="Boxes">
        <Mesh name="Box" color="#ff8000" glow="1" rot="0 30 0" scale="8 1 8"/>
        <Mesh name="Inner" color="#2040ff" glow="1" pos="1 1 -1" rot="0 15 0" scale="3 1 5"/>
        <Mesh name="Dim" color="#0c0c0c" glow="1" pos="-6 0 6" rot="0 40 0" scale="4 1 3"/>
      </Object>)");
    const auto camera = Camera::Main();
    camera->smoothEdges = false;
    const TexturePtr scene = camera->target = Texture::RenderTarget(Screen::Size(), true);
    Graphics::Capture();
    camera->target = nullptr;

    const TexturePtr blocks =
        Texture::FromBitmap({{2, 2}, {255, 0, 0, 255, 0, 0, 0, 0, 0, 90, 0, 120, 30, 30, 30, 200}});
    const TexturePtr light = Texture::FromBitmap({{2, 1}, {0, 0, 0, 255, 200, 0, 0, 255}});
    const struct {
        std::string_view name, before;
    } passes[] = {{"Vignette", "VignetteSameSize"}, {"Combine", "CombineSameSize"}};
    for (const auto& [name, before] : passes) {
        const auto withBlocks = [&](std::string_view path) {
            Material material = Material::Parse(fmt::format("Materials/Match/{}", path));
            material.SetTexture("_BlockTex", blocks);
            material.SetTexture("_LightingTex", light);
            return material;
        };
        const TexturePtr filtered = Texture::RenderTarget(Screen::Size(), false);
        const TexturePtr expected = Texture::RenderTarget(Screen::Size(), false);
        Graphics::Blit(scene, filtered, Material::Parse("Materials/SmoothEdgesSameSize"));
        Graphics::Blit(filtered, expected, withBlocks(before));
        const Bitmap wanted = expected->OnGpu().ReadOpaque();
        for (const bool hasStencil : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", name, hasStencil ? "flat part first" : "in one draw"));
            const TexturePtr target = Texture::RenderTarget(Screen::Size(), hasStencil);
            ASSERT_EQ(Gpu::HasStencil(target), hasStencil);
            Graphics::BlitFlatFirst(scene, target, withBlocks(fmt::format("{}SmoothedFlat", name)),
                                    withBlocks(fmt::format("{}Smoothed", name)));
            const Bitmap got = target->OnGpu().ReadOpaque();
            ASSERT_EQ(got.pixels.size(), wanted.pixels.size());
            int furthest = 0;
            for (size_t i = 0; i < got.pixels.size(); ++i)
                furthest = std::max(furthest, std::abs(got.pixels[i] - wanted.pixels[i]));
            EXPECT_LE(furthest, 1);
        }
    }
}

TEST_F(DrawingTest, EitherWayOfSmoothingGivesADiagonalEdgeInBetweenValues) {
    Spawn(R"(<Mesh name="Box" color="#ffffff" glow="1" rot="0 30 0" scale="8 1 8"/>)");
    const auto inBetweenOnRow = [](const Bitmap& picture, int row) {
        int count = 0;
        for (int x = 0; x < picture.size.x; ++x) {
            const uint8_t red = picture.pixels[Bitmaps::Offset(picture, x, row)];
            count += red > 8 && red < 247;
        }
        return count;
    };
    const auto camera = Camera::Main();
    for (const auto way : {Gpu::EdgeSmoothing::samples, Gpu::EdgeSmoothing::filter}) {
        SCOPED_TRACE(static_cast<int>(way));
        Gpu::ChooseEdgeSmoothing(way);
        for (const int row : {70, 100, 130}) EXPECT_GE(inBetweenOnRow(Graphics::Capture(), row), 2) << row;

        camera->smoothEdges = false;
        for (const int row : {70, 100, 130}) EXPECT_EQ(inBetweenOnRow(Graphics::Capture(), row), 0) << row;
        camera->smoothEdges = true;
    }
}

TEST_F(DrawingTest, OnlyASoftwareRendererSmoothsEdgesByAFilter) {
    using enum Gpu::EdgeSmoothing;
    const struct {
        std::string_view renderer, vendor;
        Gpu::EdgeSmoothing way;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.7, 256 bits)", "Mesa", filter},
        {"softpipe", "Mesa", filter},
        {"Software Rasterizer", "swrast", filter},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "Intel", samples},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7)", "AMD", samples},
        {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "NVIDIA Corporation", samples},
        {"Mali-G78", "ARM", samples},
        {"", "", samples},
    };
    for (const auto& [renderer, vendor, way] : cases)
        EXPECT_EQ(Gpu::EdgeSmoothingFor(renderer, vendor), way) << renderer;
}

TEST_F(DrawingTest, ASpriteStandsUpright) {
    WriteAsset("Flag.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">
        <rect width="10" height="5" fill="#f00"/><rect x="10" y="5" width="10" height="5" fill="#00f"/></svg>)");
    const auto flag = Spawn(R"(<SpriteRenderer name="Flag" sprite="Flag" extents="16 8" facesCamera="true"/>)");
    EXPECT_EQ(flag->Get<SpriteRenderer>()->sprite.Size(), Vec2(20, 10));
    EXPECT_EQ(ColorAt({-4, 0, 2}), Red);
    EXPECT_EQ(ColorAt({4, 0, -2}), Blue);
    EXPECT_EQ(ColorAt({4, 0, 2}), Black);
}

TEST_F(DrawingTest, ATrailFadesBehindItsObject) {
    const auto comet = Spawn(R"(<TrailRenderer name="Comet" time="1" startWidth="2" endWidth="2"/>)");
    for (int step = 0; step < 16; ++step) {
        comet->SetPosition({step - 8, 0, 0});
        Step();
    }
    EXPECT_GT(BrightnessAt({}), 0.5f);
    Wait(1.1f);
    EXPECT_EQ(ColorAt({}), Black);
}

// A camera that clears to a colour covers the screen by itself; with any other, what the last picture left is cleared
// to black first.
TEST_F(DrawingTest, NothingOfTheLastPictureShowsWhereACameraClearsNoColour) {
    const auto camera = Camera::Main();
    camera->background = Red;
    for (const auto clear :
         {Camera::Clear::color, Camera::Clear::depth, Camera::Clear::nothing, Camera::Clear::color}) {
        camera->clear = clear;
        EXPECT_EQ(PixelAt({100, 100}), clear == Camera::Clear::color ? Red : Black) << EnumName(clear);
    }
    camera->object->SetActive(false);
    EXPECT_EQ(PixelAt({100, 100}), Black);
}

TEST_F(DrawingTest, TheOverlayDrawsItsLabels) {
    const Bitmap plain = Graphics::Capture();
    Graphics::OnOverlay().Add(Unowned, [] { Graphics::OverlayLabel({10, 10}, "60 fps"); });
    EXPECT_NE(Graphics::Capture().pixels, plain.pixels);
}

// Chinese is drawn in its own letters from the first picture that shows it, not as the font's question marks, and a
// long label stays inside its button.
TEST_F(DrawingTest, TheOverlayDrawsChineseAndKeepsALongLabelInItsButton) {
    const auto picture = [&](std::string label) {
        Graphics::OnOverlay().Clear();
        Graphics::OnOverlay().Add(Unowned, [label] { Graphics::OverlayButton({{0, 0}, {120, 60}}, label); });
        return Graphics::Capture();
    };
    const Bitmap chinese = picture("广告没有准备好"), marks = picture("???????");
    EXPECT_NE(chinese.pixels, marks.pixels);
    EXPECT_EQ(picture("广告没有准备好").pixels, chinese.pixels);
    // Damaged or cut-short text from outside draws without reading past its end.
    for (const std::string damaged : {"\xE5\xB9", "ok\xFF\xFE", "\xC3"}) picture(damaged);

    const Bitmap plain = picture("");
    const Bitmap long_ = picture("A label far longer than the button that holds it, in many words");
    ASSERT_EQ(long_.size, plain.size);
    EXPECT_NE(long_.pixels, plain.pixels);
    // The picture's rows run from the top, as the overlay's do.
    for (int y = 0; y < plain.size.y; ++y) {
        for (int x = 0; x < plain.size.x; ++x) {
            if (x < 120 && y < 60) continue;
            const size_t at = Bitmaps::Offset(plain, x, y);
            ASSERT_TRUE(std::equal(&plain.pixels[at], &plain.pixels[at] + 4, &long_.pixels[at])) << x << " " << y;
        }
    }
}

TEST_F(DrawingTest, AnOverlayButtonAnswersOnceForAPressOnIt) {
    int presses = 0;
    Graphics::OnOverlay().Add(Unowned, [&] { presses += Graphics::OverlayButton({{0, 0}, {40, 20}}, "Go"); });
    const auto press = [&](float fromTop) {
        const Vec2 position{10, Screen::Height() - fromTop};
        Input::Feed::PointerDown(0, position);
        for (int picture = 0; picture < 3; ++picture) {
            Step();
            Graphics::Capture();
            if (picture == 1) Input::Feed::PointerUp(0, position);
        }
    };
    press(30);
    EXPECT_EQ(presses, 0);
    press(10);
    EXPECT_EQ(presses, 1);
}

TEST_F(DrawingTest, ABrokenShaderIsReportedByName) {
    WriteAsset("Broken.glsl", "#fragment\nvoid main() { nonsense; }\n");
    WriteAsset("Broken.xml", R"(<Material shader="Broken"/>)");
    Spawn(R"(<Mesh name="Box" material="Broken"/>)");
    ExpectError("Broken.glsl: 0:2");
    Graphics::Capture();
}

}  // namespace

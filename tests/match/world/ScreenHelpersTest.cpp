/*
 * Checks three screen helpers by the result each leaves behind: pixels for the spotlight mask,
 * vertex colours for the gradient, and local scale for the auto-scaling object. Each test builds
 * its own small scene or object, lets frames or time pass where the helper needs them, and
 * compares the outcome with numbers worked out by hand.
 */
#include "engine/platform/Device.h"
#include "match/world/screen/CameraHelper.h"
#include "match/world/screen/CircleMaterialCtr.h"
#include "match/world/screen/MeshGradient.h"
#include "support/AppTest.h"
#include "support/Pixels.h"

namespace {

using ScreenHelpersTest = AppTest;

TEST_F(ScreenHelpersTest, TheSpotlightLeavesARoundHoleOverAWidget) {
    Screen::SetSize({400, 200});
    const auto camera = Spawn(R"(<Camera name="Eye" background="white"/>)")->Get<Camera>();
    const auto canvas = Spawn(R"(<Canvas name="Canvas">
                                   <Object name="Target" pos="100 50"/>
                                   <Image name="Mask" CircleMaterialCtr.blendMask="."/>
                                 </Canvas>)");
    Step();
    const auto spotlight = canvas->Child<CircleMaterialCtr>("Mask");
    spotlight->Init({400, 200}, 1);
    spotlight->SetCircleRadius(0.1f, 0.01f);
    // Target sits 100 right and 50 up from the middle of a 400 by 200 screen, so the hole's centre
    // is pixel (200 + 100, 100 + 50) = (300, 150).
    spotlight->SetCircleCenter(CameraHelper::RectTransformToViewPort(canvas->Child("Target"), camera));
    // Probing along both axes tells a circle from an ellipse, since the screen is twice as wide as
    // it is high. At 35 pixels the background must show through, at 50 the mask must be dark, so
    // the rim lies between.
    for (const Vec2& direction : {Vec2{1, 0}, Vec2{0, -1}}) {
        EXPECT_EQ(PixelAt(Vec2{300, 150} + direction * 35.0f), Color{});
        EXPECT_LT(PixelAt(Vec2{300, 150} + direction * 50.0f).r, 0.5f);
    }
}

TEST_F(ScreenHelpersTest, AGradientRunsInItsDirection) {
    const auto gradient = SceneObject::Create()->Add<MeshGradient>();
    // Red runs from 1 at the starting edge to 0 at the far one. The vertex (1, 3) in bounds 8 wide
    // and 4 high gives 3/4 = 0.75 from top to bottom and 1 - 1/8 = 0.875 from left to right; the
    // opposite directions give the remainders.
    const std::pair<GradientDic, float> cases[] = {{GradientDic::TopToBottom, 0.75f},
                                                   {GradientDic::BottomToTop, 0.25f},
                                                   {GradientDic::LeftToRight, 0.875f},
                                                   {GradientDic::RightToLeft, 0.125f}};
    for (const auto& [direction, red] : cases) {
        // Built anew for each direction, because Modify writes the colours into the vertices it is
        // given.
        std::vector<WidgetVertex> triangle{{{0, 0}}, {{8, 4}}, {{1, 3}}};
        gradient->dic = direction;
        gradient->Modify(triangle);
        EXPECT_FLOAT_EQ(triangle[2].color.r, red) << EnumName(direction);
    }
}

TEST_F(ScreenHelpersTest, AutoScaleMovesOnlyItsAxes) {
    const auto flame = Spawn(R"(<AutoScale name="Flame" scaleY="true" scale="2 3 4"/>)");
    Wait(1);
    const Vec3 scale = flame->LocalScale();
    // Putting the starting 3 back into y must restore the whole vector, which proves that x and z
    // did not change.
    EXPECT_EQ(WithY(scale, 3), Vec3(2, 3, 4));
    EXPECT_NE(scale.y, 3);
    EXPECT_NEAR(scale.y, 3, 0.9f);
}

}  // namespace

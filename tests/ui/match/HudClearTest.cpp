/*
 * Checks that the match camera moves when the opponent would stand behind part of the HUD. The
 * fixture turns a widget's place on screen into a ground position, and asks UILevel's covered
 * rectangles whether a world point lies under one. The test takes the resting view first, then
 * puts the opponent under one cover after another, gives the camera time to move, and sends the
 * opponent away again before the next.
 */
#include "engine/nav/NavMesh.h"
#include "engine/platform/Device.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/widgets/Canvas.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "support/MatchTest.h"
#include "ui/match/UILevel.h"
#include "ui/match/UIMain.h"
#include "ui/match/controls/UIInput.h"

namespace {

class HudClearTest : public MatchTest {
protected:
    // The ground under the middle of a widget, as the camera sees it now.
    static Vec3 GroundUnder(Ref<SceneObject> widget) {
        const Ray ray = Camera::Main()->ScreenToRay(Widgets::ScreenRect(widget).Center());
        // The ray is followed to height 1 and then dropped to the ground, because the test looks
        // at the point one unit above the opponent's feet. From height 11 with a direction.y of
        // -0.5, the factor is (1 - 11) / -0.5 = 20. The ray must not run level, as direction.y is
        // the divisor.
        return WithY(ray.origin + ray.direction * ((1 - ray.origin.y) / ray.direction.y), 0);
    }

    static Vec2 OnScreen(Vec3 world) { return Vec2{Camera::Main()->WorldToScreen(world)}; }

    static bool IsCovered(Vec3 world) {
        return std::ranges::any_of(UILevel::Instance()->CoveredRects(),
                                   [&](const Rect& rect) { return rect.Contains(OnScreen(world)); });
    }
};

// For the hunter, the nearest chicken; for a chicken, the hunter: out from under the buttons, the top bar and the line
// of advice.
TEST_F(HudClearTest, TheCameraKeepsTheNearestOpponentClearOfTheButtonsAndTheTopBar) {
    Graphics::UseOffscreenContext();  // Where no picture can be drawn, the camera keeps to the player.
    for (const CharType type : {CharType::person, CharType::hen}) {
        SCOPED_TRACE(EnumName(type));
        StartMatch({{type}});
        const bool isHunter = !me->IsChicken();
        for (const Ref<CharacterCtrl> chicken : chickens) {
            if (chicken != me) Place(chicken, open + Axis::Right * 40.0f);
        }
        if (!isHunter) Place(hunter, open + Axis::Right * 40.0f);
        const Ref<CharacterCtrl> opponent = isHunter ? chickens[0] : hunter;
        Place(me, open);
        Wait(1.5f);
        // Taken with all opponents 40 units off, as the view to which the camera must return.
        const Vec3 plainView = Camera::Main()->object->Position();
        const Vec2 screen{Screen::Size()};

        const Ref<SceneObject> topBar = UILevel::Instance()->uiMain->object->Find("Show/List_CK/CK1/Plate");
        const Ref<SceneObject> advice = UILevel::Instance()->object->Find("Show/Prompt/Line");
        ASSERT_TRUE(advice && advice->ActiveInHierarchy());
        for (const Ref<SceneObject> cover : {UILevel::Instance()->uiInput->SkillButtonAt(0), topBar, advice}) {
            const Vec3 under = GroundUnder(cover);
            ASSERT_TRUE(NavMesh::SamplePosition(under, 0.5f));
            Place(opponent, under);
            // Without this the check after the wait could pass though the camera never moved.
            ASSERT_TRUE(IsCovered(opponent->Position() + Axis::Up));
            Wait(1.5f);
            EXPECT_FALSE(IsCovered(opponent->Position() + Axis::Up)) << cover->Path();
            EXPECT_TRUE(Rect({}, screen).Contains(OnScreen(opponent->Position() + Axis::Up))) << cover->Path();
            Shot(fmt::format("hud-clear-{}-{}", EnumName(type), cover->name));
            const Vec2 player = OnScreen(me->Position());
            // Uncovering the opponent must not push the player towards the edge of the screen.
            EXPECT_TRUE(Rect({screen * 0.2f, screen * 0.6f}).Contains(player)) << cover->Path();

            // The next cover's ground position is worked out from the current view, so the camera
            // has to settle back first.
            Place(opponent, open + Axis::Right * 40.0f);
            Wait(1.5f);
            EXPECT_LT(Distance(Camera::Main()->object->Position(), plainView), 0.05f) << "it eases back";
        }
    }
}

}  // namespace

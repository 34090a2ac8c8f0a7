/*
 * Checks small widgets one at a time, each spawned from a few lines of markup under the fixture's
 * canvas. The sizes in the markup are chosen so that scroll ranges, offsets and fill amounts can
 * be worked out by hand. Input goes through the scripted driver or the input feed, and a few
 * frames pass before a result is read.
 */
#include "FrameworkTest.h"
#include "engine/platform/Device.h"
#include "ui/framework/widgets/UIDragOne.h"
#include "ui/framework/widgets/UILayoutDrag.h"
#include "ui/framework/widgets/UILevelStar.h"
#include "ui/framework/widgets/UIManager.h"

namespace {

using SmallWidgetTest = FrameworkTest;

TEST_F(SmallWidgetTest, AGridScrollsWithinItsRangeAndSpringsBack) {
    const auto view = Spawn(R"(<Image name="View" size="400 300" UILayoutDrag.group="List">
        <GridLayout name="List" cellSize="100 100" spacing="10 10" paddingTop="20" constraintCount="3"/></Image>)",
                            canvas)
                          ->Get<UILayoutDrag>();
    const auto offset = [&] { return view->Child("List")->AnchoredPosition().y; };
    view->Init(10, 0, 0);
    // Ten items in three columns make 4 rows. Each counts 110 with its spacing, and the padding of
    // 20 brings the height to 460, which is 160 more than the view's 300.
    EXPECT_EQ(view->dis, Vec2(0, 160));

    Drive("drag View 0 30 1");  // Slower than a unit a frame.
    EXPECT_NEAR(offset(), 30 / canvas->Get<Canvas>()->ScaleFactor(), 1);
    // The drag goes past the end on purpose: the offset may exceed 160 while pulled and has to be
    // back at 160 half a second later.
    Drive("drag View 0 340 0.3");
    EXPECT_GT(offset(), 160);
    Wait(0.5f);
    EXPECT_NEAR(offset(), 160, 0.01f);

    view->SetToNum(2);
    Step();
    // The height of 460 over 4 rows is 115 a row. One and a half rows less half the view, 172.5 -
    // 150, puts the row's middle at the view's middle, at 22.5.
    EXPECT_EQ(offset(), 1.5f * 115 - 150);
    Input::Feed::PointerMove(Input::MousePointer, Widgets::ToScreen(view->object));
    Input::Feed::Wheel(-1);
    Wait(0.5f);
    EXPECT_GT(offset(), 80);

    // Three items are one row of 130 with the padding, less than the view's 300, so there is no
    // range and a drag moves nothing.
    view->Init(3, 0, 0);
    Drive("drag View 0 100 0.2");
    EXPECT_EQ(offset(), 0);
}

TEST_F(SmallWidgetTest, ASidewaysGridCentresAnItem) {
    const auto view = Spawn(R"(<UILayoutDrag name="View" size="300 100" dragType="left" group="List">
        <GridLayout name="List" constraint="rows"/></UILayoutDrag>)",
                            canvas)
                          ->Get<UILayoutDrag>();
    view->Init(8, 0, 0);
    view->SetToNum(4);
    Step();
    // Eight cells of 100 are 800 wide and the view 300, so the range is 500, negative because the
    // content moves left. The middle of item 4 lies at 450, and less half the view that is 300.
    EXPECT_EQ(view->dis, Vec2(-500, 0));
    EXPECT_EQ(view->Child("List")->AnchoredPosition(), Vec2(-300, 0));
}

TEST_F(SmallWidgetTest, ABlockIsMeasuredAgainWhenTheWindowChanges) {
    const auto view = Spawn(R"(<UIDragOne name="View" anchor="fill" rect_drag="Text" rect_mask=".">
        <Object name="Text" size="100 900"/></UIDragOne>)",
                            canvas)
                          ->Get<UIDragOne>();
    Step();
    EXPECT_EQ(view->dis.y, 149);
    Screen::SetSize({1024, 768});
    Step(2);
    // The new window makes the canvas 1000.5 units high, more than the block's 900, so nothing is
    // left to drag.
    EXPECT_EQ(view->dis.y, 0);
}

TEST_F(SmallWidgetTest, ABadgeShowsWhileAnyBelowItDoes) {
    const auto a = SceneObject::Create(), b = SceneObject::Create(), c = SceneObject::Create();
    const auto badges = UIManager::Instance();
    badges->Tint_Add(b, a, true);
    badges->Tint_Add(a, {}, false);
    EXPECT_FALSE(a->ActiveSelf());
    // Adding c works out a afresh from the badges below it, and b, added earlier, shows, so a
    // shows although it was added with false.
    badges->Tint_Add(c, a, false);
    EXPECT_TRUE(a->ActiveSelf());
    DestroyNow(b);
    // The destroyed b no longer counts when setting c works out a again.
    badges->Tint_Show(c, false);
    EXPECT_FALSE(a->ActiveSelf());
}

TEST_F(SmallWidgetTest, ASwitchFlipsAtATouchAndABackgroundCoversItsPanel) {
    const auto panel = Spawn(R"(<Object name="Panel" size="800 600">
                                  <Image name="Picture" sprite="Icons/coin"><UIPanelBackImage/></Image>
                                  <Image name="Switch" size="80 80" blocksInput="true">
                                    <UIToggleSimple obj_on="On" obj_off="Off"/>
                                    <Object name="On" active="false"/><Object name="Off"/>
                                  </Image>
                                </Object>)",
                             canvas);
    Drive("tap Switch");
    EXPECT_TRUE(panel->Child("Switch/On")->ActiveSelf());
    EXPECT_FALSE(panel->Child("Switch/Off")->ActiveSelf());
    // The picture is square and has to cover 800 by 600, so it takes the longer side and becomes
    // 800 by 800.
    EXPECT_LT(Distance(panel->Child("Picture")->Size(), Vec2(800, 800)), 0.01f);
}

TEST_F(SmallWidgetTest, StarsAreCentredInTheirRow) {
    const auto stars =
        Spawn(
            R"(<UILevelStar name="Stars" back="Back" star="Back/Star"><Image name="Back" size="400 50"><Image name="Star"/></Image>
                                </UILevelStar>)",
            canvas)
            ->Get<UILevelStar>();
    stars->SetLevelStar(2, 5, UILevelStar::StarAlign::middle);
    // The row holds 400 / 50 = 8 stars. Five places fill 5/8 = 0.625 of it and two earned ones 2/8
    // = 0.25. The five take 250 units, so centring shifts them by (400 - 250) / 2 = 75.
    EXPECT_EQ(stars->Child<Image>("Back")->fillAmount, 0.625f);
    EXPECT_EQ(stars->Child<Image>("Back/Star")->fillAmount, 0.25f);
    EXPECT_EQ(stars->Child("Back")->AnchoredPosition().x, 75);
}

}  // namespace

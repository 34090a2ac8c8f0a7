/*
 * Checks how objects in a tree affect one another: world poses, changes of parent, rectangles laid
 * out within rectangles, and searches by path, tag or type. Each test spawns a small tree from
 * markup, changes one object and reads the results from others. The expected numbers can be worked
 * out by hand from the markup.
 */
#include "engine/scene/Probes.h"

namespace {

using SceneObjectTest = SceneTest;

// Rotations leave small rounding errors, so poses are compared by distance and not for equality.
MATCHER_P(IsNear, expected, "") {
    return Distance(arg, expected) < 1e-3f;
}

TEST_F(SceneObjectTest, AWorldPoseFollowsEveryAncestor) {
    const auto root = Spawn(R"(<Object pos="1 0 0" rot="0 90 0" scale="2">
                                 <Object name="arm"><Object name="hand" pos="0 0 1"/></Object></Object>)");
    const auto hand = root->Child("arm/hand");
    // The hand's offset (0, 0, 1) is doubled by the scale, turned to (2, 0, 0) by the 90 degrees
    // and added to the root's (1, 0, 0).
    EXPECT_THAT(hand->Position(), IsNear(Vec3(3, 0, 0)));
    EXPECT_THAT(hand->Forward(), IsNear(Axis::Right));

    const uint32_t version = hand->PoseVersion();
    // The scale is 2 already, and setting an equal value must not count as a change of pose.
    root->SetLocalScale(2);
    EXPECT_EQ(hand->PoseVersion(), version);
    root->SetPosition({0, 5, 0});
    EXPECT_NE(hand->PoseVersion(), version);
    EXPECT_THAT(hand->Position(), IsNear(Vec3(2, 5, 0)));
    EXPECT_THAT(hand->InverseTransformPoint(hand->TransformPoint({1, 2, 3})), IsNear(Vec3(1, 2, 3)));

    // A scale of zero has no inverse, so the answer is defined as zero instead of a division by
    // it.
    root->SetLocalScale(0);
    EXPECT_EQ(hand->InverseTransformPoint({1, 2, 3}), Vec3(0));
}

TEST_F(SceneObjectTest, ReparentingKeepsTheWorldPoseAndRefusesACycle) {
    const auto cart = Spawn(R"(<Object pos="1 2 3" rot="10 70 0" scale="2"/>)");
    const auto egg = Spawn(R"(<Object pos="4 5 6" rot="0 90 0"/>)");
    egg->SetParent(cart);
    EXPECT_THAT(egg->Position(), IsNear(Vec3(4, 5, 6)));
    EXPECT_THAT(egg->Forward(), IsNear(Axis::Right));
    EXPECT_THAT(egg->WorldScale(), IsNear(Vec3(1)));
    // The cart is the egg's parent by now. The refusal must leave the tree as it was, with the
    // cart as the one root.
    EXPECT_THROW(cart->SetParent(egg), std::invalid_argument);
    EXPECT_EQ(Scene::Roots(), std::vector{cart});
}

TEST_F(SceneObjectTest, RectanglesFollowTheirParents) {
    const auto screen = Spawn(R"(<Object size="800 600"><Object name="panel" anchor="fill" margin="10 20 30 40">
                                   <Object name="close" anchor="top-right" pos="-5 -5" size="50 50"/></Object></Object>)");
    const auto panel = screen->Child("panel");
    const auto close = panel->Child("close");
    // The margins are left, top, right and bottom: 800 - 10 - 30 = 760 and 600 - 20 - 40 = 540.
    // Measured from the screen's middle, the panel's top right corner is (370, 280), and the
    // button's offset of -5 gives (365, 275).
    EXPECT_EQ(panel->Size(), Vec2(760, 540));
    EXPECT_EQ(close->Position(), Vec3(365, 275, 0));

    screen->SetSize({1000, 600});
    EXPECT_EQ(close->Position(), Vec3(465, 275, 0));
    // With the pivot in the lower left corner the screen spans 0 to 1000 and 0 to 600, so the same
    // corner is now (970, 580).
    screen->SetPivot({0, 0});
    EXPECT_EQ(close->Position(), Vec3(965, 575, 0));

    close->SetLocalPosition({0, 0, 0});
    // The panel is 960 by 540, so its middle lies (-480, -270) from the corner to which the button
    // is anchored.
    EXPECT_EQ(close->AnchoredPosition(), Vec2(-480, -270));
    panel->SetSize({100, 100});
    // For a filling rectangle the delta is its size less its parent's: 100 - 1000 and 100 - 600.
    // The copy keeps that delta under a parent of 50 by 50, and its size may turn negative.
    EXPECT_EQ(panel->SizeDelta(), Vec2(-900, -500));
    EXPECT_EQ(Instantiate(panel, close)->Size(), Vec2(-850, -450));
}

TEST_F(SceneObjectTest, PathsReachInactiveChildrenButSceneSearchesDoNot) {
    const auto root = Spawn(R"(<Object name="root"><Object name="row"/>
                                 <Object name="row" active="false"><Probe name="text" tag="T"/></Object></Object>)");
    // The first "row" has no "text", so the search must go on to the second of that name.
    EXPECT_TRUE(root->Find("row/text"));
    EXPECT_THROW(root->Child("row/none"), std::out_of_range);
    EXPECT_FALSE(Scene::Find("root/row/text"));
    EXPECT_FALSE(Scene::FindWithTag("T"));
    EXPECT_FALSE(Scene::Find<Probe>());
    EXPECT_FALSE(root->GetInChildren<Probe>());
    EXPECT_TRUE(root->GetInChildren<Probe>(true));

    const auto second = root->ChildAt(1);
    second->SetAsFirstSibling();
    EXPECT_EQ(root->ChildAt(0), second);
    // An index past the end is brought down to the last place, here 1.
    second->SetSiblingIndex(9);
    EXPECT_EQ(second->SiblingIndex(), 1);
}

}  // namespace

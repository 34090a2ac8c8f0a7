/*
 * Sends a hen to a goal and checks by the colour of one pixel that the lurker is hidden at the
 * outset and in sight on arrival. The test runs once for each of three screen sizes, which also
 * name its shots.
 */
#include "engine/nav/NavAgent.h"
#include "engine/render/Renderer.h"
#include "support/DriveTest.h"
#include "support/Pixels.h"

namespace {

class StrollTest : public DriveTest, public testing::WithParamInterface<Vec2i> {};
INSTANTIATE_TEST_SUITE_P(Screen, StrollTest, testing::Values(Vec2i{1280, 720}, Vec2i{2400, 1080}, Vec2i{1024, 768}));

TEST_P(StrollTest, AHenWalksAroundAWallAndFindsWhoLurksThere) {
    // Set before Restart, so that the engine comes up with this size.
    options.screenSize = GetParam();
    Restart();
    LoadScene("SightYard");
    Spawn(R"(<NavSurface name="Walkable"/>)");
    const auto hen = Spawn(R"(<Object name="Walker" prefab="Yard/Hen" layer="15">
                                <Animator controller="Yard/Stroll"/>
                                <NavAgent speed="5" angularSpeed="540"/>
                              </Object>)");
    const Ref<SceneObject> player = Scene::FindWithTag("Player");
    // The player rides along with the hen, unseen, so that only the hen shows.
    player->Get<Model>()->SetEnabled(false);
    player->AttachTo(hen);
    const auto showsLurker = [] {
        const Color color = ColorAt(Scene::Find("Lurker")->Position() + Vec3{0.35f, 1, 0});
        // Clearly red: 0.8 against 0.3 passes, while a grey with equal red and green does not.
        return color.r > 2 * color.g;
    };
    const auto shot = [](std::string_view moment) { return fmt::format("stroll-{}-{}", GetParam().x, moment); };

    const Vec3 goal{10, 0, -3};
    Drive("wait 0.2");
    ASSERT_TRUE(hen->Get<NavAgent>()->SetDestination(goal));
    Drive("wait 0.6");
    EXPECT_FALSE(showsLurker());
    Shot(shot("setting-out"));

    Drive("wait 4");
    EXPECT_LT(Distance(hen->Position(), goal), 0.3f);
    EXPECT_TRUE(showsLurker());
    Shot(shot("arrived"));
}

}  // namespace

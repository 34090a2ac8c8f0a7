/*
 * Runs the camera rig in a loaded scene and judges it by positions, light settings and captured
 * pictures. Most tests load the yard first, then drive the camera, the sight or the time of day
 * and step time before they look. Stored settings and frame times are put in place before loading
 * when the test is about what the rig makes of them at its start. Visibility is measured by
 * removing an object and comparing two pictures, so nothing else may change between them.
 */
#include "engine/core/Lifecycle.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Prefs.h"
#include "match/MatchLayers.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/camera/G_CameraRenderCtrl.h"
#include "match/world/camera/G_DayTimeCtrl.h"
#include "match/world/camera/G_LVBright.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "support/AppTest.h"
#include "support/Pixels.h"

namespace {

class CameraRigTest : public AppTest {
protected:
    // The three references are empty until this has run. The short wait lets the rig run for a
    // while before a test measures it.
    void LoadYard() {
        LoadScene("SightYard");
        mover = Scene::Find<G_CameraCtrl>();
        drawer = Scene::Find<G_CameraRenderCtrl>();
        player = Scene::FindWithTag("Player");
        Wait(0.3f);
    }

    // Whether taking the object away changes the picture.
    static bool IsSeen(std::string_view name) {
        // The name must belong to an object that is in the scene and active: a missing one would
        // be dereferenced, and an inactive one would be left switched on at the end. Children go
        // away together with the object, so a visible child also makes its parent count as seen.
        const Ref<SceneObject> object = Scene::Find(name);
        // The comma operator draws one picture, drops it and returns the pixels of the next, so
        // what is compared is the second picture after the change.
        const auto freshPicture = [] { return Graphics::Capture(), Graphics::Capture().pixels; };
        const Bytes with = freshPicture();
        object->SetActive(false);
        const Bytes without = freshPicture();
        object->SetActive(true);
        // The comparison is exact, byte for byte. It works because no time is stepped between the
        // two pictures.
        return with != without;
    }

    Ref<G_CameraCtrl> mover;
    Ref<G_CameraRenderCtrl> drawer;
    Ref<SceneObject> player;
};

TEST_F(CameraRigTest, FollowsWithinItsBoundsAndComesBackFromTheMapView) {
    LoadYard();
    mover->MoveMaxLeftRight = {-4, 4};
    player->SetPosition({9, 1, 3});
    Step();
    // The camera keeps 25 above and 25 behind the player: y is 1 + 25 = 26 and z is 3 - 25 = -22.
    // The player's x of 9 is beyond the right bound, so the camera stops at 4.
    EXPECT_EQ(mover->object->Position(), Vec3(4, 26, -22));

    mover->SwitchMapView();
    // Switching the shooter on while the map is shown must not disturb the map: the size stays 68,
    // not the 20 that the same call gives in the normal view below.
    mover->SwitchShooter(true);
    Wait(0.3f);
    EXPECT_EQ(mover->object->Position(), Vec3(0, 12, -2));
    EXPECT_NEAR(Camera::Main()->orthographicSize, 68, 0.01f);
    EXPECT_EQ(drawer->ViewLight->range, 25.5f);
    EXPECT_EQ(drawer->SkyLight->shadows, LightShadows::none);

    mover->SwitchMapView();
    Step(4);
    // After a few frames the height lies strictly between the map's 12 and the 26 of following,
    // which shows that the camera glides back instead of jumping.
    EXPECT_THAT(mover->object->Position().y, testing::AllOf(testing::Gt(12), testing::Lt(26)));
    Wait(0.2f);
    EXPECT_EQ(mover->object->Position(), Vec3(4, 26, -22));

    mover->SwitchShooter(true);
    Wait(0.3f);
    EXPECT_NEAR(Camera::Main()->orthographicSize, 20, 0.01f);
    EXPECT_EQ(drawer->ViewLight->range, 20);
}

TEST_F(CameraRigTest, AScriptCanBorrowAndShakeIt) {
    LoadYard();
    // The call returns the place that the camera is leaving, here the following position for a
    // player at the origin, and not the target passed in.
    EXPECT_EQ(mover->CameraMove({10, 25, 0}), Vec3(0, 25, -25));
    Wait(3);
    EXPECT_LE(Distance(mover->object->Position(), Vec3{10, 25, 0}), 0.1f);
    // The mode is set back by hand, because the borrowed camera is expected to follow the player
    // again in the checks below.
    mover->CameraMode = G_CameraCtrl::Following;
    mover->IsShaking = true;
    mover->ShakingValue = {30, 5, 2.5f * Pi, 1};
    Step(4);
    EXPECT_EQ(mover->object->Position(), Vec3(0, 25, -25));
    // Shaking turns the camera and does not move it: the position above is exact while the angle
    // is more than 4 degrees off.
    EXPECT_GT(Angle(mover->object->Rotation(), Euler(45, 0, 0)), 4);
    Wait(1);
    EXPECT_FALSE(mover->IsShaking);
    // The second component has been reduced twice by a factor of 0.85: 5 * 0.85 * 0.85 = 3.6125.
    // The stored value itself is changed, so a script that wants the same shake again must set it
    // anew.
    EXPECT_NEAR(mover->ShakingValue.y, 5 * 0.85f * 0.85f, 1e-4f);
    EXPECT_LT(Angle(mover->object->Rotation(), Euler(45, 0, 0)), 0.1f);
}

// Runs the sight test once in full detail and once at the lowest level, since what can be seen
// must not depend on the detail.
class SightTest : public CameraRigTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Detail, SightTest, testing::Values(G_ScreenSizeCtrl::Full, G_ScreenSizeCtrl::Lowest));

TEST_P(SightTest, WallsHideCharactersAndOnlyDimTheMap) {
    Screen::SetSize({480, 270});
    Prefs::SetInt(G_ScreenSizeCtrl::PrefsKey, GetParam());
    LoadYard();
    EXPECT_EQ(drawer->IsLowDetail(), GetParam() != G_ScreenSizeCtrl::Full);
    const Ref<SceneObject> lurker = Scene::Find("Lurker");
    // The feather hangs on the lurker in layer 0, so taking the lurker away takes it too. The
    // check that the lurker is unseen therefore covers both.
    Spawn(R"(<Model name="Feather" pos="0 3 0"><Mesh/></Model>)", lurker)->layer = 0;
    EXPECT_TRUE(IsSeen("Friend"));
    EXPECT_FALSE(IsSeen("Lurker"));
    const Vec3 behindWall{-3, 0, 9};
    const float dimmed = BrightnessAt(behindWall);
    EXPECT_GT(dimmed, 0.08f);

    Scene::Find("Feather")->layer = MatchLayer::AlwaysSeen;
    EXPECT_TRUE(IsSeen("Feather"));
    // While the always seen feather is attached, removing the lurker would change the picture and
    // make it count as seen, so the feather must go before the next check.
    DestroyNow(Scene::Find("Feather"));

    const auto patch = Spawn(R"(<G_LVBright name="DogSight" layer="21" pos="10 0 5"/>)")->Get<G_LVBright>();
    EXPECT_FALSE(IsSeen("Lurker"));
    // The patch reveals nothing until it is given a radius, as the check just before this shows.
    patch->SetRadius(6);
    EXPECT_TRUE(IsSeen("Lurker"));
    DestroyNow(patch->object);

    drawer->SwitchLightMode(true);
    EXPECT_TRUE(IsSeen("Lurker"));
    EXPECT_GT(BrightnessAt(behindWall), dimmed * 1.5f);
    EXPECT_TRUE(drawer->ViewLight->Enabled());
}

// The first picture compiles all that a match may draw later, in each state that the driver builds code for: the
// shadow of a character that the veil can hide, the shadow that a wall casts on the sight, a patch of extra sight, and
// name tags with their icons over a hen in sight, over one out of sight and on a mark that is always seen, none of
// which was there at first.
TEST_F(CameraRigTest, NoShaderIsCompiledAfterTheFirstPicture) {
    Screen::SetSize({480, 270});
    LoadYard();
    const std::vector<Ref<SceneObject>> hens{player, Scene::Find("Friend"), Scene::Find("Lurker")};
    std::vector<int> layers;
    // Moves every hen to layer 0 for the first picture and keeps its old layer at the same index,
    // from which it is restored below.
    for (const Ref<SceneObject>& hen : hens) layers.push_back(std::exchange(hen->layer, 0));
    std::vector<Ref<SceneObject>> blockers;
    for (const std::string_view wall : {"WallNorth", "WallEast", "WallSouth"}) {
        blockers.push_back(Scene::Find(wall)->Find("Blocker"));
        blockers.back()->SetActive(false);
    }
    Graphics::Capture();
    // These two checks prove that the counters work. Without them the zeros at the end would also
    // pass if nothing were ever counted.
    EXPECT_GT(Graphics::LastFrame().shadersMade, 0);
    EXPECT_GT(Graphics::LastFrame().statesMet, 0);

    for (size_t i = 0; i < hens.size(); ++i) hens[i]->layer = layers[i];
    for (const Ref<SceneObject>& blocker : blockers) blocker->SetActive(true);
    Spawn(R"(<G_LVBright name="DogSight" layer="21" pos="2 0 -4" mRadius="3"/>)");
    const Ref<SceneObject> mark = Spawn(R"(<Object name="Mark" layer="17" pos="-3 0 -3"/>)");
    for (const Ref<SceneObject>& bearer : {player, hens[2], mark}) {
        Spawn(R"(<WorldText name="Tag" text="Clucky" height="0.6" pos="0 2 0" material="Materials/OnTop">
                   <SpriteRenderer sprite="Icons/copy" extents="0.7 0.7" material="Materials/OnTop"/>
                 </WorldText>)",
              bearer);
    }
    Graphics::Capture();
    EXPECT_EQ(Graphics::LastFrame().shadersMade, 0);
    EXPECT_EQ(Graphics::LastFrame().statesMet, 0);
}

TEST_F(CameraRigTest, TheSpotModeShowsOnlyWhatLiesAhead) {
    Screen::SetSize({480, 270});
    LoadYard();
    drawer->SwitchViewLightMode(G_CameraRenderCtrl::NextMode);
    EXPECT_TRUE(IsSeen("Friend"));
    // Only the player turns and the friend stays where it was, so the change in what is seen comes
    // from the direction alone.
    player->SetRotation({});
    EXPECT_FALSE(IsSeen("Friend"));
    // The player is not turned back, so the friend is seen again because of the mode.
    drawer->SwitchViewLightMode(G_CameraRenderCtrl::NextMode);
    EXPECT_TRUE(IsSeen("Friend"));
}

TEST_F(CameraRigTest, TheGroundsLightMapAgreesWithTheLampsOnAnythingElse) {
    LoadYard();
    const Ref<Mesh> mat = SceneObject::Create()->Add<Mesh>();
    // The mat has the same colour as the grass and casts no shadow, which leaves the way it is lit
    // as the one difference to measure.
    mat->shape = Shape::plane;
    mat->color = Scene::Find("Ground/Grass")->Require<Mesh>()->color;
    mat->castsShadow = false;
    for (const Vec3& place : {Vec3{-10, 0.03f, -1}, Vec3{-12, 0.03f, -3}, Vec3{12, 0.03f, 3}}) {
        // The ground must be measured before the mat is moved there and covers it.
        const float ofGround = BrightnessAt(place);
        mat->object->SetPosition(place);
        EXPECT_NEAR(BrightnessAt(place), ofGround, 0.015f) << place.x;
    }
}

TEST_F(CameraRigTest, AMapBlockShowsOnlyOutOfSight) {
    LoadYard();
    const Ref<SceneObject> block = SceneObject::Create("Block");
    block->layer = MatchLayer::MapBlock;
    block->Add<Mesh>();
    block->SetPosition({11, 0, -1});
    EXPECT_TRUE(IsSeen("Block"));
    block->SetPosition({-2, 0, -2});
    EXPECT_FALSE(IsSeen("Block"));
}

TEST_F(CameraRigTest, NightFallsOverThreeSeconds) {
    LoadYard();
    const auto dayTime = Scene::Find<G_DayTimeCtrl>();
    std::vector<bool> announced;
    G_DayTimeCtrl::OnDayTime().Add(Unowned, [&](bool isDay) { announced.push_back(isDay); });
    dayTime->SetDayLight(G_DayTimeCtrl::Night);
    // A second request during the fade must neither restart it nor announce anything more: the
    // list at the end still holds a single false.
    dayTime->SetDayLight(7);
    Wait(1.5f);
    // Half of the three seconds has passed, so the light must be at the mean of its day and night
    // values.
    EXPECT_NEAR(drawer->ViewLight->intensity, (dayTime->DayTimeViewDis + dayTime->NightTimeViewDis) / 2, 0.01f);
    Wait(1.6f);
    EXPECT_EQ(Ambience::Current()->sky, dayTime->NightTimeColor);
    EXPECT_EQ(announced, std::vector{false});
}

TEST_F(CameraRigTest, TheFrameTimeChoosesDetailAndResolution) {
    // A stored level of -1 means that nothing was saved, as it is the default passed to GetInt. At
    // 0.035 the detail drops without a saved level or a notice. At 0.045 level 1 is saved, the
    // scale falls to 0.75 and one notice is raised.
    const struct {
        float frameTime;
        bool smoothsEdges;
        bool isLowDetail;
        int storedLevel;
        float renderScale;
    } cases[] = {{0.016f, true, false, -1, 1},
                 {0.02f, false, false, -1, 1},
                 {0.035f, false, true, -1, 1},
                 {0.045f, false, true, 1, 0.75f},
                 {0.3f, false, true, 2, 0.625f}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.frameTime);
        // Clears what the previous case saved, because a stored level would decide the detail in
        // place of the measured frame time.
        Prefs::DeleteAll();
        Restart();
        int notices = 0;
        G_ScreenSizeCtrl::OnLowered().Add(Unowned, [&] { ++notices; });
        Lifecycle::SetRealFrameTime(expected.frameTime);
        LoadYard();
        Wait(4);
        EXPECT_EQ(drawer->SmoothsEdges(), expected.smoothsEdges);
        EXPECT_EQ(drawer->IsLowDetail(), expected.isLowDetail);
        EXPECT_EQ(Prefs::GetInt(G_ScreenSizeCtrl::PrefsKey, -1), expected.storedLevel);
        EXPECT_EQ(Graphics::RenderScale(), expected.renderScale);
        EXPECT_EQ(notices, expected.storedLevel > 0 ? 1 : 0);
    }
}

TEST_F(CameraRigTest, AStallAfterLoadingKeepsFullDetail) {
    // A frame time of 0.8 is worse than the slowest case in the table above, but it lasts only
    // while loading and must not count against the device.
    Lifecycle::SetRealFrameTime(0.8f);
    LoadYard();
    Lifecycle::SetRealFrameTime(0.025f);
    Wait(3);
    EXPECT_FALSE(drawer->IsLowDetail());
}

TEST_F(CameraRigTest, TheRetiredLevelBecomesLowAndThePlayerCanChooseFull) {
    Prefs::SetInt(G_ScreenSizeCtrl::PrefsKey, 3);
    LoadYard();
    // Loading rewrites the stored 3 as 1, so the old value does not remain in the settings.
    EXPECT_EQ(Prefs::GetInt(G_ScreenSizeCtrl::PrefsKey), 1);
    EXPECT_EQ(Graphics::WorldResolution(), Vec2i(960, 540));
    Scene::Find<G_ScreenSizeCtrl>()->SwitchScreenSize(G_ScreenSizeCtrl::Full);
    // The new size is looked at after a frame has run, not directly after the call.
    Step();
    EXPECT_EQ(Graphics::WorldResolution(), Screen::Size());
}

}  // namespace

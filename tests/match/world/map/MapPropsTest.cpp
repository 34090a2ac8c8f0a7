/*
 * Runs real matches and watches how map objects answer to characters: boards, a swing door, grass,
 * a tall plant, belts and the map board. Most tests place characters beside an object, let frames
 * or seconds pass, then read a position, an animator flag, a material vector or an icon. Steps
 * within a test build on each other, as the object keeps its state from one check to the next.
 */
#include "engine/anim/Animator.h"
#include "engine/render/Renderer.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/grass/G_HideGrassGroupCtrl.h"
#include "match/world/grass/G_HighGrassCtrl.h"
#include "match/world/map/G_MapPosMapping.h"
#include "match/world/objects/G_SceneGear.h"
#include "match/world/objects/G_SceneObs.h"
#include "match/world/objects/G_SceneOpenDoor.h"
#include "match/world/objects/G_TranslateAreaMgr.h"
#include "support/MatchTest.h"

namespace {

using MapProps = MatchTest;

// The lean is read from the material's _MoveDir vector, so it shows what the shader is given; a
// zero vector means no lean.
Vec3 LeanOf(Ref<SceneObject> plant) {
    return plant->Require<Renderer>()->material.GetVector("_MoveDir");
}

TEST_F(MapProps, BoardsStopOnlyTheHunterAndOnlyWhileTheyStand) {
    StartMatch({{CharType::hen}});
    const Ref<SceneObject> boards = level->list_obs[0].obs->object;
    const Vec3 middle = boards->Position(), ahead = boards->Forward();
    // Walks the bot from 4 before the boards towards 4 behind them and returns how far past the
    // middle it got, measured along the boards' forward axis. A positive result means it came
    // through, a negative one that it was held on the near side.
    const auto walkThrough = [&](Character bot) {
        Place(bot, middle - ahead * 4.0f);
        bot->SetDestination(middle + ahead * 4.0f);
        Wait(2);
        return Dot(bot->Position() - middle, ahead);
    };

    EXPECT_GT(walkThrough(chickens[1]), 2);
    // The hunter is held about 1.2 short of the middle, though its destination lies 4 beyond it.
    EXPECT_NEAR(walkThrough(hunter), -1.2f, 0.1f);
    // At zero health the boards no longer block; giving back full health in the same match must
    // make them block again.
    level->Net_UpdateObsHp(0, 0);
    EXPECT_GT(walkThrough(hunter), 2);
    level->Net_UpdateObsHp(0, G_LevelControl::FullHp);
    EXPECT_LT(walkThrough(hunter), 0);
}

TEST_F(MapProps, ASwingDoorOpensAwayFromTheFirstAndShutsAfterTheLast) {
    StartMatch({{CharType::hen}});
    const Ref<G_SceneOpenDoor> door = Scene::Find<G_SceneOpenDoor>();
    const Vec3 middle = door->object->Position(), ahead = door->object->Forward();
    // Gives the leaf a second to react, then returns 1 or 2 for the opening direction that is set,
    // or 0 for a shut leaf.
    const auto swing = [&](int leaf) {
        Wait(1);
        const Ref<Animator> animator = door->door.at(leaf).ani;
        return animator->GetBool("open1") ? 1 : animator->GetBool("open2") ? 2 : 0;
    };

    Place(me, middle + ahead * 2.0f);
    // The two leaves carry opposite flags for the same push, so a visitor on the forward side sets
    // open2 on leaf 0 and open1 on leaf 1.
    EXPECT_EQ(swing(0), 2);
    EXPECT_EQ(swing(1), 1);
    // The second visitor arrives on the other side before the first leaves, so the door is not
    // left empty and must keep its first direction.
    Place(chickens[1], middle - ahead * 2.0f);
    Place(me, open);
    EXPECT_EQ(swing(0), 2);
    Place(chickens[1], open);
    EXPECT_EQ(swing(0), 0);
    // With the door shut again, the side of the next visitor decides anew: from behind, leaf 0 now
    // gets 1 instead of 2.
    Place(me, middle - ahead * 2.0f);
    EXPECT_EQ(swing(0), 1);
}

TEST_F(MapProps, GrassWobblesForThoseWhoMoveAndIsDrawnOnlyNearby) {
    StartMatch({{CharType::hen}});
    const Ref<G_HideGrassGroupCtrl> patch = Scene::Find<G_HideGrassGroupCtrl>();
    const auto wobbles = [&] {
        return std::ranges::any_of(patch->object->Children(), [](auto tuft) { return LeanOf(tuft) != Vec3{}; });
    };

    // Standing in the patch counts as being in the grass, yet a character that does not move must
    // leave every tuft still.
    Place(me, patch->object->Position());
    EXPECT_FALSE(WaitUntil(wobbles, 0.5f));
    EXPECT_TRUE(me->isInGrass);
    // The chicken crosses the patch from 2 before its middle to 3 past it; two seconds after the
    // wobble is seen, the tufts must have come to rest.
    Place(chickens[1], patch->object->Position() - Axis::Forward * 2.0f);
    chickens[1]->SetDestination(patch->object->Position() + Axis::Forward * 3.0f);
    EXPECT_TRUE(WaitUntil(wobbles, 0.5f));
    Wait(2);
    EXPECT_FALSE(wobbles());

    EXPECT_TRUE(patch->IsRender);
    Place(me, {});
    EXPECT_FALSE(patch->object->ChildAt(0)->Require<Renderer>()->Enabled());
}

TEST_F(MapProps, ATallPlantLeansAwayAndLeavesTheMapView) {
    StartMatch({{CharType::hen}});
    const Ref<SceneObject> plant = Scene::Find<G_HighGrassCtrl>()->object;
    plant->SetPosition(open);
    // A character 1.5 to the left pushes the plant about 0.5 to the right. The mirrored one placed
    // later pushes back equally, so the sum returns to 0.
    Place(me, open - Axis::Right * 1.5f);
    Step(3);
    EXPECT_NEAR(LeanOf(plant).x, 0.5f, 0.01f);
    Place(chickens[1], open + Axis::Right * 1.5f);
    Step(3);
    EXPECT_NEAR(LeanOf(plant).x, 0, 0.01f);

    Scene::Find<G_CameraCtrl>()->SwitchMapView();
    Step(3);
    EXPECT_FALSE(plant->Require<Renderer>()->Enabled());
}

TEST_F(MapProps, ABeltCarriesAChickenItsWay) {
    StartMatch({{CharType::hen}}, 2);
    for (const Ref<G_TranslateAreaCtrl> belt : level->translateArea->AllAreas) {
        Place(me, belt->object->Position());
        Wait(1);
        // One second on the belt must carry the player about 5 along the belt's own forward axis,
        // whichever way that belt faces.
        EXPECT_NEAR(Dot(me->Position() - belt->object->Position(), belt->object->Forward()), 5, 0.6f);
    }
}

TEST_F(MapProps, TheMapBoardFollowsGearsAndRegisteredCharacters) {
    StartMatch({{CharType::hen}});
    const Ref<G_MapPosMapping> board = Scene::Find<G_MapPosMapping>();
    // Finds an icon by its place on the board, within 0.001 of where the thing maps to, and passes
    // over inactive ones. A hidden icon therefore gives the same empty result as a missing one.
    const auto iconOf = [&](Ref<SceneObject> thing) -> Ref<SceneObject> {
        for (const Ref<SceneObject> icon : board->object->Children()) {
            const bool isThere = Distance(icon->LocalPosition(), board->PositionTransform(thing->Position())) < 0.001f;
            if (isThere && icon->ActiveSelf()) return icon;
        }
        return {};
    };
    // World x becomes board x and world z becomes board y, while the height of 7 is dropped. The
    // corner at 75, -75 lands on half the board's size each way.
    EXPECT_EQ(board->PositionTransform({75, 7, -75}), Vec3(board->MapSize.x / 2, -board->MapSize.z / 2, 0));

    const Ref<SceneObject> gear = level->list_gear[2].gear->object, icon = iconOf(gear);
    level->OnGearOpenChance(gear, 2, 1);
    EXPECT_TRUE(icon->Child("Warning")->ActiveSelf());
    // Zero health marks the gear as open. The same chance event that raised the warning before
    // must now leave it off and show the Open icon.
    level->Net_UpdateGearHp(2, 0);
    Step();
    level->OnGearOpenChance(gear, 2, 1);
    EXPECT_FALSE(icon->Child("Warning")->ActiveSelf());
    EXPECT_TRUE(icon->Child("Open")->ActiveSelf());

    board->AddMapdisplayObj(me->object, 1, 1, true);
    // Registered with false as its last argument, the hunter has no visible icon until
    // ShowLmPos(1) reveals it for one second; the wait of 1.1 goes just past that.
    board->AddMapdisplayObj(hunter->object, 0, 1, false);
    Step();
    EXPECT_TRUE(iconOf(me->object));
    EXPECT_FALSE(iconOf(hunter->object));
    board->ShowLmPos(1);
    EXPECT_TRUE(iconOf(hunter->object));
    Wait(1.1f);
    EXPECT_FALSE(iconOf(hunter->object));
}

}  // namespace

/*
 * Checks the figures that stand in the lobby's showroom: who appears beside a character, how it
 * answers a tap, and how the truck comes and goes. SetChar chooses the stand, Build puts a
 * character in its default outfit on it, and the tests then read the scene objects and the
 * animator.
 */
#include <cstdlib>

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "ui/rooms/RoomsTest.h"
#include "ui/rooms/showroom/MatchChar.h"

namespace {

class ShowroomTest : public RoomsTest {
protected:
    void Build(bool isMain, CharType type) {
        const SkinSet& skins = DataSkin::Instance().GetSkinDefult(type);
        const int weapon = skins[static_cast<int>(SkinType::weapon)];
        showroom->CreateMyCharSkin(isMain, DataChar::Instance().GetGroup(type), type, skins.front(), weapon);
    }

    // Set after the base constructor has entered the lobby, which is what brings the showroom into
    // being.
    Ref<MatchChar> showroom = MatchChar::Instance();
};

TEST_F(ShowroomTest, EveryCharacterStandsWithOnlyItsOwnCompanions) {
    showroom->SetChar(MatchChar::CharShowType::charT, true);
    for (const CharType type : AllCharTypes) {
        Build(false, type);
        Wait(0.5f);
        // The hunter has two companions, the shooter and the repairman one each through the bool,
        // the others none. With the character itself the hunter makes 3 children. Building one
        // type after another on the same stand also shows that the figures before were cleared
        // away.
        const int companions = type == CharType::hunter ? 2 : type == CharType::shooter || type == CharType::repairman;
        EXPECT_EQ(showroom->charSkinPos->ChildCount(), 1 + companions) << EnumName(type);
    }
}

TEST_F(ShowroomTest, ATapStrikesOnePoseAtATime) {
    showroom->SetChar(MatchChar::CharShowType::main, true);
    showroom->ChanceCharMainAni();  // The stand is empty.
    for (const CharType type : {CharType::person, CharType::hen}) {
        Build(true, type);
        Wait(0.5f);
        if (std::getenv("HENHOUSE_SHOTS")) Shot("showroom-" + EnumName(type));
        const auto animator = showroom->Child("ShowMain/Pos")->GetInChildren<Animator>();
        for (int tap = 0; tap < 20; ++tap) {
            showroom->ChanceCharMainAni();
            // Copied, to be compared after the second tap, which must not change the pose while
            // CharMainAniDelay runs. When that routine ends the figure is back in Move and can be
            // tapped again.
            const std::string pose{animator->CurrentState()};
            EXPECT_NE(pose, "Move");
            showroom->ChanceCharMainAni();
            EXPECT_EQ(animator->CurrentState(), pose);
            ASSERT_TRUE(WaitUntil([&] { return !showroom->IsRoutineRunning("CharMainAniDelay"); }));
            EXPECT_EQ(animator->CurrentState(), "Move");
        }
    }
}

TEST_F(ShowroomTest, TheTruckBringsItsBoxIntoViewAndLeaves) {
    const Ref<SceneObject> truck = showroom->Child("Truck");
    // Across the view x runs from 0 to 1, so 0.5 is the middle and less than -0.5 is over half a
    // screen beyond the left edge.
    const auto placeInView = [&] { return Camera::Main()->WorldToViewport(truck->Position()).x; };
    int deliveries = 0;
    truck->Require<TruckAni>()->OnBoxReady.Add(Unowned, [&] { ++deliveries; });

    // Box 6 comes as the paper box and 0 as the ordinary one; the second round also shows that the
    // truck can return after leaving.
    for (const int box : {6, 0}) {
        showroom->TruckIn(box);
        Wait(2);
        if (std::getenv("HENHOUSE_SHOTS")) Shot("showroom-truck");
        EXPECT_NEAR(placeInView(), 0.5f, 0.1f);
        EXPECT_EQ(truck->Child("PaperBox")->ActiveSelf(), box == 6);
        EXPECT_EQ(truck->Child("Box")->ActiveSelf(), box != 6);
        showroom->TruckBoxOpen();
        showroom->TruckOut();
        Wait(2);
        EXPECT_LT(placeInView(), -0.5f);
    }
    EXPECT_EQ(deliveries, 2);
}

}  // namespace

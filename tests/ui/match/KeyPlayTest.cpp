// The drive's key play: a bot's brain in the player's seat whose choices go in through the keys, as a player's do.
#include "engine/platform/Input.h"
#include "ui/match/HudTest.h"
#include "ui/match/controls/UIInput.h"
#include "ui/match/controls/UIInputDir.h"

namespace {

using KeyPlay = HudTest;

bool AWalkingKeyIsHeld() {
    return std::ranges::any_of(std::array{Key::W, Key::A, Key::S, Key::D}, &Input::IsKeyHeld);
}

// A chicken walks to a gear with W, A, S and D and opens it by holding Space, and stays the player's character.
TEST_F(KeyPlay, AChickenWalksToAGearAndOpensItByTheKeys) {
    StartMatch({{CharType::hen}});
    const Vec3 start = me->Position();
    Drive("keyplay");
    bool walked = false, opened = false;
    for (int step = 0; step < 60 * 40 && !opened; ++step) {
        Step();
        walked |= AWalkingKeyIsHeld();
        opened |= me->cIsOpen && Input::IsKeyHeld(Key::Space);
    }
    EXPECT_FALSE(me->IsAI);
    EXPECT_TRUE(walked);
    EXPECT_GT(Distance(me->Position(), start), 3);
    EXPECT_TRUE(opened);
}

// The keys work the HUD's controls: with the stick locked, as a lesson locks it, they move nobody.
TEST_F(KeyPlay, ALockedStickHoldsTheKeysBack) {
    StartMatch({{CharType::hen}});
    Root().uiInput->left_dir->SetIsActive(false);
    const Vec3 start = me->Position();
    Drive("keyplay");
    bool walked = false;
    for (int step = 0; step < 60 * 5; ++step) {
        Step();
        walked |= AWalkingKeyIsHeld();
    }
    EXPECT_TRUE(walked);
    EXPECT_LT(Distance(me->Position(), start), 0.3f);
}

// The hunter goes for a chicken before him and swings with Space until it is hit.
TEST_F(KeyPlay, TheHunterSwingsAtAChickenByTheKeys) {
    StartMatch({{CharType::person}});
    FaceOff(me, chickens[0], 4);
    const float health = chickens[0]->HP();
    Drive("keyplay");
    bool swung = false;
    for (int step = 0; step < 60 * 15 && chickens[0]->HP() >= health; ++step) {
        Step();
        swung |= Input::IsKeyHeld(Key::Space);
    }
    EXPECT_TRUE(swung);
    EXPECT_LT(chickens[0]->HP(), health);
}

}  // namespace

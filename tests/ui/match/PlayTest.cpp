// Once a scene is set, the local player uses nothing but keys and touches.

#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/nav/NavMesh.h"
#include "match/world/objects/G_SceneBox.h"
#include "match/world/objects/G_SceneDoor.h"
#include "match/world/objects/G_SceneExit.h"
#include "match/world/objects/G_SceneGear.h"
#include "support/LayoutCheck.h"
#include "ui/match/HudTest.h"

namespace {

// Plays through Input::Feed and reads results from the HUD and the match state. Walking and
// holding are split, so that a test can keep an action key or a finger down while WalkTo handles
// the four walking keys.
class Play : public HudTest {
protected:
    // Turns a direction on the ground into held keys. The limit of 0.38 is about the sine of 22.5
    // degrees, which gives eight equal sectors: 30 degrees right of forward has shares 0.87 and
    // 0.5 and holds W and D, while 10 degrees has 0.98 and 0.17 and holds W alone. The opposite
    // key gets the negated share, so two opposite keys are never wanted together.
    void Steer(Vec3 way) {
        const Vec3 heading = Normalized(WithY(way, 0));
        const auto hold = [](Key key, float share) {
            const bool isWanted = share > 0.38f;  // Eight directions.
            // Only a change is fed in, so a key that stays wanted is not pressed anew at each
            // call.
            if (isWanted != Input::IsKeyHeld(key)) isWanted ? Input::Feed::KeyDown(key) : Input::Feed::KeyUp(key);
        };
        hold(Key::W, heading.z);
        hold(Key::S, -heading.z);
        hold(Key::D, heading.x);
        hold(Key::A, -heading.x);
    }

    // Walks until hasArrived says so, or gives up after 60 seconds and returns false. The goal
    // only sets the course; reaching it does not end the walk. The path is sought afresh at each
    // check, so the walker corrects itself when pushed aside.
    bool WalkTo(Vec3 goal, const std::function<bool()>& hasArrived) {
        const auto advance = [&] {
            const auto corners = NavMesh::FindPath(me->Position(), goal).corners;
            // Corners within 0.6 are passed over, among them the one at the walker's own feet,
            // which would give no direction. If none is left, the goal itself is the target.
            const auto next =
                std::ranges::find_if(corners, [&](Vec3 corner) { return Distance(corner, me->Position()) > 0.6f; });
            Steer((next == corners.end() ? goal : *next) - me->Position());
            return hasArrived();
        };
        const bool arrived = WaitUntil(advance, 60);
        // The keys come up after a timeout too, or the player would walk on into the next part of
        // the test.
        for (const Key key : {Key::W, Key::A, Key::S, Key::D}) Input::Feed::KeyUp(key);
        Step(8);
        return arrived;
    }

    // The result is taken before the key comes up, so the half second afterwards cannot change it.
    bool HoldUntil(Key key, const std::function<bool()>& isDone, float seconds) {
        Input::Feed::KeyDown(key);
        const bool done = WaitUntil(isDone, seconds);
        Input::Feed::KeyUp(key);
        Wait(0.5f);
        return done;
    }

    std::string Prompt() { return TextOf("Show/Prompt/Line/Text"); }
};

TEST_F(Play, AChickenOpensAGear) {
    StartMatch({{CharType::hen}});
    Wait(0.3f);
    Picture("hud-start");
    // A reference, so that the conditions below read the current hp.
    const auto& slot = level->list_gear.front();
    ASSERT_TRUE(WalkTo(slot.gear->object->Position(),
                       [&] { return Distance(me->Position(), slot.gear->object->Position()) < 4; }));
    EXPECT_EQ(Prompt(), "Hold to open the gear");

    // Stops partway on purpose: the bar must show what is left, such as 0.69 for an hp of 69, and
    // letting go must end the opening.
    ASSERT_TRUE(HoldUntil(
        Key::Space, [&] { return slot.hp < 70; }, 60));
    Picture("hud-gear");
    ASSERT_EQ(Clones("Show/Event/Show/Scene/Gear").size(), 1u);
    EXPECT_FLOAT_EQ(Clones("Show/Event/Show/Scene/Gear")[0]->Child<Image>("Bar")->fillAmount, slot.hp / 100);
    EXPECT_FALSE(me->cIsOpen);

    ASSERT_TRUE(HoldUntil(
        Key::Space, [&] { return slot.hp <= 0; }, 120));
    EXPECT_EQ(TextOf("Show/Main/Gear/Content"), "4");
    EXPECT_THAT(TextOf("Show/Main/Show/List_Event/Event0"), testing::HasSubstr("Gears opened: 1"));
}

TEST_F(Play, AChickenHidesInABox) {
    StartMatch({{CharType::scout}});
    // An empty entry counts as 1e9 away, so it loses to any real box.
    const auto box = std::ranges::min(level->list_box, {}, [&](Ref<G_SceneBox> other) {
        return other ? Distance(other->object->Position(), me->Position()) : 1e9f;
    });
    // Arrival means being in the box: walking up to it is enough, with no other key.
    ASSERT_TRUE(WalkTo(box->object->Position(), [&] { return bool{me->childBox}; }));
    EXPECT_THAT(Prompt(), testing::HasSubstr("in a box"));
    Wait(0.2f);
    EXPECT_TRUE(Shows("Show/Main/Show/Time/Hiding"));
    EXPECT_EQ(TextOf("Show/Main/Show/Time/Hiding/Text"), "Hidden in a box");
    EXPECT_TRUE(LayoutIsSound(Part("Show/Main"), "hud-in-box"));

    me->Ck_OutBox(true);
    Wait(0.2f);
    EXPECT_FALSE(Shows("Show/Main/Show/Time/Hiding"));
}

TEST_F(Play, AChickenRescuesAFriendAndEscapes) {
    StartMatch({{CharType::hen}, {CharType::cure}, {CharType::engineer}, {CharType::muscle}});
    const Character fallen = chickens[1];
    Place(fallen, open);
    fallen->Net_SetCkHP(1, false);
    fallen->Net_SetCkHP(0, false);
    ASSERT_TRUE(WalkTo(open, [&] { return bool{me->helpOne}; }));
    EXPECT_EQ(TextOf("Show/Main/Show/List_CK/CK1/Text"), "Down");
    EXPECT_EQ(Prompt(), "Hold to rescue your friend");

    // The finger stays down over several checks, which is why press and release are fed in
    // separately.
    Input::Feed::PointerDown(0, CentreOf("Input/ConRight/Skill2"));
    Wait(1);
    EXPECT_EQ(Clones("Show/Event/Show/Scene/Info").size(), 1u);
    Picture("hud-rescue");
    ASSERT_TRUE(WaitUntil([&] { return fallen->HP() == 1; }, 10));
    Input::Feed::PointerUp(0, CentreOf("Input/ConRight/Skill2"));

    level->SetDoorOpen();
    Drive("key W 1");
    // One warning is expected for each door.
    EXPECT_EQ(Clones("Show/Event/Show/Warning/Info").size(), level->list_door.size());
    Picture("hud-escape");
    ASSERT_TRUE(WalkTo(level->list_exit.front()->object->TransformPoint({0, 0, 8}), [&] { return me->cIsOut; }));
    EXPECT_EQ(TextOf("Show/Main/Show/List_CK/CK0/Text"), "Escaped");
    EXPECT_TRUE(LayoutIsSound(Part("PublicPanel"), "hud-escaped"));

    // It may watch at once, but leave only after a while.
    EXPECT_FALSE(Shows("PublicPanel/PanelToWatch/Show/Btn/Btn_Back"));
    // The two waits bracket the moment when leaving is allowed: the button is still hidden after
    // 19, and must take a tap 1.1 later.
    Drive("tap Btn_ToWatch\nwait 19");
    EXPECT_FALSE(Shows("Input/Dead/Btn_Quit"));
    EXPECT_FALSE(Shows("Input/ConRight/Skill0"));
    Drive("wait 1.1\ntap Dead/Btn_Quit\nwait-for PanelEnd/Show 5");
}

// Hidden in a box beside the fire, E still takes a friend off it, as it does out of the box.
TEST_F(Play, AChickenInABoxRescuesAFriendFromTheFire) {
    StartMatch({{CharType::hen}, {CharType::cure}});
    const Character fallen = chickens[1];
    fallen->Net_SetCkHP(0, false);
    FaceOff(hunter, fallen, 2.5f);
    hunter->UseSkill2();
    Wait(2.2f);
    ASSERT_TRUE(fallen->beHonged);
    // The hunter goes 30 units away, to leave the rescue undisturbed.
    Place(hunter, fallen->Position() + Axis::Forward * 30.0f);

    const Vec3 beside = fallen->Position() + Axis::Right * 6.0f;
    level->CreateOneBox(beside, {}, Count(level->list_box));
    Place(me, beside);
    ASSERT_TRUE(WaitUntil([&] { return bool{me->childBox}; }, 1));

    // E goes down before the friend is in reach, and is held while the box creeps up.
    Input::Feed::KeyDown(Key::E);
    Wait(0.5f);
    // WalkTo lets go of W, A, S and D only, so E stays down throughout. Either sign that the
    // friend is in reach ends the walk, since with E already held the rescue may begin at once.
    ASSERT_TRUE(WalkTo(fallen->Position(), [&] { return me->isHelp != CharacterCtrl::Idle || bool{me->helpOne}; }));
    EXPECT_TRUE(WaitUntil([&] { return me->isHelp == CharacterCtrl::Confirmed; }, 1)) << "no rescue began";
    EXPECT_FALSE(me->childBox) << "a rescue leaves the box";
    Wait(1);
    EXPECT_EQ(Clones("Show/Event/Show/Scene/Info").size(), 1u) << "the rescue shows its progress";
    EXPECT_TRUE(WaitUntil([&] { return !fallen->beHonged; }, 10));
    Input::Feed::KeyUp(Key::E);
}

TEST_F(Play, TheHunterHitsCarriesAndRoasts) {
    StartMatch({{CharType::person}});
    const Character prey = chickens[0];
    FaceOff(me, prey, 7);
    // The course leads to where the prey stood when the call began, but the distance is measured
    // to where it is now.
    const auto closeIn = [&] {
        return WalkTo(prey->Position(), [&] { return Distance(me->Position(), prey->Position()) < 2.5f; });
    };
    // Two hits, to 1 and then to 0, with a new approach before each.
    for (const int hp : {1, 0}) {
        ASSERT_TRUE(closeIn());
        Drive("key Space");
        ASSERT_TRUE(WaitUntil([&] { return prey->HP() == hp; }, 2));
        // The swing and its cooldown must both be over before the next key press or tap.
        ASSERT_TRUE(WaitUntil([&] { return me->lmState == CharacterCtrl::LmState::no && me->skill0Time <= 0; }, 8));
    }
    EXPECT_THAT(Prompt(), testing::HasSubstr("roast"));
    Picture("hud-hunter");

    Drive("tap ConRight/Skill2");
    ASSERT_TRUE(WaitUntil([&] { return prey->isBeHonging; }, 2));
    // The readout counts down from the first moment, never up, and says that it is the time left, while the ring
    // beside it fills.
    const auto roasted = [&] {
        // Reads the number from the caption: "Time left 87%" gives 87, as stoi stops at the
        // percent sign. It works only while the language is English.
        const std::string text = TextOf("Show/Main/Show/List_CK/CK0/Text");
        EXPECT_THAT(text, testing::MatchesRegex("Time left [0-9]+%"));
        return std::stoi(text.substr(text.find_first_of("0123456789")));
    };
    int left = roasted();
    EXPECT_EQ(left, 100);
    // In each language the words lie in the slot, in every shape of the window.
    for (const auto language : {DataLang::LangType::chinese, DataLang::LangType::chinaTrad}) {
        DataLang::SetLanguage(language);
        // The caption is written again as the number moves on.
        const std::string word = DataUI::Instance().GetCkState(1);
        // Waits for the new language's word first, or the layout would be checked with the old
        // caption.
        EXPECT_TRUE(WaitUntil([&] { return TextOf("Show/Main/Show/List_CK/CK0/Text").starts_with(word); }, 3))
            << TextOf("Show/Main/Show/List_CK/CK0/Text");
        EXPECT_TRUE(LayoutIsSound(Part("Show/Main/Show/List_CK"), Format("hud-roast-{0}", static_cast<int>(language))));
    }
    // English has to be back before roasted() reads the caption again.
    DataLang::SetLanguage(DataLang::LangType::english);
    ASSERT_TRUE(WaitUntil([&] { return TextOf("Show/Main/Show/List_CK/CK0/Text").starts_with("Time left"); }, 3));
    EXPECT_TRUE(LayoutIsSound(Part("Show/Main/Show/List_CK"), "hud-roast-1"));
    // Read anew, since the countdown went on during the language checks.
    left = roasted();
    // Runs for more than 300 steps and at most 480, ending early once the prey hangs and the
    // hanging itself is over. Equal readings are allowed, because the number does not change at
    // each step: 100, 100, 99 passes, 99, 100 fails.
    for (int step = 0; step < 8 * 60 && !(prey->beHonged && !prey->isBeHonging && step > 5 * 60); ++step) {
        Step();
        const int now = roasted();
        ASSERT_LE(now, left) << "after " << step << " steps";
        left = now;
    }
    // A readout that stood still would satisfy the loop, so it must also have dropped.
    EXPECT_LT(left, 100);
    EXPECT_GT(FillOf("Show/Main/Show/List_CK/CK0/Dead1"), 0);
    Picture("hud-roast");
}

}  // namespace

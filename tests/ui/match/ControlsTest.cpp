/*
 * Plays matches through the on-screen controls and reads the outcome back from the HUD and the
 * character. Fed pointers and keys take effect only as frames run, so a step or a wait stands
 * between an input and its check. Several tests depend on exact waits, because buttons report
 * their release late and skills need time to arm. Two helpers search the drawn widgets for key
 * hints that a later widget hides.
 */
#include "match/characters/summoner/G_SumSkillObj.h"
#include "playerdata/Manager.h"
#include "playerdata/system/PD_Option.h"
#include "support/LayoutCheck.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/match/HudTest.h"
#include "ui/match/controls/SkillButton.h"

namespace {

using Controls = HudTest;
using ButtonType = UIInput::ButtonType;

// Whether a widget drawn over the key cap hides part of it. A disc or a ring covers only its circle.
bool Hides(Ref<SceneObject> widget, const Rect& key) {
    const auto image = widget->Get<Image>();
    // A clear fill alone does not make an image invisible: a ring has one and still hides what
    // lies under its border.
    if (!image || (image->color.a < 0.1f && (image->border <= 0 || image->borderColor.a < 0.1f))) return false;
    const Rect area = Widgets::ScreenRect(widget);
    if (!area.Overlaps(key)) return false;
    // The radius is given in the widget's own units and needs the screen's scale; the lower bound
    // keeps a widget without height from dividing by zero.
    const float scale = area.size.y / std::max(widget->LocalRect().size.y, 1e-3f);
    const float radius = std::min(image->radius * scale, std::min(area.size.x, area.size.y) / 2);
    // Corners that are not fully round leave a shape close to its rectangle, and that one is
    // already known to overlap.
    if (radius < std::min(area.size.x, area.size.y) / 2) return true;
    // The point of the key nearest to the centre decides. A disc of radius 50 around (50, 50)
    // overlaps the rectangle of a key that starts at (90, 90), but that corner is about 57 away,
    // so the key stays visible. One pixel of contact is let through.
    const Vec2 nearest = glm::clamp(area.Center(), key.min, key.Max());
    return Distance(nearest, area.Center()) < radius - 1;
}

// The key hints of the controls that something drawn later covers, in drawing order.
std::vector<std::string> CoveredKeys() {
    const std::vector<Ref<SceneObject>> visible = Widgets::AllVisible();
    std::vector<std::string> covered;
    int keys = 0;
    for (size_t key = 0; key < visible.size(); ++key) {
        if (visible[key]->name != "Key" || !visible[key]->IsInside(UILevel::Instance()->Child("Input"))) continue;
        ++keys;
        const Rect area = Widgets::ScreenRect(visible[key]);
        for (size_t above = key + 1; above < visible.size(); ++above) {
            // The parts of the key hint itself, such as its letter, are drawn later too and do not
            // count as covering it.
            if (!visible[above]->IsInside(visible[key]) && Hides(visible[above], area)) {
                covered.push_back(visible[key]->Path() + " under " + visible[above]->Path());
            }
        }
    }
    // Without this entry a HUD that shows no hints would return an empty list and pass as
    // uncovered.
    if (keys < 3) covered.push_back(Format("only {0} key hints are shown", keys));
    return covered;
}

TEST_F(Controls, EachTypeShowsItsOwnButtonsAndCoolDowns) {
    // An empty fourth name means that the button must not be shown at all. The engineer at levels
    // 3 and 4 and the time type at 1 and 2 stand on both sides of the level that brings it.
    struct Case {
        CharType type;
        int level;
        std::string second, fourth;
    };
    using enum CharType;
    const Case cases[] = {{person, 0, "Dinner Rush", "Sniff Out"},
                          {hunter, 0, "Snap Trap", "Hawk"},
                          {shooter, 0, "Fetch!", ""},
                          {repairman, 0, "Charge", "Fix-it Bot"},
                          {hen, 4, "Egg Surprise", ""},
                          {scout, 4, "Lookout", ""},
                          {cure, 4, "Patch Up", ""},
                          {copy, 4, "Mimic", ""},
                          {engineer, 3, "Overdrive", ""},
                          {engineer, 4, "Overdrive", "Rebuild"},
                          {time, 1, "Rewind", ""},
                          {time, 2, "Rewind", "Fast Forward"},
                          {muscle, 4, "Taunt", "Last Lap"}};
    for (const auto& [type, charLevel, second, fourth] : cases) {
        SCOPED_TRACE(EnumName(type));
        StartMatch({{type, charLevel}});
        EXPECT_EQ(TextOf("Input/ConRight/Skill1/Name"), second);
        EXPECT_EQ(Shows("Input/ConRight/Skill3") ? TextOf("Input/ConRight/Skill3/Name") : "", fourth);
        EXPECT_EQ(Shows("Input/ConRight/Skill3Dir/Button"), type == shooter);
        EXPECT_EQ(Shows("Input/ConRight/Skill1/Number"), type == CharType::hunter);
        EXPECT_EQ(Shows("Phrases/Toggle"), me->IsChicken());

        // Half of the cool-down must fill half of the button; the tolerance allows for the frame
        // that passes in between.
        me->skill2Time = me->skill2Cd / 2;
        Step();
        EXPECT_NEAR(FillOf("Input/ConRight/Skill2/Delay"), 0.5f, 0.02f);
        EXPECT_THAT(CoveredKeys(), testing::IsEmpty());
        // A cool-down of zero must give an empty fill and no division by zero.
        me->skill2Cd = 0;
        Step();
        EXPECT_EQ(FillOf("Input/ConRight/Skill2/Delay"), 0);
        EXPECT_THAT(LayoutFaults(Root().object), testing::IsEmpty());
    }
}

TEST_F(Controls, TheStickFollowsOneFingerWhileAnotherPressesASkill) {
    StartMatch({{CharType::hen}});
    const Vec2 start{150, 150};
    Input::Feed::PointerDown(0, start);
    Step();
    EXPECT_LT(Distance(CentreOf("Input/ConLeft/Back/Back"), start), 0.5f);

    Input::Feed::PointerMove(0, start + Vec2{200, 0});
    Input::Feed::PointerDown(1, CentreOf("Input/ConRight/Skill1"));
    // The second finger comes down and goes up while the first still holds the stick, and may
    // neither move it nor let it go.
    Input::Feed::PointerDown(2, {60, 60});  // A palm on the stick's area.
    Input::Feed::PointerUp(2, {60, 60});
    Step(2);
    EXPECT_GT(Root().inputDir.x, Part("Input/ConLeft/Back/Back")->Size().x);
    // The knob stops at 95.2 however far the finger goes.
    EXPECT_FLOAT_EQ(Part("Input/ConLeft/Back/Back/Button")->AnchoredPosition().x, 340 * 0.28f);
    EXPECT_GT(me->skill1Time, 0);
    EXPECT_FALSE(Shows("Input/ConRight/Skill1/Key"));

    Root().Input_SetButtonState(ButtonType::left, false);
    EXPECT_EQ(Root().inputDir, Vec2{});
    // The finger is still down when the stick is locked, and moving it must not bring the
    // direction back.
    Input::Feed::PointerMove(0, start + Vec2{0, 90});
    Step();
    EXPECT_EQ(Root().inputDir, Vec2{});
}

TEST_F(Controls, KeysSteerEitherStickUntilTheWindowLosesTheFocus) {
    StartMatch({{CharType::hen}});
    for (const bool isFixed : {false, true}) {
        PlayerData::Manager::Instance()->Option()->ChanceBoolOne(PlayerData::PD_Option::TypeBool::LEFTDIR, isFixed);
        EXPECT_EQ(Shows("Input/ConLeft/Back/Back"), isFixed);
        Input::Feed::KeyDown(Key::Left);
        Input::Feed::KeyDown(Key::W);
        Step();
        // Keys reach the direction one frame after they go down, so the first step still reads
        // zero.
        EXPECT_EQ(Root().inputDir, Vec2{});
        Step();
        EXPECT_LT(Angle(Root().inputDir, Vec2{-1, 1}), 0.1f);
        Input::Feed::ReleaseAll();
        Step(2);
        EXPECT_EQ(Root().inputDir, Vec2{});
    }
}

TEST_F(Controls, AReleaseComesLateAndALockIsOneToo) {
    StartMatch({{CharType::hen}});
    int downs = 0, ups = 0;
    const auto button = Part("Input/ConRight/Skill0")->Require<ButtonPress>();
    button->OnButtonDown.Add(Unowned, [&] { ++downs; });
    button->OnButtonUp.Add(Unowned, [&] { ++ups; });

    // The second tap comes before the release of the first is due and takes it over: two presses,
    // no release yet. It is still missing after 0.3 seconds and there after 0.5.
    Drive("tap Skill0\nwait 0.2\ntap Skill0\nwait 0.3");
    EXPECT_EQ(std::pair(downs, ups), std::pair(2, 0));
    Wait(0.2f);
    EXPECT_EQ(ups, 1);

    // A held key's release is as late: a press soon after it goes on with the same hold, one after it a new one.
    Drive("key Space 1\nwait 0.2\nkey Space 1\nwait 0.3");
    EXPECT_EQ(std::pair(downs, ups), std::pair(4, 1));
    Wait(0.2f);
    EXPECT_EQ(ups, 2);
    // With half a second between them the two holds are separate, and each brings its own release.
    Drive("key Space 0.3\nwait 0.5\nkey Space 0.3\nwait 0.5");
    EXPECT_EQ(std::pair(downs, ups), std::pair(6, 4));

    // Nothing is held any more, yet the lock reports a release, the fifth. The key pressed
    // afterwards reports neither a press nor a release.
    Root().Input_SetButtonState(ButtonType::right0, false);
    Drive("key Space\nwait 1");
    EXPECT_EQ(std::pair(downs, ups), std::pair(6, 5));
}

// Locking a button whose release is still due reports that release once, at the lock, and not again when it falls due.
TEST_F(Controls, LockingAButtonWhoseReleaseIsDueReportsItOnce) {
    StartMatch({{CharType::hen}});
    int downs = 0, ups = 0;
    const auto button = Part("Input/ConRight/Skill0")->Require<ButtonPress>();
    button->OnButtonDown.Add(Unowned, [&] { ++downs; });
    button->OnButtonUp.Add(Unowned, [&] { ++ups; });

    Drive("tap Skill0\nwait 0.1");
    ASSERT_EQ(std::pair(downs, ups), std::pair(1, 0));
    Root().Input_SetButtonState(ButtonType::right0, false);
    EXPECT_EQ(ups, 1);
    // The button is unlocked before the old release would have fallen due, so a timer left running
    // would show up as a second one.
    Root().Input_SetButtonState(ButtonType::right0, true);
    Wait(0.6f);
    EXPECT_EQ(ups, 1);
    EXPECT_FALSE(button->IsPress());

    // Unlocked, it works as before.
    Drive("tap Skill0\nwait 0.6");
    EXPECT_EQ(std::pair(downs, ups), std::pair(2, 2));
}

TEST_F(Controls, TheShooterAimsByDragOrKeysAndCanCancel) {
    StartMatch({{CharType::shooter}});
    Place(me, open);
    ASSERT_TRUE(WaitUntil([&] { return Part("Input/ConRight/Skill3Dir")->Require<ButtonDir>()->IsActive(); }));
    const int shots = me->lm3Shooter;
    const Vec2 button = CentreOf("Input/ConRight/Skill3Dir");
    Input::Feed::PointerDown(Input::MousePointer, button);
    Step();
    Input::Feed::PointerMove(Input::MousePointer, button - Vec2{80, 0});
    Wait(0.5f);
    EXPECT_LT(Angle(me->object->Forward(), -Axis::Right), 1);
    Picture("hud-aim");
    // Letting go over the X ends the aim without a shot; the count of shots has to stay the same.
    Input::Feed::PointerUp(Input::MousePointer, CentreOf("Input/ConRight/Skill3Dir/X"));
    Wait(1.5f);
    EXPECT_FALSE(me->lm3IsAim);
    EXPECT_EQ(me->lm3Shooter, shots);

    Input::Feed::KeyDown(Key::R);
    Drive("wait 0.1\nkey S 0.2");
    EXPECT_LT(Angle(me->object->Forward(), -Axis::Forward), 1);
    // Six to the right and six ahead make a diagonal, away from both directions tested before. The
    // mouse now steers the aim while R is still held.
    const Vec3 target = me->Position() + Vec3{6, 0, 6};
    Input::Feed::PointerMove(Input::MousePointer, Vec2{Root().cameraNow->WorldToScreen(target)});
    Step(3);
    EXPECT_LT(Angle(me->object->Forward(), Vec3{1, 0, 1}), 10);
    Input::Feed::KeyUp(Key::R);
    Wait(1);
    EXPECT_EQ(me->lm3Shooter, shots - 1);
}

TEST_F(Controls, TheSummonerButtonArmsCastsAndCancels) {
    constexpr int Preen = 0;
    StartMatch({{CharType::hen}});
    EXPECT_FALSE(Shows("Input/ConRight/SkillPlayer"));
    // One heart is left, so that the healing by the finished skill can be seen as a second one.
    me->Net_SetCkHP(1, false);
    const auto skill = me->playerSkill = G_SumSkillObj::CreatSkillObj(me, G_SumSkillObj::SumSkillObj{Preen}, true);

    // After one second the button is not armed yet and the key does nothing; 1.2 seconds later the
    // same key starts the skill, and pressing it again calls it off.
    Drive("wait 1\nkey F");
    EXPECT_FALSE(skill->IsSpelling());
    Drive("wait 1.2\nkey F\nwait 0.5");
    EXPECT_TRUE(skill->IsSpelling());
    Drive("key F\nwait 0.1");
    EXPECT_FALSE(skill->IsSpelling());

    Drive("key F\nwait 10");
    EXPECT_EQ(me->HP(), 2);
    EXPECT_GT(FillOf("Input/ConRight/SkillPlayer/Delay"), 0.9f);
}

TEST_F(Controls, ADeadChickenWatchesTheLivingInTurn) {
    StartMatch({{CharType::hen}});
    FaceOff(hunter, me, 6);
    // The heart must be in view before the death, or its absence afterwards would prove nothing.
    ASSERT_TRUE(WaitUntil([] { return Shows("Show/Main/Heart"); }, 2));
    // With this chicken dead too, only two are left to watch. Either may come first, so the pair
    // is compared without order.
    chickens[1]->Net_SetMyDead();
    me->Net_SetMyDead();
    Drive("wait 0.3\nkey Enter\nwait 3");
    EXPECT_TRUE(Shows("Input/Dead/Btn_Quit"));
    EXPECT_FALSE(Shows("Phrases/Toggle"));
    EXPECT_FALSE(Shows("Show/Main/Heart"));
    EXPECT_TRUE(LayoutIsSound(Root().object, "hud-watching"));

    const Ref<SceneObject> first = me->object->Parent();
    Drive("tap Btn_ChanceCam");
    EXPECT_THAT((std::array{first, me->object->Parent()}),
                testing::UnorderedElementsAre(chickens[2]->tf_viewPoint, chickens[3]->tf_viewPoint));
}

TEST_F(Controls, TheBackKeyClosesTheMapBeforeItAsksToQuitOverTheBareHud) {
    StartMatch({{CharType::hen}});
    const Ref<UIControl> ui = UIControl::Instance();
    // The coin bar slides, so its position tells whether it is in view: it has arrived when y is
    // 0.
    const auto barIsInView = [&] { return ui->Child("Coin/Show")->AnchoredPosition().y == 0; };
    Drive("key Tab\nwait 0.3");
    ASSERT_TRUE(Shows("Show/Map/Show"));

    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(Shows("Show/Map/Show"));
    EXPECT_TRUE(Shows("Show/Main/Show"));
    EXPECT_FALSE(ui->PanelAndroidQuit()->IsOpen());

    Drive("key Escape\nwait 0.3");
    EXPECT_TRUE(ui->PanelAndroidQuit()->IsOpen());
    EXPECT_FALSE(barIsInView());
    Picture("hud-quit");
    // Taking the question down must not bring the coin bar in either.
    Drive("key Escape\nwait 0.3");
    EXPECT_FALSE(ui->PanelAndroidQuit()->IsOpen());
    EXPECT_FALSE(barIsInView());
}

}  // namespace

/*
 * Checks how touches, keys and typed text reach the widgets. Input is either fed raw and handled
 * in the next step, or given as lines of a script to Drive. Where the order of events matters,
 * PointerSpy components in the markup write it down, and the tests compare the whole list, so that
 * an extra event fails as surely as a lost one. The later tests use the ready-made controls and
 * read their values and reports instead.
 */
#include "WidgetTest.h"

using testing::ElementsAre;

// Writes down what it hears.
class PointerSpy : public PointerHandler {
public:
    // Listed in COMPONENT below, so that markup can set it as PointerSpy.drags. It decides whether
    // the spy may take a press over as a drag.
    bool drags = false;
    std::vector<std::string> heard;
    Vec2 offset;

    bool TakesDrags() const override { return drags; }
    // The word depends on the selection at this moment: a list that begins with "down" also proves
    // that something was selected before the handler was called.
    void OnPointerDown(const PointerEvent&) override { heard.push_back(Widgets::Selected() ? "down" : "unselected"); }
    void OnPointerUp(const PointerEvent&) override { heard.push_back("up"); }
    void OnPointerClick(const PointerEvent&) override { heard.push_back("click"); }
    // Enter and exit are counted rather than written down, which keeps the heard lists to presses.
    // Two fingers on one widget give 2, and anything but 0 after they have gone means an unmatched
    // call.
    void OnPointerEnter(const PointerEvent&) override { ++inside; }
    void OnPointerExit(const PointerEvent&) override { --inside; }
    // Measured from where the press began, not from the last move, so the latest event alone holds
    // the whole way.
    void OnDrag(const PointerEvent& event) override { offset = event.position - event.pressPosition; }

    int inside = 0;
    COMPONENT(PointerSpy, PointerHandler, drags)
};
DEFINE_COMPONENT(PointerSpy)

namespace {

class PointerTest : public WidgetTest {
protected:
    // The path starts at the canvas and must lead to an object with a spy, as the result is
    // dereferenced unchecked.
    PointerSpy& Spy(std::string_view path) { return *canvas->Child<PointerSpy>(path); }
};

TEST_F(PointerTest, EachFingerStaysWithWhatItPressed) {
    Build(R"(<Image name="Stick" pos="-300 0" size="200 200" PointerSpy.drags="true"/>
             <Image name="Skill" pos="300 0" size="100 100"><PointerSpy/></Image>)");
    Input::Feed::PointerDown(0, CenterOf("Stick"));
    Input::Feed::PointerDown(1, CenterOf("Skill"));
    Input::Feed::PointerMove(0, CenterOf("Skill"));
    Step();
    EXPECT_EQ(Input::PointersDown(), 2);
    // The finger went from -300 to 300 and still drags the stick that it pressed, although it now
    // counts as inside the skill together with the other finger.
    EXPECT_EQ(Spy("Stick").offset, Vec2(600, 0));
    EXPECT_EQ(Spy("Stick").inside, 0);
    EXPECT_EQ(Spy("Skill").inside, 2);

    Input::Feed::PointerUp(1, CenterOf("Skill"));
    Input::Feed::PointerUp(0, CenterOf("Skill"));
    Step();
    EXPECT_THAT(Spy("Stick").heard, ElementsAre("down", "up"));
    // Both fingers are lifted over the skill, but only one had pressed it, so there is one click.
    EXPECT_THAT(Spy("Skill").heard, ElementsAre("down", "up", "click"));
    EXPECT_EQ(Spy("Skill").inside, 0);
}

TEST_F(PointerTest, AListTakesOverAPressOnlyOnceItIsReallyDragged) {
    Build(R"(<Image name="List" size="400 400" PointerSpy.drags="true">
               <Image name="Row" size="400 200"><PointerSpy/></Image>
             </Image>)");
    Drive("drag Row 0 4 0.1");
    // Four units are too few for a drag, so the row is clicked. The exchange also empties its
    // record for the second drag.
    EXPECT_THAT(std::exchange(Spy("List/Row").heard, {}), ElementsAre("down", "up", "click"));
    Drive("drag Row 0 60 0.1");
    EXPECT_THAT(Spy("List/Row").heard, ElementsAre("down", "up"));
    // This list covers both drags: the short one gave the list nothing, and the long one ended the
    // row's press with an "up" and no click before the list had its own.
    EXPECT_THAT(Spy("List").heard, ElementsAre("down", "up"));
}

TEST_F(PointerTest, WhatStopsAPointer) {
    // A cover stops the pointer by its shape on the screen, not by its looks: a clear one does,
    // and so does one flat in z, but not one with no width. The mask spans 30.5 to 129.5 in x and
    // cuts its wide child off from the centre. The last cover would span 75 to 85 in y, but turned
    // upright it reaches from -20 to 180.
    const std::pair<std::string_view, bool> covers[] = {
        {R"(<Image name="Cover" size="99 99" color="clear"/>)", true},
        {R"(<Image name="Cover" size="99 99" scale="1 1 0"/>)", true},
        {R"(<Image name="Cover" size="99 99" scale="0 1 1"/>)", false},
        {R"(<Image name="Cover" size="99 99" enabled="false"/>)", false},
        {R"(<Image name="Cover" size="99 99" CanvasGroup.blocksInput="false"/>)", false},
        {R"(<Image name="Cover" size="99 99"><Canvas overrideSorting="true" sortingOrder="-1"/></Image>)", false},
        {R"(<Mask name="Window" pos="80 0" size="99 99"><Image name="Cover" size="500 500"/></Mask>)", false},
        {R"(<Image name="Cover" pos="0 80" size="200 10" rot="0 0 90"/>)", true},
    };
    for (const auto& [cover, blocks] : covers) {
        // The cover comes second in the markup and so lies on top unless its own canvas sorts it
        // lower.
        Build(Format(R"(<Image name="Below" size="50 50"/>{0})", cover));
        EXPECT_EQ(Widgets::HitTest(CenterOf("Below"))->name, blocks ? "Cover" : "Below") << cover;
        DestroyNow(canvas);
    }
}

TEST_F(PointerTest, KeysSteerAStickUnlessItIsCoveredAndLetGoWithTheFocus) {
    Build(R"(<Image name="Stick" size="200 200" PointerSpy.drags="true"><KeyBinding up="W" right="D"/></Image>
             <Image name="Cover" anchor="fill"><PointerSpy/></Image>)");
    Input::Feed::KeyDown(Key::W);
    Step(3);
    // The cover fills the canvas and lies over the stick, so the key press reaches neither of
    // them.
    EXPECT_TRUE(Spy("Stick").heard.empty() && Spy("Cover").heard.empty());

    canvas->Child("Cover")->SetActive(false);
    Input::Feed::KeyDown(Key::D);
    Step(2);
    // W is still held from before, so with D the stick is steered diagonally. The reach is 100,
    // half the stick's size, and 100 / √2 is 70.71 on each axis.
    EXPECT_LT(Distance(Spy("Stick").offset, Vec2{70.71f}), 0.1f);

    Input::Feed::ReleaseAll();
    Step();
    EXPECT_THAT(Spy("Stick").heard, testing::Contains("up"));
    EXPECT_FALSE(Input::IsKeyHeld(Key::W));
}

TEST_F(PointerTest, AKeyTapWithinOneFrameClicksAndAHintGoesWithTheFirstTouch) {
    Build(
        R"(<Image name="Skill" size="99 99"><PointerSpy/><KeyBinding press="Q" hint="Hint"/><Object name="Hint"/></Image>)");
    Input::Feed::KeyDown(Key::Q);
    Input::Feed::KeyUp(Key::Q);
    Step(2);
    // Both key events arrive before the first step, so a check of held keys alone would miss the
    // tap.
    EXPECT_THAT(Spy("Skill").heard, ElementsAre("down", "up", "click"));
    EXPECT_TRUE(canvas->Child("Skill/Hint")->ActiveSelf());
    Drive("tap Skill");
    EXPECT_FALSE(canvas->Child("Skill/Hint")->ActiveSelf());
}

TEST_F(PointerTest, ALockedButtonTakesThePressAndAFaultyHandlerStaysLocal) {
    Build(
        R"(<CanvasGroup name="Group" interactable="false"><Image name="Ok" size="99 99"><Button/></Image></CanvasGroup>)");
    int clicks = 0;
    // The count goes up before the throw, so it tells how often the handler was called even though
    // it never returns normally.
    canvas->Child<Button>("Group/Ok")->onClick.Add(Unowned, [&] { throw std::runtime_error{ToText(++clicks)}; });
    Drive("tap Ok");
    EXPECT_EQ(clicks, 0);

    ExpectError("Canvas/Group/Ok");
    canvas->Child<CanvasGroup>("Group")->interactable = true;
    // The second tap must still reach the handler after the first one threw.
    Drive("tap Ok\ntap Ok");
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, TogglesOfAGroupReportChangesOnly) {
    Build(R"(<ToggleGroup name="Tabs">
               <Object name="A" prefab="Widgets/Tab" pos="-200 0" Toggle.group=".." Toggle.isOn="true"/>
               <Object name="B" prefab="Widgets/Tab" pos="200 0" Toggle.group=".."/>
             </ToggleGroup>)");
    std::vector<std::string> changes;
    for (const auto tab : canvas->GetAllInChildren<Toggle>()) {
        tab->onValueChanged.Add(tab, [&, tab](bool on) { changes.push_back(tab->object->name + (on ? "+" : "-")); });
    }
    Drive("tap A\ntap B\ntap B");
    canvas->SetActive(false);
    canvas->Child<Toggle>("Tabs/B")->SetOn(true);
    canvas->Child<Toggle>("Tabs/A")->SetOn(true);
    // A is on from the start, so tapping it reports nothing, nor does the second tap on B. The old
    // toggle reports before the new one. On the hidden canvas, setting B again is no change, and
    // setting A turns B off as usual.
    EXPECT_THAT(changes, ElementsAre("A-", "B+", "B-", "A+"));
}

TEST_F(PointerTest, ASliderFollowsTheFingerWithinItsRange) {
    Build(R"(<Object name="Volume" prefab="Widgets/Slider" Slider.maxValue="10" Slider.wholeNumbers="true"/>)");
    const auto slider = canvas->Child<Slider>("Volume");
    Drive("drag Volume 60 0 0.1");
    EXPECT_EQ(slider->Value(), 7);
    // The handle rests at the rounded value, not under the finger. A fifth of its run is 62.4, so
    // the run is 312, and 60 / 312 past the middle gives 6.92, rounded to 7.
    EXPECT_NEAR(CenterOf("Volume/Track/Handle").x - CenterOf("Volume").x, 62.4f, 0.01f);
    Drive("drag Volume -600 0 0.1");
    EXPECT_EQ(slider->Value(), 0);
}

TEST_F(PointerTest, AnInputFieldEditsWholeCharactersAndKeepsItsKeysFromTheGame) {
    Build(R"(<Object name="Name" prefab="Widgets/InputField" InputField.characterLimit="6"/>
             <Image name="Skill" pos="0 200" size="99 99"><PointerSpy/><KeyBinding press="Q"/></Image>)");
    const auto field = canvas->Child<InputField>("Name");
    Drive("tap Name\ntype <b>\nkey Q");
    Input::Feed::Composition("ji");
    // While a composition is open, Backspace leaves the field's own text alone. The label shows
    // the composition after the text, with <b> as plain characters rather than a tag.
    Drive("key Backspace\nexpect-text Name/Text <b>ji\ntype 鸡");
    Input::Feed::Paste("\n!🐔");
    Drive("key Left\nkey Backspace");
    // Left steps back over the "!" and Backspace removes 鸡 as one character, though it is three
    // bytes in UTF-8. Neither the newline nor the 🐔 of the paste is left in the field.
    EXPECT_EQ(field->GetText(), "<b>!");
    EXPECT_TRUE(Spy("Skill").heard.empty());

    std::string ended;
    field->onEndEdit.Add(Unowned, [&](std::string text) { ended = text; });
    Input::Feed::KeyDown(Key::Escape);
    Step();
    // The field uses Escape up to end the edit, so the game does not see it go down, and the text
    // is reported as it stands.
    EXPECT_FALSE(Input::KeyWentDown(Key::Escape));
    EXPECT_FALSE(Input::TextInputArea());
    EXPECT_EQ(ended, "<b>!");
}

TEST_F(PointerTest, ALongEntryScrollsToItsCaret) {
    Build(R"(<Object name="Name" prefab="Widgets/InputField" size="200 68"/>)");
    const auto label = canvas->Child<Text>("Name/Text");
    Drive("tap Name\ntype the quick brown hen jumps");
    EXPECT_THAT(label->ShownText(), testing::EndsWith("jumps"));
    // The label is given only the part of the entry around the caret that fits, so it never
    // overflows, and Home brings the beginning back.
    EXPECT_FALSE(label->Overflows());
    Drive("key Home");
    EXPECT_THAT(label->ShownText(), testing::StartsWith("the"));
}

}  // namespace

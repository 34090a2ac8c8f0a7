/*
 * Checks text wrapping, markup, automatic layout and the mapping between canvas and screen. Most
 * tests build a small canvas from markup, let a frame pass and read sizes, centres or shown text,
 * while the wrapping test needs no canvas and goes straight to TextLayout. Heights of groups are
 * written as sums of their parts, so that a wrong total can be traced to one of them. The last two
 * tests turn to the layout check itself, first with one fault at a time and then with a whole
 * scene.
 */
#include "engine/widgets/Layout.h"

#include "WidgetTest.h"
#include "engine/platform/Device.h"
#include "engine/render/Font.h"
#include "engine/widgets/detail/TextLayout.h"
#include "support/LayoutCheck.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using LayoutTest = WidgetTest;

// Characters are parsed at size 1, so the wrap width counts in ems. Each line is a half-open range
// of characters, and trimming drops the space at which it was broken.
std::vector<std::string> Lines(std::string_view text, float ems) {
    const auto characters = Markup::Parse(text, {.size = 1});
    std::vector<std::string> lines;
    for (const auto& line : TextLayout::Of(characters, {.wrapWidth = ems}).lines) {
        std::u32string codes;
        for (size_t i = line.begin; i < line.end; ++i) codes += characters[i].code;
        lines.emplace_back(Trim(ToUtf8(codes)));
    }
    return lines;
}

TEST_F(LayoutTest, LinesBreakAtSpacesAndBetweenIdeographsButNotBeforePunctuation) {
    EXPECT_THAT(Lines("hens run home", 4.5f), ElementsAre("hens run", "home"));
    // Four ideographs would fill the first line, but then the comma would begin the second, so 跑
    // goes down with it.
    EXPECT_THAT(Lines("小鸡快跑，猎人来了", 4), ElementsAre("小鸡快", "跑，猎人", "来了"));
    EXPECT_THAT(Lines("a\n\nb\n", 9), ElementsAre("a", "", "b", ""));
    // A width below that of one glyph still puts one on each line.
    EXPECT_THAT(Lines("WW", 0.1f), ElementsAre("W", "W"));
}

TEST_F(LayoutTest, OnlyWellFormedTagsAreMarkup) {
    Build(R"(<Text name="Label" size="900 50"/>)");
    const auto label = canvas->Child<Text>("Label");
    const std::pair<std::string, std::string> cases[] = {
        {"<color=#ff0000>a<b>b</b></color><size=40>c</size><color=red>d", "abcd"},
        {"1 < 2 > 0 </b> <color=nonsense> <size=9999> <", "1 < 2 > 0 </b> <color=nonsense> <size=9999> <"},
    };
    for (const auto& [text, shown] : cases) {
        label->SetText(text);
        EXPECT_EQ(label->ShownText(), shown);
        label->SetLiteral(text + "<lt>");
        EXPECT_EQ(label->ShownText(), text + "<lt>");
    }
}

TEST_F(LayoutTest, ATextKnowsItsSizeAtOnceAndShrinksToFit) {
    Build(R"(<Text name="Label" fontSize="20" size="100 25"/>)");
    const auto label = canvas->Child<Text>("Label");
    label->SetText("一二三四五六七八");
    // Eight characters of 20 make 160 across, measured unwrapped, while the height is that of the
    // two lines that a box 100 wide needs. At size 12 they take 96 and fit on one line.
    EXPECT_EQ(label->PreferredSize(), Vec2(160, 2 * 20 * Font::LineHeight));
    EXPECT_TRUE(label->Overflows());
    label->minFontSize = 12;
    EXPECT_FALSE(label->Overflows());
}

TEST_F(LayoutTest, NestedGroupsFollowATextAndRestOtherwise) {
    Build(R"(<Object name="List" size="100 0" pivot="0.5 1">
               <VerticalLayout spacing="10" paddingTop="5" stretchChildren="true" fitChildren="true"/>
               <SizeFitter fitHeight="true"/>
               <Text name="First" fontSize="20" text="一"/>
               <Image name="Hidden" size="9 99" active="false"/>
               <Image name="Free" size="9 99" LayoutElement.ignoreLayout="true"/>
               <Object name="Grid">
                 <GridLayout cellSize="40 30" spacing="10 2"/>
                 <Image name="A"/><Image name="B"/><Image name="C"/>
               </Object>
             </Object>)");
    const auto list = canvas->Child("List");
    // Padding, one line of text, spacing, and two grid rows of 30 with 2 between them; the
    // inactive and the ignored image, each 99 high, add nothing. Two cells and their gap take 90
    // of the 100 across, so C starts a second row below A.
    EXPECT_EQ(list->Size().y, 5 + 25 + 10 + 62);
    EXPECT_EQ(CenterOf("List/Grid/C") - CenterOf("List/Grid/B"), Vec2(-50, -32));

    const uint32_t pose = list->Child("Grid/C")->PoseVersion();
    Step(3);
    EXPECT_EQ(list->Child("Grid/C")->PoseVersion(), pose);

    list->Child<Text>("First")->SetText("一二三四五六");
    Destroy(list->Child("Grid/C"));
    Step(2);
    // Six characters of 20 need 120 and so a second line, and the grid without C is back to one
    // row.
    EXPECT_EQ(list->Size().y, 5 + 50 + 10 + 30);
}

TEST_F(LayoutTest, ACameraCanvasAgreesWithItsCameraAfterAResize) {
    const auto root = Spawn(R"(<Object name="Root">
        <Camera name="Eye" pos="3 20 -5" rot="50 10 0"/>
        <Canvas name="Canvas" mode="camera" worldCamera="../Eye">
          <CanvasScaler/><Image name="Corner" anchor="top-right" pos="-100 -50" size="20 20"/>
        </Canvas></Object>)");
    Screen::SetSize({3000, 1500});
    Step();
    const auto corner = root->Child("Canvas/Corner");
    const Vec2 screen = Widgets::ToScreen(corner);
    // At this size the scaler gives two pixels to a unit, so the corner lies 200 and 100 pixels in
    // from 3000 and 1500.
    EXPECT_LT(Distance(screen, Vec2{2800, 1400}), 0.01f);
    EXPECT_LT(Distance(Vec2{root->Child<Camera>("Eye")->WorldToScreen(corner->Position())}, screen), 0.5f);
    EXPECT_LT(Distance(Widgets::ScreenToWorld(corner, screen), corner->Position()), 0.01f);
    EXPECT_LT(Distance(*Widgets::ScreenToLocal(corner, screen + Vec2{10, 0}), Vec2{5, 0}), 0.01f);
}

TEST_F(LayoutTest, TheLayoutCheckFindsEachKindOfFault) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"(<Text name="A" size="60 30" text="Far too long for this"/>)", "overflows"},
        {R"(<Text name="A" size="400 40" text="string_quit"/>)", "raw key"},
        {R"(<Text name="A" size="400 40" text="{0} coins"/>)", "raw key"},
        {R"(<Text name="A" size="400 40"/>)", "empty"},
        {R"(<Image name="A" pos="630 0" size="80 80"><Button/></Image>)", "off the screen"},
        {R"(<Text name="A" size="99 40" text="One"/><Text name="B" size="99 40" text="Two"/>)", "runs into"},
    };
    for (const auto& [widgets, fault] : cases) {
        Build(widgets);
        // Exactly one fault may be reported, so a case that also sets off another kind fails.
        EXPECT_THAT(LayoutFaults(), ElementsAre(HasSubstr(fault))) << widgets;
        DestroyNow(canvas);
    }
}

TEST_F(LayoutTest, TheGalleryIsSound) {
    LoadScene("Gallery");
    Wait(0.5f);
    EXPECT_TRUE(LayoutIsSound());
}

}  // namespace

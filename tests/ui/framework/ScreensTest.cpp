/*
 * Checks how screens are made from prefabs, how a row list reuses its rows, how a panel waits for
 * an answer and how keyboard focus moves. The tests share one small panel, whose markup is written
 * as an asset before the first request for the screen, since a screen is made once and then handed
 * out again. Some tests write altered markup over it first, to see the error or to lay out other
 * buttons. Callbacks and clicks are noted in vectors, so order and count are checked together.
 */
#include "FrameworkTest.h"
#include "engine/storage/Resources.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Focus.h"
#include "ui/framework/RowList.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/rooms/match/Panel_Match.h"

// A row of the list below, and a panel that holds the list.
class PenRow : public Component {
public:
    // Both parts are listed in COMPONENT, so the markup has to name them, here through
    // PenRow.label and PenRow.btn_pick.
    Part<Text> label;
    Part<Button> btn_pick;
    COMPONENT(PenRow, Component, label, btn_pick)
};
DEFINE_COMPONENT(PenRow)

class Panel_Pens : public UIPanel {
public:
    static constexpr std::string_view Prefab = "Prefabs/Panel/PanelPens";
    Part<PenRow> rowTemplate;
    Part<Button> btn_ask;
    // This is not a listed part: the panel owns the list, and the rows are made from rowTemplate
    // when it is filled.
    RowList<PenRow> rows;
    std::vector<std::string> notes;
    void Note(std::string what) { notes.push_back(std::move(what)); }
    COMPONENT(Panel_Pens, UIPanel, rowTemplate, btn_ask)
};
// Note is registered by name so that markup such as Button.onClick="Note(left)" can call it.
DEFINE_COMPONENT(Panel_Pens, Note)

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr std::string_view PensPrefab = R"(<Object name="PanelPens" prefab="Widgets/Panel">
  <Panel_Pens rowTemplate="Show/List/Row" btn_ask="Show/Btn_Ask" showCoin="false"/>
  <Override path="Show">
    <Object name="List" anchor="fill"><VerticalLayout spacing="4"/>
      <Image name="Row" size="300 70" active="false" PenRow.label="Text" PenRow.btn_pick="."><Button/>
        <Text name="Text" anchor="fill"/>
      </Image>
    </Object>
    <Object name="Btn_Ask" prefab="Widgets/ButtonMain" anchor="bottom"/>
  </Override>
</Object>)";

// The file without the first attribute of that name.
std::string Without(std::string text, std::string_view attribute) {
    // The search includes the space before the name and the =" after it, so a longer name that
    // ends alike is not hit. For btn_ask the value starts 7 + 3 = 10 characters on, and the erase
    // runs through the closing quote. The attribute has to be present: with npos as the start,
    // erase throws.
    const size_t start = text.find(fmt::format(" {}=\"", attribute));
    return text.erase(start, text.find('"', start + attribute.size() + 3) - start + 1);
}

class ScreensTest : public FrameworkTest {
protected:
    // The asset has to be there before the first Screens::Get, which reads it.
    ScreensTest() { WriteAsset("Prefabs/Panel/PanelPens.xml", PensPrefab); }

    static bool Waiting() { return Panel_Delay::Instance()->IsOpen(); }
};

TEST_F(ScreensTest, AScreenIsMadeOnceUnderTheHostWithTheFlagsOfItsPrefab) {
    EXPECT_FALSE(Screens::Find<Panel_Pens>());
    const auto pens = Screens::Get<Panel_Pens>();
    EXPECT_EQ(pens->object->Path(), "Canvas/PanelPens");
    EXPECT_FALSE(pens->IsOpen());
    EXPECT_EQ(Screens::Get<Panel_Pens>(), pens);
    EXPECT_EQ(Screens::Find<Panel_Pens>(), pens);
    // showCoin comes from the prefab's attribute, while the two stack flags, which the Panel_Pens
    // element does not name, are both true.
    EXPECT_FALSE(pens->showCoin);
    EXPECT_TRUE(pens->openToCloseLast && pens->closeToOpenLast);
}

TEST_F(ScreensTest, APrefabThatLeavesOutAPartFailsWhereTheScreenIsWritten) {
    WriteAsset("Prefabs/Panel/PanelPens.xml", Without(std::string{PensPrefab}, "btn_ask"));
    EXPECT_THAT([] { Screens::Get<Panel_Pens>(); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("PanelPens.xml:2: "), HasSubstr("part \"btn_ask\""))));

    // The game's own panels are held to their parts alike.
    const std::string naming = Resources::LoadText("Prefabs/Panel/PanelPlayerName").value();
    WriteAsset("Prefabs/Panel/PanelPlayerName.xml", Without(naming, "btn_ad"));
    EXPECT_THAT([] { Screens::Get<Panel_PlayerName>(); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("PanelPlayerName.xml:2: "), HasSubstr("\"btn_ad\""))));

    // A row of parts, such as the four chickens' places of the search, is needed whole.
    const std::string search = Resources::LoadText("Prefabs/Panel/PanelMatch").value();
    WriteAsset("Prefabs/Panel/PanelMatch.xml", Without(search, "slot_ck"));
    EXPECT_THAT([] { Screens::Get<Panel_Match>(); },
                ThrowsMessage<ContentError>(AllOf(HasSubstr("PanelMatch.xml:1: "), HasSubstr("\"slot_ck\""))));
}

TEST_F(ScreensTest, AListReusesItsRowsHidesTheRestAndTellsAHandlerItsRow) {
    const auto pens = Screens::Get<Panel_Pens>();
    std::vector<std::string> picked;
    // The handler is bound before any row exists, so rows made by a later Fill have to pick it up
    // as well.
    pens->rows.Bind(&PenRow::btn_pick, {Unowned, [&](PenRow& row, int index) {
                                            picked.push_back(fmt::format("{} {}", index, row.label->ShownText()));
                                        }});
    const auto fill = [&](std::vector<std::string> names) {
        pens->rows.Fill(pens->rowTemplate, std::ssize(names),
                        [&](PenRow& row, int index) { row.label->SetText(names[index]); });
    };
    pens->PanelOpen(true, true);
    fill({"Coop", "Barn", "Yard"});
    const auto third = pens->rows.At(2);
    fill({"Shed", "Loft"});
    Step();
    EXPECT_EQ(pens->object->Find("Show/List")->ChildCount(), 4);  // The template and three rows.
    EXPECT_FALSE(third->object->ActiveSelf());
    // At() goes by the number of filled rows, not by the rows that exist: the third is still
    // there, hidden, but index 2 is empty until the list grows again.
    EXPECT_FALSE(pens->rows.At(2));

    pens->rows.At(1)->btn_pick->onClick();
    fill({"Shed", "Loft", "Pond"});
    // Growing back to three shows the same object again instead of making a fourth row.
    EXPECT_EQ(pens->rows.At(2), third);
    pens->rows.At(2)->btn_pick->onClick();
    EXPECT_THAT(picked, ElementsAre("1 Loft", "2 Pond"));
}

TEST_F(ScreensTest, AWaitEndsAtTheAnswerTheTimeOutOrTheClose) {
    const auto pens = Screens::Get<Panel_Pens>();
    const auto button = pens->btn_ask;
    std::vector<int> answers;
    int timeOuts = 0;
    const auto ask = [&](std::optional<float> timeOut = {}) {
        // Busy starts the wait and returns the callback that ends it, so a test can answer when it
        // likes, late or not at all.
        return pens->Busy<int>(button, {Unowned, [&](int answer) { answers.push_back(answer); }}, timeOut,
                               {Unowned, [&] { ++timeOuts; }});
    };
    // A finished wait shows in three places: the overlay is gone, the button works again and the
    // panel no longer counts as busy. Each way to end a wait has to restore all three.
    const auto idle = [&] { return !Waiting() && button->interactable && !pens->IsBusy(); };
    pens->PanelOpen(true, true);

    Callback<int> answer = ask();
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(button->interactable);
    answer(7);
    EXPECT_TRUE(idle());

    answer = ask(1.0f);
    Wait(1.2f);
    EXPECT_TRUE(idle());
    EXPECT_EQ(timeOuts, 1);

    // The first wait has timed out, so answer now belongs to a wait that is over and second to the
    // one that runs. An old callback must not end a newer wait.
    const Callback<int> second = ask();
    answer(8);  // Late: it is handed on, but the wait that runs now goes on.
    EXPECT_TRUE(Waiting());
    EXPECT_FALSE(button->interactable);

    pens->Btn_PanelClose();
    EXPECT_TRUE(idle());
    // Closing the panel ended the wait, but the answer that comes afterwards still reaches the
    // handler, which is why 9 is in the list.
    second(9);
    EXPECT_THAT(answers, ElementsAre(7, 8, 9));
}

}  // namespace

namespace {

TEST_F(ScreensTest, TabAndTheArrowsMoveAFocusThatEnterPressesAndATouchHides) {
    WriteAsset("Prefabs/Panel/PanelPens.xml", R"xml(<Object name="PanelPens" prefab="Widgets/Panel">
      <Panel_Pens rowTemplate="Show/List/Row" btn_ask="Show/Btn_Ask"/>
      <Override path="Show">
        <Object name="List"><Object name="Row" active="false"><PenRow label="Text" btn_pick="."/><Button/>
          <Text name="Text"/></Object></Object>
        <Object name="Btn_Left" prefab="Widgets/Button" pos="-200 0" Button.onClick="Note(left)"/>
        <Object name="Btn_Right" prefab="Widgets/Button" pos="200 0" Button.onClick="Note(right)"/>
        <Object name="Btn_Ask" prefab="Widgets/ButtonMain" anchor="bottom" pos="0 30" Button.onClick="Note(ask)"/>
      </Override>
    </Object>)xml");
    const auto pens = Screens::Get<Panel_Pens>();
    pens->PanelOpen(true, true);
    Wait(0.3f);
    const auto focused = [] { return Focus::Current() ? Focus::Current()->object->name : std::string{"-"}; };
    std::vector<std::string> seen;
    // Tab walks the order of reading and the arrows go by position: from Btn_Ask at the bottom
    // centre, Left lands on Btn_Left at x -200, and Up from there reaches the title bar.
    for (const std::string_view key : {"Tab", "Tab", "Right", "Down", "Left", "Up", "Tab", "Tab"}) {
        Drive(Format("key {0}", key));
        seen.push_back(focused());
    }
    // The close button of the title bar comes first, then the row of two, then the main button.
    EXPECT_THAT(seen, ElementsAre("Btn_Close", "Btn_Left", "Btn_Right", "Btn_Ask", "Btn_Left", "Btn_Close", "Btn_Left",
                                  "Btn_Right"));
    EXPECT_EQ(pens->Child("Show/Btn_Right")->Require<Button>()->CurrentFeedback().scale, 1.08f);

    Drive("key Enter");
    EXPECT_THAT(pens->notes, ElementsAre("right"));
    // The tap both presses the button, which adds "left" to the notes, and takes the focus away,
    // so the Enter that follows finds nothing to press.
    Drive("tap Btn_Left");
    EXPECT_EQ(focused(), "-");
    Drive("key Enter");  // Nothing is focused, so it presses nothing.
    EXPECT_THAT(pens->notes, ElementsAre("right", "left"));

    Drive("key Tab\nkey Escape");  // The back key still closes the top screen.
    EXPECT_FALSE(pens->IsOpen());
    EXPECT_FALSE(Focus::Current());
}

}  // namespace

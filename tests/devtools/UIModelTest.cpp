/*
 * Checks the UI model that an app redraws each frame and that sends clicks and answers back to
 * callbacks. The tests draw between beginFrame and endFrame, read the resulting commands as JSON,
 * and call dispatchEvent with the ids found there. Two lifetimes matter throughout: element ids
 * and their listeners last for one frame, while actions such as toasts and queries keep counting
 * and waiting across frames. The rest covers parameter order, classes, styles, the result box and
 * a context attached to another.
 */
#include <gtest/gtest.h>

#include <optional>

#include "devtools/debugui/UIModel.h"

namespace json = boost::json;

namespace {

std::string IdOf(const UIDrawCmd& cmd) {
    return std::string(cmd.parameters.at("id").as_string());
}

TEST(UIModelTest, AnElementKeepsItsIdFromFrameToFrameAndOnlyTheLastFrameIsClicked) {
    UIContext ui;
    int clicks = 0;
    // Returns the commands by value, so the list kept from one frame stays valid while the next is
    // drawn.
    const auto draw = [&] {
        ui.beginFrame();
        ui.Button("a", [&] { ++clicks; });
        ui.Button("b", nullptr);
        return ui.endFrame().draw_commands;
    };
    auto first = draw();
    EXPECT_EQ(IdOf(first[0]), "Button-0");
    EXPECT_EQ(IdOf(first[1]), "Button-1");
    EXPECT_FALSE(first[1].parameters.at("click").as_bool());
    // beginFrame starts the numbering again, so the same drawing order gives the same ids.
    auto later = draw();
    EXPECT_EQ(IdOf(later[0]), "Button-0");
    EXPECT_EQ(IdOf(later[1]), "Button-1");

    EXPECT_TRUE(ui.dispatchEvent({"Button-0", "click", nullptr}));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui.dispatchEvent({"Button-1", "click", nullptr}));  // Drawn without a callback.
    // The id is live, but the button listens for "click": both the id and the event name must
    // match.
    EXPECT_FALSE(ui.dispatchEvent({"Button-0", "finish", nullptr}));

    // A frame without the button leaves nothing to click under its old id.
    ui.beginFrame();
    // The click is tried while this frame is still open, so beginFrame alone must have dropped the
    // old listener.
    ui.Text("no buttons");
    EXPECT_FALSE(ui.dispatchEvent({"Button-0", "click", nullptr}));
    EXPECT_EQ(clicks, 1);
    // Frame ids count from 0: the two draws were 0 and 1, and this is the third frame.
    EXPECT_EQ(ui.endFrame().frameid, 2);
}

TEST(UIModelTest, AQuestionWaitsForItsAnswerAcrossFramesAndTheIdsOfAPageCarryItsName) {
    UIContext ui;
    std::optional<bool> answer;
    ui.beginFrame();
    ui.ActionQuery("Sure?", "Really", [&](bool yes) { answer = yes; });
    const auto id = ui.GetAllActionData().at(0).id;
    // A second frame begins before the answer comes. It would drop a button's listener but must
    // keep the question's.
    ui.beginFrame();
    ui.SetIdPrefix("farm/");
    EXPECT_EQ(IdOf(ui.Button("x", [] {}).cmd[0]), "farm/Button-0");
    EXPECT_TRUE(ui.dispatchEvent({id, "result", true}));
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(ui.dispatchEvent({id, "result", false}));  // Answered once.
}

TEST(UIModelTest, ParametersKeepTheirOrderAndOptionalOnesAreLeftOut) {
    UIContext ui;
    ui.beginFrame();
    ui.Button("Go", UIButtonTheme::danger, [] {});
    // Has no parameters of its own, so its command carries an empty object, without an id.
    ui.FlexItemBegin();
    ui.Element("span", "");
    ui.Element("span", "x");
    ui.HTML("  <b>x</b>\n");
    ui.FormSelect(
        "Colour", {{"red", "Red"}, {"blue", "Blue"}}, [](const std::string&) {}, "blue");
    // Without a callback or a chosen item, "change" is false and "value" is null. Both keys are
    // still written, unlike an element's empty text, which is left out.
    ui.FormSelect("Size", {{"s", "Small"}}, {});
    const auto& commands = ui.endFrame().draw_commands;
    // Comparing the serialized text also fixes the order of the keys, which comparing JSON objects
    // would ignore.
    EXPECT_EQ(json::serialize(commands[0].parameters),
              R"({"text":"Go","click":true,"id":"Button-0","class":["btn-danger"]})");
    EXPECT_TRUE(commands[1].parameters.empty());
    EXPECT_EQ(json::serialize(commands[2].parameters), R"({"tag":"span"})");
    EXPECT_EQ(json::serialize(commands[3].parameters), R"({"tag":"span","text":"x"})");
    EXPECT_EQ(commands[4].parameters.at("html"), "<b>x</b>");
    // A select says which item the app holds, or that it holds none.
    EXPECT_EQ(
        json::serialize(commands[5].parameters),
        R"({"id":"FormSelect-0","items":{"red":"Red","blue":"Blue"},"label":"Colour","change":true,"value":"blue"})");
    EXPECT_EQ(json::serialize(commands[6].parameters),
              R"({"id":"FormSelect-1","items":{"s":"Small"},"label":"Size","change":false,"value":null})");
}

TEST(UIModelTest, ClassesPutTheNewOnesFirstWithoutRepeats) {
    UIContext ui;
    ui.beginFrame();
    auto cmd = ui.Element("p", "");
    // The second call puts c and a ahead of the existing b and a, and the repeated a keeps only
    // its front place: c, a, b.
    cmd.classes({"b", "a"}).classes({"c", "a"});
    EXPECT_EQ(json::serialize(*cmd.ParamGet("class")), R"(["c","a","b"])");
}

TEST(UIModelTest, StylesNameTheirPropertiesAndRefuseARepeat) {
    UIStyle style;
    style.attr(CSS::border_left, "1px").attr(CSS::z_index, "2");
    EXPECT_EQ(json::serialize(style.data), R"({"border-left":"1px","z-index":"2"})");
    // The constant z_index and the string "z-index" name the same property, so this is a repeat.
    // It throws and leaves the first value, "2", in place.
    EXPECT_THROW(style.attr("z-index", "3"), std::invalid_argument);
    EXPECT_EQ(style.data.at("z-index"), "2");
}

TEST(UIModelTest, ActionIdsCountAcrossFramesAndAQueryAnswersOnce) {
    UIContext ui;
    ui.beginFrame();
    ui.ActionToast("t", "m");
    ui.beginFrame();
    // Action ids do not start again with the frame: this toast is Toast-1, and the first one is
    // still queued beside it.
    ui.ActionToast("t", "m");
    std::vector<bool> answers;
    ui.ActionQuery("q", "m", [&](bool yes) { answers.push_back(yes); });
    const auto actions = ui.GetAllActionData();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(actions[0].id, "Toast-0");
    EXPECT_EQ(actions[1].id, "Toast-1");
    EXPECT_EQ(actions[2].id, "Query-0");
    EXPECT_TRUE(actions[2].data.at("result").as_bool());
    // Reading the actions takes them off the queue, so each is handed out once. The query's
    // listener stays behind and can still be answered below.
    EXPECT_TRUE(ui.GetAllActionData().empty());

    EXPECT_TRUE(ui.dispatchEvent({"Query-0", "result", true}));
    EXPECT_FALSE(ui.dispatchEvent({"Query-0", "result", false}));
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST(UIModelTest, ResultsShowTheirStateInAVerifyBox) {
    // An empty result stands for a call that has not finished yet.
    struct Case {
        std::optional<UIResult> result;
        std::string text, colour;
    };
    // The text ends up inside HTML, so quotes and angle brackets must come out escaped. A success
    // without data prints null, and a failure prints its error instead of the data.
    const std::vector<Case> cases{
        {std::nullopt, "call - pending", "bg-warning"},
        {UIResult{true, {}, {}}, "call - success data:null", "bg-success"},
        {UIResult{true, {}, json::value{{"n", 1}}}, "call - success data:{&quot;n&quot;:1}", "bg-success"},
        {UIResult{false, "{code:3 msg:<no> rawcode:0}", {}}, "call - failed error:{code:3 msg:&lt;no&gt; rawcode:0}",
         "bg-danger"},
    };
    for (const auto& each : cases) {
        UIContext ui;
        ui.beginFrame();
        ui.DrawUIResult(each.result, "call");
        const auto& cmd = ui.endFrame().draw_commands.at(0);
        const std::string html(cmd.parameters.at("html").as_string());
        // The closing tag is part of the match, so nothing may follow the expected text.
        EXPECT_NE(html.find("<span style=\"flex:1\">" + each.text + "</span>"), std::string::npos) << html;
        EXPECT_NE(html.find(each.colour), std::string::npos) << html;
        EXPECT_EQ(cmd.parameters.at("style").at("align-items"), "center");
    }
}

TEST(UIModelTest, AnAttachedContextDrawsIntoTheOthersFrameAndListeners) {
    UIContext main, page;
    main.beginFrame();
    main.Button("main", [] {});
    // From here the page shares main's open frame and its numbering. It needs no beginFrame of its
    // own, and main's button has already taken Button-0.
    page.Attatch(main);
    bool clicked = false;
    page.Button("page", [&] { clicked = true; });
    EXPECT_EQ(main.endFrame().draw_commands.size(), 2u);
    EXPECT_TRUE(main.dispatchEvent({"Button-1", "click", nullptr}));  // The page's button comes second.
    EXPECT_TRUE(clicked);
}

}  // namespace

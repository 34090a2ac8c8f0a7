/*
 * Draws two debug pages with the immediate-style calls of UIContext: OnGUI describes the whole
 * page again on each call, from the values held in the page object. Callbacks given to the
 * controls change those values, so a change shows up the next time OnGUI runs. The two constants
 * at the end register the pages through their constructors during static initialisation.
 */
#include "devtools/debugui/DevToolService.h"

// The debug pages every developer build has: what the app is, and every kind of control the page can draw.

namespace {

class AppInfoPage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        CardBegin("Henhouse");
        Text("Version " HENHOUSE_VERSION, "h4");
        Text("Note: " + note, "p").classes({"note"});
        // The current note is passed in as the text, so the box shows what the app holds, and the
        // callback replaces it with what was typed.
        Input("Note", note, [this](const std::string& text) { SafeExec([&] { note = text; }); });
        Button("Say hello", [this] { ActionToast("Hello", "The app says hello; the note is \"" + note + "\""); });
        Button("Ask", UIButtonTheme::warning, [this] {
            // The reply comes in a later event, after this click has returned, so the callback
            // keeps the page pointer and the page must still exist then.
            ActionQuery("Question", "Shall the answer be yes?", [this](bool yes) { answer = yes ? "yes" : "no"; });
        });
        Text("Answer: " + answer, "p");
        Button("Fail", UIButtonTheme::danger,
               [this] { SafeExec([] { throw std::runtime_error("A failure on purpose"); }); });
        DrawException();
        CardEnd();
    }

private:
    std::string note = "none", answer = "none";
};

class ControlsPage : public DevToolUIPage {
public:
    void Init() override {}
    void OnGUI() override {
        TabBegin([this](int32_t index) { tab = index; }, {"Forms", "Layout"});
        TabEnd();
        Text("Tab " + std::to_string(tab), "h4");
        FormBegin();
        // The stored key goes back in as the selected one, so the next drawing shows the last
        // choice.
        FormSelect(
            "Colour", {{"red", "Red"}, {"green", "Green"}, {"blue", "Blue"}},
            [this](const std::string& key) { colour = key; }, colour);
        // std::stoi throws on text without a leading number, such as "abc", or on one too large
        // for int; count then keeps its old value, and DrawException below can show the error.
        FormInput("Count", std::to_string(count), UIInputType::number,
                  [this](const std::string& text) { SafeExec([&] { count = std::stoi(text); }); });
        FormTextArea("Words", words, 3, [this](const std::string& text) { words = text; });
        FormEnd();
        DrawException();
        // The item keys double as CSS colour values here, so a new item needs a key that CSS
        // knows.
        Text("Colour: " + colour + ", count: " + std::to_string(count) + ", words: " + words, "p")
            .style(UIStyle{}.attr(CSS::color, colour).attr(CSS::font_size, "18px"));
        Divider();
        ListBegin(true);
        Element("span", "First");
        ListItemNext();
        Element("span", "Second");
        ListEnd();
        CollapseBegin("More");
        Alert("Inside the fold", UIButtonTheme::info);
        CollapseEnd();
        FlexBegin();
        FlexItemBegin("50%", {});
        Button("Add one", UIButtonTheme::success, [this] { ++count; });
        FlexItemEnd();
        FlexItemBegin({}, 1);
        HTML("<b>bold</b>");
        FlexItemEnd();
        FlexEnd();
        // The three calls cover the pending, success and failed branches of DrawUIResult.
        DrawUIResult(std::nullopt, "Waiting call");
        DrawUIResult(UIResult{true, {}, boost::json::value(count)}, "Counting call");
        DrawUIResult(UIResult{false, "{code:1 msg:no rawcode:0}", {}}, "Failing call");
    }

private:
    int tab = 0, count = 0;
    std::string colour = "red", words;
};

const DevToolUIRegistration appInfo{"appinfo", "App information", [] { return std::make_unique<AppInfoPage>(); }};
const DevToolUIRegistration controls{"controls", "Controls", [] { return std::make_unique<ControlsPage>(); }};

}  // namespace

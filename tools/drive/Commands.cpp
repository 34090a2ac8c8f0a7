#include <algorithm>
#include <ostream>

#include "drive/Monkey.h"
#include "drive/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Focus.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"

namespace {

using Objects = std::vector<Ref<SceneObject>>;

constexpr int Finger = 0;
constexpr float DefaultPatience = 30;
constexpr float PressSeconds = 0.05f;

void CollectVisible(const Objects& objects, std::string_view path, Objects& found) {
    for (const Ref<SceneObject> object : objects) {
        if (!object->ActiveSelf()) continue;
        const bool matches = path.ends_with(object->name) && ("/" + object->Path()).ends_with(Format("/{0}", path));
        // What stands in the world counts as visible while it is active.
        if (matches && (!object->GetInParents<Canvas>() || Widgets::IsVisible(object))) found.push_back(object);
        CollectVisible(object->Children(), path, found);
    }
}

// The visible objects whose path ends so.
Objects FindVisible(std::string_view path) {
    Objects found;
    CollectVisible(Scene::Roots(), path, found);
    return found;
}

Objects RequireVisible(std::string_view path) {
    Objects found = FindVisible(path);
    if (found.empty()) throw ScriptError{Format("no such object is visible in the scene \"{0}\"", Scene::Name())};
    return found;
}

Vec2 CenterOf(Ref<SceneObject> widget) {
    return Widgets::ScreenRect(widget).Center();
}

// A widget without a handler stands for the control that it holds, or for the one it is the label of.
bool TakesTouch(Ref<SceneObject> widget) {
    const Ref<SceneObject> hit = Widgets::HitTest(CenterOf(widget));
    const Ref<SceneObject> target = Widgets::PressTarget(CenterOf(widget));
    if (target && widget->Get<PointerHandler>()) return target == widget;
    return hit && (hit->IsInside(widget) || (hit == target && widget->IsInside(target)));
}

// The centre of the first widget of that path that a touch would reach.
Vec2 TouchPoint(std::string_view path) {
    const Objects widgets = RequireVisible(path);
    const auto reached = std::ranges::find_if(widgets, TakesTouch);
    if (reached != widgets.end()) return CenterOf(*reached);
    const Ref<SceneObject> other = Widgets::HitTest(CenterOf(widgets.front()));
    throw ScriptError{Format("the touch goes to {0}", other ? other->Path() : "nothing")};
}

std::string Quoted(std::string_view text) {
    return '"' + Replace(text, "\n", "\\n") + '"';
}

Key ParseKey(std::string_view name) {
    if (const auto key = ParseEnum<Key>(ToUpper(name.substr(0, 1)) + ToLower(name).erase(0, 1))) return *key;
    throw ScriptError{Format("there is no key \"{0}\"", name)};
}

void Wait(ScriptRunner& runner, Arguments arguments) {
    const float seconds = arguments.Seconds();
    arguments.End();
    runner.Wait(seconds);
}

void WaitScene(ScriptRunner& runner, Arguments arguments) {
    const std::string name = arguments.Word();
    const float seconds = arguments.Seconds(DefaultPatience);
    arguments.End();
    if (runner.WaitUntil([&] { return Scene::Name() == name; }, seconds)) return;
    throw ScriptError{Format("after {0} s the scene is \"{1}\"", seconds, Scene::Name())};
}

void WaitFor(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const float seconds = arguments.Seconds(DefaultPatience);
    arguments.End();
    if (runner.WaitUntil([&] { return !FindVisible(path).empty(); }, seconds)) return;
    throw ScriptError{Format("not visible after {0} s, in the scene \"{1}\"", seconds, Scene::Name())};
}

// Until SHOWS holds, runs the command line and gives the game up to EVERY seconds to bring it about, again and again,
// as a player who asks a list again until what it waits for is on it. The line may hold several commands, separated by
// " ; ", which run one after the other, as a player who goes through a few steps again.
template <typename Shows>
bool RetryUntil(ScriptRunner& runner, const Shows& shows, float seconds, float every, const std::string& line) {
    if (every <= 0) throw ScriptError{"the time between two tries must be above 0"};
    for (float left = seconds; !shows(); left -= every) {
        if (left <= 0) return false;
        for (const std::string& command : Split(line, " ; ")) runner.RunLine(command);
        if (runner.WaitUntil(shows, std::min(every, left))) return true;
    }
    return true;
}

void UntilVisible(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const float seconds = arguments.Seconds();
    const float every = arguments.Seconds();
    const std::string line = arguments.Text();
    // PATH|PATH...: any of them, for what a try may end in, as a search that finds at once.
    const std::vector<std::string> paths = Split(path, '|');
    const auto shows = [&] {
        return std::ranges::any_of(paths, [](const std::string& one) { return !FindVisible(one).empty(); });
    };
    if (!RetryUntil(runner, shows, seconds, every, line))
        throw ScriptError{Format("not visible after {0} s, in the scene \"{1}\"", seconds, Scene::Name())};
}

// Gives the game up to SECONDS to show the object and, if it does, runs the command line, whose commands are separated
// as for until-visible; otherwise goes on. For what a run may bring or not, as a level that the matches' outcomes
// decide.
void WhenVisible(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const float seconds = arguments.Seconds();
    const std::string line = arguments.Text();
    if (!runner.WaitUntil([&] { return !FindVisible(path).empty(); }, seconds)) return;
    for (const std::string& command : Split(line, " ; ")) runner.RunLine(command);
}

// Whether something that takes the touch lies over the widget. The game's covers come and go on their own: the waiting
// overlay while it waits on a server, the lobby's backdrop until the backend has answered its first question after a
// scene (a request's whole timeout when a cut lost it), a chest flying into its slot. A player waits for them to go
// before tapping; one that stays is a fault.
bool Covered(std::string_view path) {
    const Objects widgets = FindVisible(path);
    return !widgets.empty() && std::ranges::none_of(widgets, TakesTouch);
}

// A cover that comes up while the finger is down, as the notice of a lost link, takes the lift, and the press clicks
// nothing: a player presses again once it has gone, if the widget still shows. A press that reached the widget is never
// made again.
void Tap(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    arguments.End();
    constexpr int MostPresses = 3;
    for (int press = 1;; ++press) {
        runner.WaitUntil([&] { return !Covered(path); }, DefaultPatience);
        if (press > 1 && FindVisible(path).empty()) return;
        const Vec2 point = TouchPoint(path);
        Input::Feed::PointerDown(Finger, point);
        runner.Wait(PressSeconds);
        const bool isCovered = Covered(path);
        Input::Feed::PointerUp(Finger, point);
        runner.Step();
        if (!isCovered || press == MostPresses) return;
        Log::Info("drive: a cover came over {} during its press, which is made again once it has gone", path);
    }
}

// Rests the mouse there, as long as it takes.
void Hover(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const float seconds = arguments.Seconds(1);
    arguments.End();
    Input::Feed::PointerMove(Input::MousePointer, TouchPoint(path));
    runner.Wait(seconds);
}

// By screen pixels, with y up.
void Drag(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const float right = arguments.Number();
    const Vec2 offset{right, arguments.Number()};
    const float seconds = std::max(arguments.Seconds(), Time::DeltaTime);
    arguments.End();
    const Vec2 start = TouchPoint(path);
    Input::Feed::PointerDown(Finger, start);
    runner.Step();
    runner.Wait(seconds, [&](float progress) { Input::Feed::PointerMove(Finger, start + offset * progress); });
    Input::Feed::PointerUp(Finger, start + offset);
    runner.Step();
}

void PressKey(ScriptRunner& runner, Arguments arguments) {
    const Key key = ParseKey(arguments.Word());
    const float seconds = std::max(arguments.Seconds(PressSeconds), Time::DeltaTime);
    arguments.End();
    Input::Feed::KeyDown(key);
    runner.Wait(seconds);
    Input::Feed::KeyUp(key);
    runner.Step();
}

// Presses Tab until the keyboard focus is on that control, as a player would.
void TabTo(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    arguments.End();
    constexpr int MostTabs = 40;
    const auto isThere = [&] {
        const Ref<Selectable> focused = Focus::Current();
        return focused && ("/" + focused->object->Path()).ends_with("/" + path);
    };
    for (int tabs = 0; tabs < MostTabs && !isThere(); ++tabs) {
        Input::Feed::KeyDown(Key::Tab);
        runner.Step();
        Input::Feed::KeyUp(Key::Tab);
        runner.Step();
    }
    if (!isThere()) throw ScriptError{"Tab never reaches it"};
}

void Type(ScriptRunner& runner, Arguments arguments) {
    std::string text = arguments.Text();
    if (!Input::TextInputArea()) throw ScriptError{"no input field has the focus"};
    Input::Feed::Text(std::move(text));
    runner.Step();
}

// The texts that the visible labels at or below the path show, as they stand; none when nothing there is visible.
std::vector<std::string> ShownTexts(const std::string& path) {
    std::vector<std::string> shown;
    for (const Ref<SceneObject> widget : FindVisible(path)) {
        for (const Ref<Text> label : widget->GetAllInChildren<Text>()) {
            if (label->Enabled() && Widgets::IsVisible(label->object)) shown.push_back(label->ShownText());
        }
    }
    return shown;
}

bool ShowsText(const std::string& path, const std::string& expected) {
    const std::vector<std::string> shown = ShownTexts(path);
    return std::ranges::find(shown, expected) != shown.end();
}

void ExpectText(ScriptRunner& /*runner*/, Arguments arguments) {
    const std::string path = arguments.Word();
    const std::string expected = arguments.Text();
    RequireVisible(path);
    std::vector<std::string> shown = ShownTexts(path);
    if (std::ranges::find(shown, expected) != shown.end()) return;
    for (std::string& text : shown) text = Quoted(text);
    throw ScriptError{Format("it shows {0}", shown.empty() ? "no text" : Join(shown, ", "))};
}

// As long as it takes, within the usual patience, for a label at or below the path to show the text.
void WaitText(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const std::string expected = arguments.Text();
    if (runner.WaitUntil([&] { return ShowsText(path, expected); }, DefaultPatience)) return;
    throw ScriptError{Format("it does not show \"{0}\" after {1} s", expected, DefaultPatience)};
}

// As until-visible, until a label at or below the path shows the text: for what a step only brings about once the game
// is ready for it, as a swing that its cool-down holds back for a while that the other games' timing decides.
void UntilText(ScriptRunner& runner, Arguments arguments) {
    const std::string path = arguments.Word();
    const std::string expected = arguments.Word();
    const float seconds = arguments.Seconds();
    const float every = arguments.Seconds();
    const std::string line = arguments.Text();
    const auto shows = [&] { return ShowsText(path, expected); };
    if (!RetryUntil(runner, shows, seconds, every, line))
        throw ScriptError{Format("it does not show \"{0}\" after {1} s", expected, seconds)};
}

// Fails when a visible widget bears one of the names.
void ExpectNone(ScriptRunner& /*runner*/, Arguments arguments) {
    const std::vector<std::string> names = Split(arguments.Text(), ' ');
    for (const Ref<SceneObject> widget : Widgets::AllVisible()) {
        for (Ref<SceneObject> at = widget; at; at = at->Parent()) {
            if (std::ranges::find(names, at->name) != names.end())
                throw ScriptError{Format("{0} is shown", at->Path())};
        }
    }
}

// Fails when more game time than that has passed since the app started, as a bound on how long a way through the game
// takes a player; says how much has.
void ExpectGameTime(ScriptRunner& runner, Arguments arguments) {
    const float most = arguments.Seconds();
    arguments.End();
    const float spent = Time::SinceStart();
    if (spent > most) throw ScriptError{Format("{0:0} s of game time have passed", spent)};
    runner.Output() << Format("drive: {0:0} s of game time have passed\n", spent);
    runner.Output().flush();
}

void RunMonkey(ScriptRunner& runner, Arguments arguments) {
    const float seconds = arguments.Seconds();
    arguments.End();
    Engine& engine = Engine::Current();
    Monkey monkey{static_cast<int32_t>(engine.Options().seed.value_or(0) + Time::FrameCount())};
    // It finds the quit button sooner or later, and must not cut the script short with it.
    const auto step = [&] {
        runner.Step();
        engine.CancelQuit();
    };
    for (int left = RoundToInt(seconds / Time::DeltaTime); left > 0; --left) {
        monkey.Act();
        step();
    }
    monkey.LetGo();
    step();
}

void Shot(ScriptRunner& /*runner*/, Arguments arguments) {
    const std::string file = arguments.Word();
    arguments.End();
    if (!Graphics::SaveScreenshot(file)) throw ScriptError{"the picture cannot be saved"};
}

// Rectangles are x, y, width and height in screen pixels, from the bottom left.
void Dump(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    for (const Ref<SceneObject> widget : Widgets::AllVisible()) {
        const auto [corner, size] = Widgets::ScreenRect(widget);
        const Ref<Text> label = widget->Get<Text>();
        runner.Output() << Format("{0} [{1:0} {2:0} {3:0} {4:0}]{5}\n", widget->Path(), corner.x, corner.y, size.x,
                                  size.y, label ? " " + Quoted(label->ShownText()) : "");
    }
    runner.Output().flush();
}

void Quit(ScriptRunner& /*runner*/, Arguments arguments) {
    arguments.End();
    Device::Quit();
}

const DriveCommand commands[]{
    {"wait SECONDS", &Wait},
    {"wait-scene NAME [SECONDS]", &WaitScene},
    {"wait-for PATH [SECONDS]", &WaitFor},
    {"until-visible PATH[|PATH]... SECONDS EVERY COMMAND [; COMMAND]...", &UntilVisible},
    {"when-visible PATH SECONDS COMMAND [; COMMAND]...", &WhenVisible},
    {"tap PATH", &Tap},
    {"hover PATH [SECONDS]", &Hover},
    {"drag PATH DX DY SECONDS", &Drag},
    {"key NAME [SECONDS]", &PressKey},
    {"tab-to PATH", &TabTo},
    {"type TEXT", &Type},
    {"expect-text PATH TEXT", &ExpectText},
    {"wait-text PATH TEXT", &WaitText},
    {"until-text PATH TEXT SECONDS EVERY COMMAND [; COMMAND]...", &UntilText},
    {"expect-none NAME...", &ExpectNone},
    {"expect-game-time SECONDS", &ExpectGameTime},
    {"monkey SECONDS", &RunMonkey},
    {"shot FILE.png", &Shot},
    {"dump", &Dump},
    {"quit", &Quit},
};

}  // namespace

/*
 * Plays the game through its widgets and keys, as a person would, for tests that need whole trips
 * from start to lobby to match and back. The trips share one loop, ActUntil, which lets frames
 * pass, looks whether the goal is reached and if not makes one more move. Moves find their widgets
 * with Reach, so a covered button is not tapped. StartOn comes first, since it restarts the engine
 * on the given data folder. The refused question and the match left to the bot are remembered
 * between looks.
 */
#include "e2e/reliability/JourneyTest.h"

#include "app/Launch.h"
#include "data/GManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"

namespace fs = std::filesystem;

namespace {

constexpr float Patience = 1000;  // Seconds: more than the longest match and its result.
constexpr int Finger = 0;
constexpr int PressFrames = 3;
constexpr int LookFrames = 30;
constexpr int ShortMatchFrames = 120;
// Backspaces sent before a name is typed; a longer name would keep its beginning.
constexpr int LongestName = 20;

// Where to touch the widget whose path ends so, if nothing covers it.
std::optional<Vec2> Reach(std::string_view path) {
    for (const Ref<SceneObject> widget : Widgets::AllVisible()) {
        // The name is compared first, which spares building most paths. The match is by
        // characters, so "Mode/Btn_Match" also fits a path that ends in "GameMode/Btn_Match".
        if (!path.ends_with(widget->name) || !widget->Path().ends_with(path)) continue;
        const Vec2 center = Widgets::ScreenRect(widget).Center();
        // A covered widget does not end the search: a later one with the same path ending may
        // still be free.
        if (Widgets::PressTarget(center) == widget) return center;
    }
    return {};
}

}  // namespace

std::string JourneyTest::Whereabouts() {
    std::string text = fmt::format("in \"{}\" with", Scene::Name());
    for (const Ref<SceneObject> widget : Widgets::AllVisible()) {
        if (widget->Get<PointerHandler>()) text += "\n  " + widget->Path();
    }
    // What takes a touch meant for the play button, when something unseen lies over it.
    if (const Ref<SceneObject> play = Scene::Find("ModuleMain/Show/Btn_PlayGame"); play && Widgets::IsVisible(play)) {
        const Ref<SceneObject> cover = Widgets::PressTarget(Widgets::ScreenRect(play).Center());
        if (cover != play)
            text += "\n  the play button is covered by " + (cover ? cover->Path() : std::string{"nothing"});
    }
    if (const Ref<UIControl> control = UIControl::Instance()) {
        text += "\n  screens, the top last:";
        for (const auto& entry : control->Stack()) {
            if (entry.screen) text += " " + entry.screen->object->name;
        }
    }
    for (const Ref<CharacterCtrl> character : Scene::FindAll<CharacterCtrl>()) {
        const Vec3 place = character->object->Position();
        text += fmt::format("\n  {} {} at {:.1f} {:.1f}: health {}, dead {}, out {}", character->NetID,
                            character->IsChicken() ? "chicken" : "hunter", place.x, place.z, character->HP(),
                            character->cIsDead, character->cIsOut);
    }
    return text;
}

bool JourneyTest::IsAtHome() {
    // The button must be free to touch, so a lobby with a dialog over that button does not count
    // as home yet.
    return Scene::Name() == "selection" && Reach("Btn_PlayGame");
}

bool JourneyTest::IsInMatch() {
    const Ref<G_LevelControl> match = G_LevelControl::Instance();
    const GameRunType type = GameData::GManager::Instance().runType;
    return match && match->IsInit() && match->gameState == G_LevelControl::GameState::game &&
           (type == GameRunType::local || type == GameRunType::net);
}

bool JourneyTest::ShowsResult() {
    const Ref<SceneObject> result = Scene::Find("PanelEnd/Show/Part1");
    return result && Widgets::IsVisible(result);
}

testing::AssertionResult JourneyTest::StartOn(const fs::path& dataDir, const std::string& server) {
    // The folder has to be in the options before Restart, which brings up the engine that uses it.
    options.dataDir = dataDir;
    Restart();
    StartGame("frist", server);
    return ActUntil([] { return Scene::Name() != "frist" && Scene::Name() != "loading"; },
                    [this] { TapFirstOf({"Btn_Start"}); });
}

testing::AssertionResult JourneyTest::GoHome() {
    return ActUntil(IsAtHome, [this] {
        // Runs at each look, so a match under way is played on by the bot while TakeWayOut deals
        // with whatever covers the screen.
        if (IsInMatch()) HandOverToBot();
        TakeWayOut();
    });
}

testing::AssertionResult JourneyTest::EnterMatch(std::string_view sideButton) {
    return ActUntil(IsInMatch, [&] {
        // The back key, which GoHome may have pressed once too often, asks whether to quit.
        TapFirstOf({"GuideItem/Hole", "Btn_Stay", "Btn_MatchMyOk", "ModuleMatch/Show/Btn_Ok", sideButton,
                    "Mode/Btn_Match", "Btn_PlayGame"});
    });
}

void JourneyTest::HandOverToBot() {
    const Ref<G_LevelControl> match = G_LevelControl::Instance();
    // The exchange stores this match and yields the one before, so the bot takes over once per
    // match however often GoHome asks.
    if (std::exchange(leftToBot, match) != match) G_AI_CharactorCtrl::TakeOver(match->ownerCtrl);
}

testing::AssertionResult JourneyTest::PlayShortMatch() {
    const auto begun = EnterMatch("Group/Btn_LM");
    if (!begun) return begun;
    Idle(ShortMatchFrames);
    // Ends the match after its 120 frames instead of playing it out; GoHome then leads through the
    // result.
    G_LevelControl::Instance()->SetGameOver(MatchOverType::local);
    return GoHome();
}

fs::path JourneyTest::CopyOf(const fs::path& source) {
    fs::path copy = profileDir.parent_path() / "copy";
    // The engine is shut down before any file is touched: it may still be running on the previous
    // copy, which is removed next, or on the source.
    engine.reset();
    fs::remove_all(copy);
    fs::copy(source, copy, fs::copy_options::recursive);
    return copy;
}

testing::AssertionResult JourneyTest::ActUntil(const std::function<bool()>& isThere, const std::function<void()>& act) {
    const double deadline = Time::SinceStart() + Patience;
    declined.clear();
    // Frames pass before the first look as well, so that both the check and the next move see a
    // screen that has had 30 frames to settle. The goal is checked before the deadline, so a late
    // arrival still succeeds.
    for (Idle(LookFrames); !isThere(); Idle(LookFrames)) {
        if (Time::SinceStart() > deadline) {
            return testing::AssertionFailure() << "stuck " << Whereabouts();
        }
        act();
    }
    return testing::AssertionSuccess();
}

// What a person would try: the control that a guide highlights, a button that plainly leads on, a yes to a question
// that stands in the way, else the back key.
void JourneyTest::TakeWayOut() {
    if (TapFirstOf({"GuideItem/Hole"})) return;
    // Typing needs the field to have the input. Until then the list below taps NameInput, and a
    // later look comes back here.
    if (Reach("PanelPlayerName/Show/Btn_Ok") && Input::TextInputArea()) {
        for (int letters = 0; letters < LongestName; ++letters) Input::Feed::KeyDown(Key::Backspace);
        Input::Feed::KeyUp(Key::Backspace);
        Input::Feed::Text("Clucky");
        return Press(Key::Enter);
    }
    if (TapFirstOf({"Btn_Stay", "Btn_Start", "Btn_Skip", "Btn_NotEnter", "Part1/Btn_Back", "Btn_No", "Btn_MatchMyOk",
                    "ModuleMatch/Show/Btn_Ok", "PanelPlayerName/Show/NameInput", "PanelFFDLoginReward/Show/Btn_Close",
                    "PanelDailiBox/Show/Btn_Get", "Bonus/Btn_Comfire", "PanelSeasonTally/Show/Btn_Claim",
                    "PanelSeasonTally/Show/Btn_Continue", "PanelOpenBox/Show/Btn_Close"})) {
        return;
    }
    if (AnswerQuestion()) return;
    // Within a match the back key is left alone, as the bot is playing it to its end.
    if (!IsInMatch()) Press(Key::Escape);
}

// A question is first refused with the back key. Asked again on the way, or with no way to refuse it, it is what
// stands between the player and where it is going, such as a room that asks whether to leave it, and it is confirmed.
bool JourneyTest::AnswerQuestion() {
    if (!Reach("PopWindow_Comfire/Content/SumbitBtn")) return false;
    const std::string question = PopWindow_Comfire::GetWindow()->contentText->ShownText();
    // With "Leave?" on screen, the first look stores the text and returns false, so TakeWayOut
    // presses the back key; if the next look finds the same text, it confirms. Only the last
    // question is kept, so one that returns after a different one is refused afresh.
    if (question == declined || !Reach("PopWindow_Comfire/Content/CancelBtn"))
        return TapFirstOf({"PopWindow_Comfire/Content/SumbitBtn"});
    declined = question;
    return false;
}

// True means that a tap was made, not that it had an effect. The finger stays down for a few
// frames and lifts where it landed, even if the widget has moved meanwhile.
bool JourneyTest::TapFirstOf(std::initializer_list<std::string_view> paths) {
    for (const std::string_view path : paths) {
        const std::optional<Vec2> point = Reach(path);
        if (!point) continue;
        Input::Feed::PointerDown(Finger, *point);
        Idle(PressFrames);
        Input::Feed::PointerUp(Finger, *point);
        return true;
    }
    return false;
}

void JourneyTest::Press(Key key) {
    Input::Feed::KeyDown(key);
    // A frame between down and up lets the game see the key held before it is released.
    Advance();
    Input::Feed::KeyUp(key);
    Advance();
}

void JourneyTest::Idle(int frames) {
    // Goes through Advance rather than Step, so that a fixture which overrides it can watch each
    // of these frames, or end the trip by throwing.
    for (int frame = 0; frame < frames; ++frame) Advance();
}

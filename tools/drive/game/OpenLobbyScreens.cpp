#include <algorithm>
#include <set>
#include <sstream>

#include "drive/ScriptRunner.h"
#include "drive/game/LobbyScreens.h"
#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/lobby/UISelection.h"

namespace {

constexpr float LongestOpening = 5;
constexpr float HomeAgain = 0.5f;
constexpr std::string_view HomePage = "UIPlayerMain";

// Closes whatever is open over the home page, the dialogs that any scene may raise included.
void GoHome() {
    UIControl::Instance()->CloseAllUIOpen();
    for (const Screens::Entry& entry : Screens::All()) {
        const Ref<Component> screen = Screens::Find(entry);
        if (screen && entry.type->Name() != HomePage && screen.As<UIScreen>()->IsOpen()) {
            screen.As<UIScreen>()->Control_ExitShow();
        }
    }
    UISelection::Instance()->OpenHome();
}

// Opens every screen of the registry that the lobby shows, one after the other, each for SECONDS, and goes back to
// the home screen after each; fails on one that does not open. What each screen fills in from the backend, and any
// error that it logs, comes within its time. The screens named after the time are left out, for a backend that
// cannot fill them; a name that is no lobby screen fails.
void OpenLobbyScreens(ScriptRunner& runner, Arguments arguments) {
    const float seconds = arguments.Number();
    std::set<std::string, std::less<>> leftOut;
    std::istringstream names{arguments.Text()};
    for (std::string name; names >> name;) {
        if (std::ranges::none_of(LobbyScreens(), [&](const LobbyScreen& screen) { return screen.name == name; })) {
            throw ScriptError{Format("{0} is no screen of the lobby", name)};
        }
        leftOut.insert(name);
    }
    if (Scene::Name() != "selection" || !UISelection::Instance()) throw ScriptError{"the lobby is not running"};
    for (const LobbyScreen& screen : LobbyScreens()) {
        if (leftOut.contains(screen.name)) continue;
        runner.Output() << "opening " << screen.name << "\n";
        screen.open();
        const auto isOpen = [&] { return std::ranges::count(OpenScreens(), screen.name) > 0; };
        if (!runner.WaitUntil(isOpen, LongestOpening)) throw ScriptError{Format("{0} did not open", screen.name)};
        runner.Wait(seconds);
        GoHome();
        runner.Wait(HomeAgain);
    }
    runner.Output().flush();
}

const DriveCommand command{"open-lobby-screens SECONDS [LEFT_OUT...]", &OpenLobbyScreens};

}  // namespace

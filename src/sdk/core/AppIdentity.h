#pragma once

// The app as the maker's services know it: its id and signature and its distribution channel, all from the common
// configuration; the mediator between the game's wish to quit and an SDK that confirms a quit in its own dialog; and
// small device answers and debug aids.

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Describe.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "sdk/core/Singleton.h"

namespace Zuv {

namespace AppIdentifier {
// Read once (again after Reset); "" when the configuration has none. A missing or placeholder value is warned of.
const std::string& Id();
// A secret: never log or show it.
const std::string& Sig();
std::string GetGameChannel();  // "invalid" when none
void Reset();
void PrintId();
}  // namespace AppIdentifier

enum class GameChannel { TapTap = 0, DouYin = 1, AppStoreTWHK = 2, GooglePlay = 3 };
ENUM_NAMES(GameChannel, TapTap, DouYin, AppStoreTWHK, GooglePlay)

class GameChannelManager : public SingletonClass<GameChannelManager> {
public:
    GameChannelManager();
    static GameChannel GetChannel() { return instance().currentChannel; }
    // A member's exact name or its number; TapTap, with a warning, for anything else. For tests.
    static GameChannel ParseChannel(const std::optional<std::string>& text);

private:
    GameChannel currentChannel = GameChannel::TapTap;
};

// An SDK that shows its own quit dialog subscribes QuitingEvent, and calls SDKConfirmQuitGame when the player
// confirms. Without one, Quit runs the callback at once and quits nothing itself.
class QuitingGame : public SingletonComponentClass<QuitingGame> {
public:
    Event<> QuitingEvent;

    void Quit(std::function<void()> doQuitCallback);
    // Runs the stored callback, then ends the app.
    void SDKConfirmQuitGame();

    COMPONENT(QuitingGame, SingletonComponentClass<QuitingGame>)

private:
    std::function<void()> _doQuitCallback;
};

namespace PlatformHelper::iOS {
enum class iOSStatusBarStyle { Default = 0, LightContent = 1 };
bool IsiPhoneX(std::string_view deviceModel);
inline bool WindowHasSafeArea() {
    return false;
}
inline void SetStatusBarHidden(bool) {}
inline void SetStatusBarStyle(iOSStatusBarStyle) {}
}  // namespace PlatformHelper::iOS

// Counts the exceptions that reached the framework's trap, and keeps the last one's text. From the first one on, the
// debug overlay shows the count and that text in red.
namespace DebugMgr {
void processException(const std::exception& e);
int ExceptionCount();
const std::string& LastException();
}  // namespace DebugMgr

namespace ExceptionHandler {
// Counts the exception and logs it as two error lines.
void trap(const std::exception& e);
}  // namespace ExceptionHandler

namespace ExceptionHelper {
// Raises the exception again, on every platform.
[[noreturn]] void ThrowOnEditor(const std::exception_ptr& e);
}  // namespace ExceptionHelper

// The developer pages' immediate-mode buttons.
namespace IMGUIHelper {
// Draws a button of that width and height with its top left corner at `position` (pixels from the screen's top left),
// in the overlay's drawing pass under way; runs the callback, when there is one, when it is pressed.
void DrawButton(std::string_view label, const std::function<void()>& callback, float width, float height,
                Vec2 position = {});
}  // namespace IMGUIHelper

}  // namespace Zuv

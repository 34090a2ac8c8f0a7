/*
 * Answers who the app is from the "AutoBuild" section of the common configuration, and holds a few
 * small framework services beside it. The id and signature are loaded together on first use and
 * kept until Reset, while the channel enumeration is parsed once, when its manager is constructed.
 * Quitting passes through a stored callback that either runs at once or waits for an SDK's
 * confirmation. Trapped exceptions are recorded in shared state that the debug overlay reads
 * whenever it draws.
 */
#include "sdk/core/AppIdentity.h"

#include "engine/core/AppStatic.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "sdk/core/CommonConfig.h"
#include "sdk/core/Helper.h"
#include "sdk/core/KeyChain.h"
#include "sdk/core/ReflectionHelper.h"
#include "sdk/core/ZuvFramework.h"

namespace Zuv {

namespace AppIdentifier {
namespace {

struct Identity {
    std::optional<std::string> id, sig;
};

// Gives the state without loading it, so Reset can clear it without first reading the
// configuration.
Identity& Stored() {
    static AppStatic<Identity> identity;
    return *identity;
}

Identity& Loaded() {
    Identity& state = Stored();
    // An empty string counts as loaded; only a value never read, or cleared by Reset, leads to
    // another read. A missing or placeholder value is warned of but still kept and put in the
    // keychain.
    if (!state.id || !state.sig) {
        ZuvFramework::InitLoad();
        state.id = ZuvCommonConfigDatabaseRuntime::GetString("AutoBuild", "AppId", "");
        state.sig = ZuvCommonConfigDatabaseRuntime::GetString("AutoBuild", "AppSecret", "");
        // The desktop build may have neither: then nothing goes to the maker's services.
        if (state.id->empty() || state.id == "test-id") Log::Warning("Load AppId Error");
        if (state.sig->empty() || state.sig == "test-id") Log::Warning("Load AppSecret Error");
        KeyChain::KeychainManager::Put(ZuvFrameworkConstants::KEY_APPID, *state.id,
                                       ApplicationHelper::BundleIdentifier());
        KeyChain::KeychainManager::Put(ZuvFrameworkConstants::KEY_APPSIG, *state.sig,
                                       ApplicationHelper::BundleIdentifier());
    }
    return state;
}

}  // namespace

// The reference points into the stored identity, and Reset destroys that string, so do not hold it
// across a Reset.
const std::string& Id() {
    return *Loaded().id;
}

const std::string& Sig() {
    return *Loaded().sig;
}

// Asks the configuration on each call and gives the raw text, unlike GameChannelManager, which
// falls back to TapTap.
std::string GetGameChannel() {
    return ZuvCommonConfigDatabaseRuntime::GetString("AutoBuild", "GameChannel", "invalid");
}

void Reset() {
    Identity& state = Stored();
    state.id.reset();
    state.sig.reset();
}

void PrintId() {
    ZuvFramework::Log("AppId: " + Id());
}

}  // namespace AppIdentifier

GameChannelManager::GameChannelManager()
    : currentChannel(ParseChannel(ZuvCommonConfigDatabaseRuntime::GetText("AutoBuild", "GameChannel"))) {}

GameChannel GameChannelManager::ParseChannel(const std::optional<std::string>& text) {
    // Absent or empty text means TapTap without a warning.
    if (!text || text->empty()) return GameChannel::TapTap;
    if (const auto named = ParseEnum<GameChannel>(*text)) return *named;
    // The upper bound is the number of the last GameChannel member and must grow with the
    // enumeration. "2" gives AppStoreTWHK; "7" is warned of and gives TapTap.
    if (const auto number = TryParse<int>(*text); number && *number >= 0 && *number <= 3) {
        return static_cast<GameChannel>(*number);
    }
    Log::Warning("Parse Channel Failedm: {},make sure enum GameChannel contains valid define.", *text);
    return GameChannel::TapTap;
}

void QuitingGame::Quit(std::function<void()> doQuitCallback) {
    // Stored before the event is raised, because a listener may call SDKConfirmQuitGame from
    // within it.
    _doQuitCallback = std::move(doQuitCallback);
    if (QuitingEvent.HasListeners()) {
        QuitingEvent();
    } else if (_doQuitCallback) {
        _doQuitCallback();
    }
}

void QuitingGame::SDKConfirmQuitGame() {
    // The app ends even when no callback was stored.
    if (_doQuitCallback) _doQuitCallback();
    Device::Quit();
}

namespace PlatformHelper::iOS {
// Matches anywhere in the text, so the identifier may have other words around it.
bool IsiPhoneX(std::string_view deviceModel) {
    return Contains(deviceModel, "iPhone10,3") || Contains(deviceModel, "iPhone10,6");
}
}  // namespace PlatformHelper::iOS

namespace DebugMgr {
namespace {
struct Record {
    int count = 0;
    std::string text;
    bool shown = false;
};

Record& State() {
    static AppStatic<Record> record;
    return *record;
}

void DrawCount() {
    constexpr Color Red{1, 0, 0, 1};
    const Record& record = State();
    Graphics::OverlayLabel({10, 10}, Format("Eception count: {0}", record.count), Red);
    Graphics::OverlayLabel({10, 30}, record.text, Red);
}
}  // namespace

void processException(const std::exception& e) {
    Record& record = State();
    ++record.count;
    // Copied, since the text of what() need not outlive the exception.
    record.text = e.what();
    // DrawCount is added only once; it reads the record afresh at each drawing, so later
    // exceptions need only update the record.
    if (!record.shown) {
        record.shown = true;
        Graphics::OnOverlay().Add(Unowned, &DrawCount);
    }
}

int ExceptionCount() {
    return State().count;
}

const std::string& LastException() {
    return State().text;
}
}  // namespace DebugMgr

void IMGUIHelper::DrawButton(std::string_view label, const std::function<void()>& callback, float width, float height,
                             Vec2 position) {
    // The button is drawn even without a callback, as the overlay call comes first in the
    // condition.
    if (Graphics::OverlayButton({position, {width, height}}, label) && callback) callback();
}

namespace ExceptionHandler {
void trap(const std::exception& e) {
    DebugMgr::processException(e);
    Log::Error("{}", typeid(e).name());
    Log::Error("{}", e.what());
}
}  // namespace ExceptionHandler

namespace ExceptionHelper {
// `e` must hold an exception: rethrowing a null pointer is undefined.
void ThrowOnEditor(const std::exception_ptr& e) {
    std::rethrow_exception(e);
}
}  // namespace ExceptionHelper

}  // namespace Zuv

// The registration below gives the channel as its enumerator's name, such as "TapTap", not as its
// number.
DEFINE_COMPONENT(Zuv::QuitingGame)
ZUV_REGISTER_CLASS(Zuv::GameChannelManager,
                   .staticMethods = {{"GetChannel", [] { return EnumName(Zuv::GameChannelManager::GetChannel()); }}})

/*
 * Holds the framework's shared state and lets the rest of the program reach the native layer, the
 * session and the hooks wired in from outside. The state sits in one AppStatic object behind
 * Get(), and the hook accessors return references into it, so assigning to the result installs a
 * hook. initNativeSDK must run before the native queries, which otherwise answer as if there were
 * no native side.
 */
#include "sdk/core/ZuvFramework.h"

#include "engine/core/AppStatic.h"
#include "sdk/core/ReflectionHelper.h"
#include "sdk/core/bridge/NativeSide.h"

namespace Zuv {

namespace {

struct State {
    bool inited = false;
    bool isSupport = false;
    std::string userSession;
    std::function<std::string()> accountId;
    // Has a default that returns none, so it can be called before anything is wired; `accountId`
    // starts empty and GetAccountId checks it.
    std::function<std::optional<std::string>()> referCode = [] { return std::optional<std::string>{}; };
    ZuvFramework::ExceptionReporter reporter;
};

State& Get() {
    static AppStatic<State> state;
    return *state;
}

}  // namespace

void WriteFrameworkLine(std::string_view prefix, std::string_view text) {
    ::Log::Write(LogLevel::Info, "[" + std::string{prefix} + "]" + std::string{text});
}

void ZuvFramework::InitLoad() {
    // exchange sets the flag and returns its old value, so repeated calls end here.
    if (std::exchange(Get().inited, true)) return;
    Log("ZuvFramework init");
}

void ZuvFramework::initNativeSDK() {
    // The answer is stored, not asked again: a change in the native side is noticed only at the
    // next call of this method.
    Get().isSupport = NativeBridge::Current().HasApplication();
    Log(std::string{"ZuvApplication is Supported: "} + (Get().isSupport ? "True" : "False"));
}

bool ZuvFramework::IsNativeSupported() {
    return Get().isSupport;
}

std::optional<std::string> ZuvFramework::getNativeGlobalData(std::string_view key) {
    if (!Get().isSupport) return std::nullopt;
    return NativeBridge::Current().GetGlobalData(key);
}

bool ZuvFramework::HasNativeSDKObject(std::string_view sdkid) {
    // The bridge is not asked at all while support is off.
    return Get().isSupport && NativeBridge::Current().HasSDKObject(sdkid);
}

void ZuvFramework::SetUserSession(std::string session) {
    Get().userSession = std::move(session);
}

const std::string& ZuvFramework::getUserSession() {
    return Get().userSession;
}

std::function<std::string()>& ZuvFramework::Delegate_LoginGetAccountId() {
    return Get().accountId;
}

std::string ZuvFramework::GetAccountId() {
    const auto& provider = Get().accountId;
    if (!provider) throw std::logic_error{"Login Manager not inited"};
    return provider();
}

std::function<std::optional<std::string>()>& ZuvFramework::Delegate_PromotionGetReferCode() {
    return Get().referCode;
}

ZuvFramework::ExceptionReporter& ZuvFramework::EventReporter() {
    return Get().reporter;
}

void ZuvFramework::ReportException(std::string_view msg, const std::exception& e) {
    // The reporter is optional; without one the exception still leaves a line in the log.
    if (const auto& report = Get().reporter) {
        report("FrameworkException", msg, e.what(), 0);
    } else {
        Log("ZuvFramework==>EventReporter is null, abort. FrameworkException " + std::string{msg} + ": " + e.what());
    }
}

void ZuvFramework::ShowNativeSimpleAlert(std::string_view title, std::string_view message,
                                         std::string_view /*confirm*/) {
    Log(Format("ZuvFrameworkNativeShowSimpleAlert {0}-{1}", title, message));
}

void ZuvFramework::InitOnLoadModules() {
    std::string lines;
    for (const ClassInfo* module : ReflectionHelper::GetTypesByPrefix("Zuv.ZuvModule")) {
        const auto version = ReflectionHelper::GetFieldValue(*module, "Version");
        // Null for a missing field and also for one that holds a number, so both print "Null". A
        // class Zuv.ZuvModuleSupport with the text "0.14.6" prints "ZuvModuleSupport - 0.14.6".
        const auto* text = version ? std::get_if<std::string>(&*version) : nullptr;
        if (!lines.empty()) lines += '\n';
        lines += Format("{0} - {1}", module->Name(), text ? *text : "Null");
    }
    Log(lines);
}

namespace AppEntry {
namespace {
bool& Entered() {
    static AppStatic<bool> entered;
    return *entered;
}
}  // namespace

void Entry() {
    Entered() = true;
}

bool IsEntered() {
    return Entered();
}
}  // namespace AppEntry

}  // namespace Zuv

#pragma once

// The framework's fixed points: its one-time start, its log, the user session and account-id slot, and the link to
// the native application layer. Everything else starts on first use.

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/core/ZuvLog.h"

namespace Zuv {

// Keys shared by the framework's modules.
namespace ZuvFrameworkConstants {
inline constexpr std::string_view KEY_APPID = "zuv.app.appid";
inline constexpr std::string_view KEY_APPSIG = "zuv.app.appsig";
inline constexpr std::string_view KEY_NATIVE_REFERRAL_ID = "zuv.native.data.referral_id";
inline constexpr std::string_view KEY_NATIVE_REFERRAL_CODE = "zuv.native.data.referral_code";
inline constexpr std::string_view KEY_REFER = "refer";
inline constexpr std::string_view KEY_REFER_USER = "refer-user";
inline constexpr std::string_view KEY_REFER_CODE = "refer-code";
inline constexpr std::string_view KEY_REFER_APP = "refer-app";
}  // namespace ZuvFrameworkConstants

class ZuvFramework {
public:
    // The first call of a run logs "ZuvFramework init"; later ones do nothing.
    static void InitLoad();

    // Verbose lines are dropped.
    template <class Info>
    static void Log(const Info& info, bool isverbose = false) {
        if (!isverbose) LogInternal(info);
    }
    template <class Info>
    static void LogInternal(const Info& info, int /*level*/ = FrameworkInfoLevel) {
        WriteFrameworkLine("Zuv", Detail::LogText(info));
    }
    template <class Info>
    static void LogInternal(const Info& info, std::string_view prefix, int /*level*/ = FrameworkInfoLevel) {
        WriteFrameworkLine(prefix, Detail::LogText(info));
    }

    // Load-time hook: asks the native side whether its application layer is there.
    static void initNativeSDK();
    static bool IsNativeSupported();
    // Empty without the native application layer.
    static std::optional<std::string> getNativeGlobalData(std::string_view key);
    static bool HasNativeSDKObject(std::string_view sdkid);

    static void SetUserSession(std::string session);
    static const std::string& getUserSession();

    // Filled by the login module. GetAccountId throws std::logic_error "Login Manager not inited" while it is empty.
    static std::function<std::string()>& Delegate_LoginGetAccountId();
    static std::string GetAccountId();
    // Filled by the referral module; answers nothing until then.
    static std::function<std::optional<std::string>()>& Delegate_PromotionGetReferCode();

    // The framework's own reports reach analytics through hooks that lie below the analytics hub, which fills every
    // one of them when it starts (ZuvAnalytics::FillHooks):
    //
    //     EventReporter                  framework exceptions, sent by ReportException
    //     ZuvHttpRequest::SetAnalytics   the named requests: start, success, failure, time-out, loss
    //     PersistentService::analytics   cloud save
    //
    // A report made while its hook is empty writes one line to the framework's log, naming the hook, and is lost.

    // Sends the analytics event "FrameworkException" (action msg, label the error's message, value 0) to every
    // analytics service.
    static void ReportException(std::string_view msg, const std::exception& e);
    using ExceptionReporter =
        std::function<void(std::string_view category, std::string_view action, std::string_view label, int64_t value)>;
    static ExceptionReporter& EventReporter();

    // The desktop has no alert of its own: the alert is only logged.
    static void ShowNativeSimpleAlert(std::string_view title, std::string_view message, std::string_view confirm);

    // Load-time hook: logs each module descriptor's name and version.
    static void InitOnLoadModules();
};

// The entry mark, set by the load-time hook that runs before the first scene.
namespace AppEntry {
void Entry();
bool IsEntered();
}  // namespace AppEntry

}  // namespace Zuv

/*
 * Asks the phone platform for facts through the protocol wrappers, and runs Android permission
 * requests through the installed NativeSide. The queries are synchronous: send, parse, and return
 * a fallback when no reply comes. Permission requests are answered later, so a callback is filed
 * under a one-time code, the code travels with the request, and the result that carries it back
 * finds the callback and removes it. The support probe and the pending callbacks are the state
 * kept between calls.
 */
#include "sdk/core/bridge/ZuvNative.h"

#include <cmath>
#include <map>

#include "engine/core/AppStatic.h"
#include "sdk/core/Helper.h"
#include "sdk/core/ZuvEnums.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/bridge/NativeSide.h"
#include "sdk/core/bridge/ProtocolWrappers.h"

namespace Zuv {

namespace ZuvNative {

// The receivers of the two native protocols; they add nothing to the wrappers.
class IOSReceiver : public ZuvNativeIOSProtocol<IOSReceiver> {};
class AndroidReceiver : public ZuvNativeAndroidProtocol<AndroidReceiver> {};

namespace {

using Android = ZuvNativeAndroidProtocol<AndroidReceiver>;
using IOS = ZuvNativeIOSProtocol<IOSReceiver>;

struct Support {
    bool ios = false, android = false;
};

// Asks once and keeps the answer, a negative one included. On a platform that is neither iOS nor
// Android no message is sent and both flags stay false. The result is stored at the end, so an
// exception on the way leaves it unset and the next call asks again.
const Support& Probed() {
    static AppStatic<std::optional<Support>> support;
    if (!*support) {
        Support found;
        const auto dispatcher = API::APIDispatcher::instance();
        if (RuntimePlatform() == PlatformEnum::iOS) {
            // Registered before the first message, so the receiver is in place for whatever the
            // native side sends from then on.
            dispatcher->registReceiver(IOSReceiver::instance(), std::string{IOS::PROTOCOL});
            IOS::Parse_NativeIsSupport(IOS::Send_NativeIsSupport(IOS::PROTOCOL), found.ios);
        }
        if (RuntimePlatform() == PlatformEnum::Android) {
            dispatcher->registReceiver(AndroidReceiver::instance(), std::string{Android::PROTOCOL});
            Android::Parse_NativeIsSupport(Android::Send_NativeIsSupport(Android::PROTOCOL), found.android);
        }
        *support = found;
    }
    return **support;
}

}  // namespace

bool NativeSupportedIOS() {
    return Probed().ios;
}

bool NativeSupportedAndroid() {
    return Probed().android;
}

int32_t Android_GetAppTargetSDKVersion() {
    int32_t version = 0;
    Android::Parse_GetAppTargetSDKVersion(Android::Send_GetAppTargetSDKVersion(Android::PROTOCOL), version);
    return version;
}

std::optional<std::string> Android_GetOSVersionRelease() {
    std::optional<std::string> version;
    Android::Parse_GetOSVersionRelease(Android::Send_GetOSVersionRelease(Android::PROTOCOL), version);
    return version;
}

int32_t Android_GetOSVersionSDK() {
    // Without a reply the result is -1, where the target version above gives 0; callers must not
    // expect the same fallback from both.
    int32_t version = -1;
    Android::Parse_GetOSVersionSDK(Android::Send_GetOSVersionSDK(Android::PROTOCOL), version);
    return version;
}

std::optional<std::string> Android_GetExternalStorageDirectory() {
    std::optional<std::string> path;
    Android::Parse_GetExternalStorageDirectory(Android::Send_GetExternalStorageDirectory(Android::PROTOCOL), path);
    return path;
}

std::string Android_GetPrimaryStorageVolumePath() {
    std::optional<std::string> path;
    Android::Parse_GetPrimaryStorageVolumePath(Android::Send_GetPrimaryStorageVolumePath(Android::PROTOCOL), path);
    // Covers no reply, a reply without a path and an empty path alike, so the caller gets a
    // non-empty path.
    return path && !path->empty() ? *path : "/storage/emulated/0";
}

std::optional<std::vector<int32_t>> IOS_GetOperationSystemVer() {
    std::optional<std::vector<int32_t>> version;
    IOS::Parse_GetOperationSystemVersion(IOS::Send_GetOperationSystemVersion(IOS::PROTOCOL), version);
    return version;
}

bool IOS_GetIsSandbox() {
    bool isSandbox = false;
    IOS::Parse_GetIsSandboxReceipt(IOS::Send_GetIsSandboxReceipt(IOS::PROTOCOL), isSandbox);
    return isSandbox;
}

SafeAreaOffset IOS_GetWindowSafeArea() {
    if (!NativeSupportedIOS()) return {};
    float top = 0, bottom = 0, left = 0, right = 0;
    IOS::Parse_WindowGetSafeAreaInsert(IOS::Send_WindowGetSafeAreaInsert(IOS::PROTOCOL), top, bottom, left, right);
    // Rounds down to whole units, so 47.9 becomes 47 and -0.5 becomes -1.
    const auto whole = [](float inset) { return static_cast<int>(std::floor(inset)); };
    // The order changes here from top, bottom, left, right to left, right, top, bottom. Insets of
    // 47.5, 34, 0 and 0 give {0, 0, 47, 34}.
    return {whole(left), whole(right), whole(top), whole(bottom)};
}

void IOS_SetStatusBarStyle(ZUV_IOS_UIStatusBarStyle style) {
    if (NativeSupportedIOS()) IOS::Send_SetStatusBarStyle(IOS::PROTOCOL, style);
}

void IOS_SetStatusBarHidden(bool hide) {
    if (NativeSupportedIOS()) IOS::Send_SetsStatusBarHidden(IOS::PROTOCOL, hide);
}

}  // namespace ZuvNative

namespace ZuvNativeAndroid {
namespace {

struct Link {
    bool isSupport = false;
    // Results come on the native side's thread; every use holds the lock.
    std::mutex lock;
    std::map<int32_t, PermissionCallback> pending;
};

Link& Get() {
    static AppStatic<Link> link;
    return *link;
}

// Must run before the request goes out: a result that arrived first would find no entry and be
// dropped.
int32_t File(PermissionCallback callback) {
    const int32_t code = BasisHelper::NewOnceToken();
    Link& link = Get();
    const std::lock_guard guard{link.lock};
    link.pending.insert_or_assign(code, std::move(callback));
    return code;
}

}  // namespace

void init() {
    try {
        // Thrown to share the handler below, so a missing activity and a failing native side both
        // end in a log line and no support.
        if (!NativeBridge::Current().HasActivity()) throw std::runtime_error{"there is no activity"};
        Get().isSupport = true;
    } catch (const std::exception& error) {
        ZuvFramework::Log(std::string{"ZuvNativeAndroid init exception: "} + error.what());
        Get().isSupport = false;
    }
}

bool isSupport() {
    return Get().isSupport;
}

int32_t checkPermission(std::string_view permission) {
    return NativeBridge::Current().CheckPermission(permission);
}

void requestPermission(const std::vector<std::string>& permissions, PermissionCallback callback) {
    const int32_t code = File(std::move(callback));
    ZuvFramework::Log("ZuvNativeAndroid request permission");
    NativeBridge::Current().RequestPermission(permissions, code);
}

void requestPermissionRational(std::string_view permission, std::string_view message, PermissionCallback callback,
                               const std::optional<std::string>& title) {
    const int32_t code = File(std::move(callback));
    ZuvFramework::Log("ZuvNativeAndroid request permission Rational");
    // The title comes before the message here, but last in this function's own parameters. Both
    // are text, so take care with the order.
    NativeBridge::Current().RequestPermissionRationale(permission, title, message, code);
}

// Ends one request. An unknown code, or a second result for the same code, finds no entry and is
// ignored, so a callback runs at most once per filing.
void processAndroidPermissionCallback(int32_t requestCode, const std::vector<std::string>& permissions,
                                      const std::vector<int32_t>& results) {
    PermissionCallback callback;
    {
        Link& link = Get();
        const std::lock_guard guard{link.lock};
        const auto found = link.pending.find(requestCode);
        if (found == link.pending.end()) return;
        // The callback is moved out and its entry erased under the lock, then run after the lock
        // is released. It may ask for another permission, and File would otherwise block on the
        // mutex this thread already holds.
        callback = std::move(found->second);
        link.pending.erase(found);
    }
    if (!callback) return;
    std::vector<AndroidPermissionStatus> statuses;
    for (const int32_t result : results) statuses.push_back(static_cast<AndroidPermissionStatus>(result));
    callback(permissions, statuses);
}

// Reads the two fields separately; a missing or null one stays an empty list. If "result" fails to
// read, permissions already read are still passed on.
void ZuvNativeProxy::onPermissionResult(int32_t requestCode, std::string_view resultJson) {
    std::vector<std::string> permissions;
    std::vector<int32_t> results;
    try {
        const auto result = JsonHelper::jsonDecode(resultJson);
        if (const auto* field = result.if_contains("permission"); field && !field->is_null()) {
            permissions = FromJson<std::vector<std::string>>(*field);
        }
        if (const auto* field = result.if_contains("result"); field && !field->is_null()) {
            results = FromJson<std::vector<int32_t>>(*field);
        }
    } catch (const FormatError& error) {
        // A result that does not read still ends its request: with no status, which counts as refused.
        ::Log::Warning("A permission result does not read: {}", error.what());
    }
    // Stands outside the try block, so a FormatError thrown by the callback is not mistaken for an
    // unreadable result.
    processAndroidPermissionCallback(requestCode, permissions, results);
}

// Counts requests filed and not yet answered; an entry goes away when its result is processed,
// even if its callback is empty.
size_t PendingRequestCount() {
    Link& link = Get();
    const std::lock_guard guard{link.lock};
    return link.pending.size();
}

}  // namespace ZuvNativeAndroid

}  // namespace Zuv

/*
 * Answers bridge calls and permission requests inside the process, with no phone layer behind it.
 * A call is parsed, matched by protocol and method against a fixed set of answers, and returned as
 * JSON text; an unlisted pair gets no reply. Permission requests are granted through a result
 * posted for later. The last part holds the single installed native side, which ZuvNativeAndroid
 * reaches through NativeBridge::Current.
 */
#include "sdk/core/bridge/DesktopNativeSide.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Threads.h"
#include "engine/storage/DataFolder.h"
#include "sdk/core/Helper.h"
#include "sdk/core/bridge/APIMessage.h"
#include "sdk/core/bridge/ZuvNative.h"

namespace Zuv {

namespace {

constexpr int32_t DesktopSDKLevel = 33;  // The level of the phones the game is built for.

// The reply to a call, by protocol and method; none for any other.
std::optional<Table> Answer(std::string_view protocol, std::string_view method) {
    const std::string dataPath = DataFolder::Path().string();
    if (protocol == "com.zuv.native.android") {
        if (method == "NativeIsSupport") return Table{{"supported", true}};
        if (method == "GetAppTargetSDKVersion" || method == "GetOSVersionSDK")
            return Table{{"version", DesktopSDKLevel}};
        if (method == "GetOSVersionRelease") return Table{{"version", ApplicationHelper::OS_VERSION()}};
        if (method == "GetExternalStorageDirectory" || method == "GetPrimaryStorageVolumePath") {
            return Table{{"path", dataPath}};
        }
        if (method == "CheckPermission") return Table{{"status", static_cast<int>(AndroidPermissionStatus::Granted)}};
    } else if (protocol == "com.zuv.native.ios") {
        if (method == "NativeIsSupport") return Table{{"supported", true}};
        if (method == "GetIsSandboxReceipt") return Table{{"isSandbox", false}};
        if (method == "WindowGetSafeAreaInsert")
            return Table{{"top", 0.0}, {"bottom", 0.0}, {"left", 0.0}, {"right", 0.0}};
        if (method == "GetOperationSystemVersion") return Table{{"version", boost::json::array{}}};
        if (method == "GetIDFA" || method == "GetIDFV") return Table{{"value", ""}};
        if (method == "CanOpenURL") return Table{{"result", false}};
    }
    return std::nullopt;
}

// Pairs the permissions with as many zeros, the code for granted, in the form onPermissionResult
// reads: the permissions a and b give "permission":["a","b"] and "result":[0,0].
std::string Granted(const std::vector<std::string>& permissions) {
    const std::vector<int> statuses(permissions.size(), 0);
    return JsonHelper::jsonEncode(Table{{"permission", ToJson(permissions)}, {"result", ToJson(statuses)}});
}

}  // namespace

void DesktopNativeSide::Receive(std::string_view /*message*/) {}

std::optional<std::string> DesktopNativeSide::ReceiveCall(std::string_view message) {
    const auto request = API::APIMessage::ParseFromJson(message);
    if (!request) return std::nullopt;
    // A missing protocol or method becomes empty text, which matches no answer. Getting an answer
    // therefore proves that both are present, and the reply below can dereference them unchecked.
    const auto answer = Answer(request->Protocol.value_or(""), request->Method.value_or(""));
    if (!answer) return std::nullopt;
    // The reply repeats the request's id; it takes none from the game's counter.
    Table reply{{API::APIMessageBase::KEY_PROTOCOL, *request->Protocol},
                {API::APIMessageBase::KEY_METHOD, *request->Method + "Ret"},
                {API::APIMessageBase::KEY_MSGID, request->MessageId}};
    // The answers' keys carry no "@", so they cannot overwrite the header set above.
    // NativeIsSupport comes back as NativeIsSupportRet with "supported" after the id.
    for (const auto& [key, value] : *answer) reply[key] = value;
    return JsonHelper::Indented(reply);
}

std::string DesktopNativeSide::QueryProtocols(std::string_view /*category*/) {
    // An empty array rather than empty text, so the result still parses as JSON.
    return "[]";
}

int DesktopNativeSide::CheckPermission(std::string_view /*permission*/) {
    return 0;
}

void DesktopNativeSide::RequestPermission(const std::vector<std::string>& permissions, int requestCode) {
    // The result text is built here, while the caller's list is alive, and moves into the task;
    // the task must not refer to the permissions themselves.
    Threads::Post([requestCode, result = Granted(permissions)] {
        ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult(requestCode, result);
    });
}

void DesktopNativeSide::RequestPermissionRationale(std::string_view permission, const std::optional<std::string>&,
                                                   std::string_view, int requestCode) {
    // Nothing is shown to the player, so the title and message are dropped and the single
    // permission is granted like a list of one.
    RequestPermission({std::string{permission}}, requestCode);
}

std::optional<std::string> DesktopNativeSide::GetGlobalData(std::string_view /*key*/) {
    return std::nullopt;
}

bool DesktopNativeSide::HasSDKObject(std::string_view /*sdkid*/) {
    return false;
}

namespace NativeBridge {
namespace {
std::unique_ptr<NativeSide>& Installed() {
    static AppStatic<std::unique_ptr<NativeSide>> side;
    return *side;
}
}  // namespace

NativeSide& Current() {
    // Creates the desktop side on first use, and again after a null one was installed. The
    // reference dies with the next Install, which destroys the side it replaces, so fetch it anew
    // instead of keeping it.
    auto& side = Installed();
    if (!side) side = std::make_unique<DesktopNativeSide>();
    return *side;
}

void Install(std::unique_ptr<NativeSide> side) {
    Installed() = std::move(side);
}

}  // namespace NativeBridge

}  // namespace Zuv

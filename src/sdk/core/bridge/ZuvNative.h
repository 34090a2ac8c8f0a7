#pragma once

// The link to the device's own platform layer: queries over the framework's two native protocols, and the activity
// link with runtime permissions. Permission results may come from any thread; a callback given here only records
// what it gets, and the main thread acts on it.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Describe.h"

namespace Zuv {

// A permission's status in the native protocol's messages.
enum class AndroidPermissionStatus : int32_t { Granted = 0, Cancel = 1, Denied = 2 };
ENUM_NAMES(AndroidPermissionStatus, Granted, Cancel, Denied)

enum class ZUV_IOS_UIStatusBarStyle : int32_t { UIStatusBarStyleDefault = 0, UIStatusBarStyleLightContent = 1 };
ENUM_NAMES(ZUV_IOS_UIStatusBarStyle, UIStatusBarStyleDefault, UIStatusBarStyleLightContent)

// Device ids; nothing in the framework core fills it.
struct ZuvNativeDeviceInfo {
    std::string IMEI, AdID, SSAID, IDFA, IDFV;
};

// Whole-number insets of the window's safe area.
struct SafeAreaOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    friend bool operator==(const SafeAreaOffset&, const SafeAreaOffset&) = default;
};

namespace ZuvNative {
// Decided once, at first use, by asking the native side of the running platform.
bool NativeSupportedIOS();
bool NativeSupportedAndroid();

int32_t Android_GetAppTargetSDKVersion();                  // 0 without an answer
std::optional<std::string> Android_GetOSVersionRelease();  // none without an answer
int32_t Android_GetOSVersionSDK();                         // -1 without an answer
std::optional<std::string> Android_GetExternalStorageDirectory();
std::string Android_GetPrimaryStorageVolumePath();  // "/storage/emulated/0" without a usable answer
std::optional<std::vector<int32_t>> IOS_GetOperationSystemVer();
bool IOS_GetIsSandbox();                                     // false without an answer
SafeAreaOffset IOS_GetWindowSafeArea();                      // zeros without support or answer
void IOS_SetStatusBarStyle(ZUV_IOS_UIStatusBarStyle style);  // nothing without support
void IOS_SetStatusBarHidden(bool hide);
}  // namespace ZuvNative

namespace ZuvNativeAndroid {

// The status of one permission as the activity reports it.
enum class AndroidPermissionStatus : int32_t { Granted = 0, Cancel = -1805, Denied = -1 };
ENUM_NAMES(AndroidPermissionStatus, Granted, Cancel, Denied)

namespace AndroidRuntimePermission {
inline constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
inline constexpr const char* READ_CALENDAR = "android.permission.READ_CALENDAR";
inline constexpr const char* WRITE_CALENDAR = "android.permission.WRITE_CALENDAR";
inline constexpr const char* CAMERA = "android.permission.CAMERA";
inline constexpr const char* GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
inline constexpr const char* ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
inline constexpr const char* ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
inline constexpr const char* USE_SIP = "android.permission.USE_SIP";
inline constexpr const char* BODY_SENSORS = "android.permission.BODY_SENSORS";
inline constexpr const char* SEND_SMS = "android.permission.SEND_SMS";
inline constexpr const char* RECEIVE_SMS = "android.permission.RECEIVE_SMS";
inline constexpr const char* READ_SMS = "android.permission.READ_SMS";
inline constexpr const char* RECEIVE_WAP_PUSH = "android.permission.RECEIVE_WAP_PUSH";
inline constexpr const char* RECEIVE_MMS = "android.permission.RECEIVE_MMS";
inline constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
inline constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
}  // namespace AndroidRuntimePermission

using PermissionCallback =
    std::function<void(const std::vector<std::string>& permissions, const std::vector<AndroidPermissionStatus>&)>;

// Load-time hook: sets up the activity link. A failure is logged and leaves isSupport false.
void init();
bool isSupport();
// The activity's answer, passed through: 0 when granted.
int32_t checkPermission(std::string_view permission);
// The callback gets one status per permission, on whatever thread the result comes.
void requestPermission(const std::vector<std::string>& permissions, PermissionCallback callback);
void requestPermissionRational(std::string_view permission, std::string_view message, PermissionCallback callback,
                               const std::optional<std::string>& title = std::nullopt);
// From the native side, any thread. A code that waits for nothing is dropped.
void processAndroidPermissionCallback(int32_t requestCode, const std::vector<std::string>& permissions,
                                      const std::vector<int32_t>& results);

// The callback object handed to the activity.
struct ZuvNativeProxy {
    // `result` holds "permission" (texts) and "result" (numbers); a missing or null field reads as empty.
    static void onPermissionResult(int32_t requestCode, std::string_view resultJson);
};

// Pending requests, for tests.
size_t PendingRequestCount();

}  // namespace ZuvNativeAndroid

}  // namespace Zuv

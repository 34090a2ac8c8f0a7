#pragma once

// The far end of the native bridge: the platform layer that a phone build talks to. The game installs the desktop
// native side; tests install a scripted one. Every call comes from the main thread. Answers that come later reach
// the game through APIDispatcher::OnReceiveMsg and ZuvNativeAndroid::ZuvNativeProxy::onPermissionResult, posted to
// the main thread.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zuv {

class NativeSide {
public:
    virtual ~NativeSide() = default;

    // The bridge dispatcher's three entries.
    virtual void Receive(std::string_view message) = 0;
    // The reply's JSON text, or nothing when there is none.
    virtual std::optional<std::string> ReceiveCall(std::string_view message) = 0;
    // The JSON text of an array of protocol names.
    virtual std::string QueryProtocols(std::string_view category) = 0;

    // The activity link. False when the platform has no activity, which leaves permissions unsupported.
    virtual bool HasActivity() = 0;
    // 0 when granted.
    virtual int CheckPermission(std::string_view permission) = 0;
    virtual void RequestPermission(const std::vector<std::string>& permissions, int requestCode) = 0;
    virtual void RequestPermissionRationale(std::string_view permission, const std::optional<std::string>& title,
                                            std::string_view message, int requestCode) = 0;

    // The native application layer: whether it is there, and its global data by key.
    virtual bool HasApplication() = 0;
    virtual std::optional<std::string> GetGlobalData(std::string_view key) = 0;
    virtual bool HasSDKObject(std::string_view sdkid) = 0;
};

namespace NativeBridge {
// The desktop native side until another is installed.
NativeSide& Current();
// For the rest of the app, or until the next call.
void Install(std::unique_ptr<NativeSide> side);
}  // namespace NativeBridge

}  // namespace Zuv

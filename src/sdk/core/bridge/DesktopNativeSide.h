#pragma once

#include "sdk/core/bridge/NativeSide.h"

namespace Zuv {

// The desktop's own native side. It answers the platform's facts at once (OS version, storage paths, no sandbox, no
// safe-area insets), grants every permission, knows no vendor SDK and no protocol, and gives no reply to anything
// else, so nothing waits for an answer that cannot come.
class DesktopNativeSide : public NativeSide {
public:
    void Receive(std::string_view message) override;
    std::optional<std::string> ReceiveCall(std::string_view message) override;
    std::string QueryProtocols(std::string_view category) override;

    bool HasActivity() override { return true; }
    int CheckPermission(std::string_view permission) override;
    void RequestPermission(const std::vector<std::string>& permissions, int requestCode) override;
    void RequestPermissionRationale(std::string_view permission, const std::optional<std::string>& title,
                                    std::string_view message, int requestCode) override;

    bool HasApplication() override { return false; }
    std::optional<std::string> GetGlobalData(std::string_view key) override;
    bool HasSDKObject(std::string_view sdkid) override;
};

}  // namespace Zuv

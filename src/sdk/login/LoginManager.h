#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Zuv {

// The sign-in providers. The numbers are stored.
enum class LoginSDKEnum {
    DummyLoginSDKInfo = 0,
    WeChatLoginSDKInfo = 3,
    SMSLoginSDKInfo = 5,
    MsdkLoginSDKInfo = 6,
    DeviceLoginSDKInfo = 7,
    FacebookLoginSDKInfo = 8,
    YsdkLoginSDKInfo = 9,
    GoogleLoginSDKInfo = 10,
    AppleLoginSDKInfo = 11,
    UCOLLoginSDKInfo = 12,
    ToutiaoLoginSDKInfo = 13,
    M4399OLLoginSDKInfo = 15,
};

using LoginTable = std::map<std::string, std::string>;

// The framework's sign-in: a provider's own authorisation, then the account service's session. This device has one
// provider, the device account; asking for any other answers ER_NO_PROVIDER (8001).
//
// The session and the device account are secrets: they are never logged and never shown.
class LoginManager {
public:
    static LoginManager& Instance();

    // Keeps "android-<id>" as the device's account.
    void SetDeviceID(const std::string& deviceId);
    bool HasProvider(LoginSDKEnum provider) const { return provider == LoginSDKEnum::DeviceLoginSDKInfo; }

    // The provider's authorisation: OnLogin(0, none, {"token": ...} and the extra entries), or 8001 without the
    // provider.
    void Login(LoginSDKEnum provider, const LoginTable& extra = {});
    // Binds a provider's tokens to the signed-in account: OnBind(0) or a non-zero code.
    void Bind(LoginSDKEnum provider, const LoginTable& tokens);
    // Calls back (8403, none) when nobody is signed in, else (0, account).
    void CheckSession(Callback<int32_t, std::string> done) const;
    // Forgets the session and the account, then raises OnLogout.
    void Logout();

    const std::string& AccountID() const { return account; }
    bool HasSession() const { return !session.empty(); }

    Event<int32_t, std::string, LoginTable> OnLogin, OnSignin, OnBind, OnUnBind, OnSessionInvalid;
    Event<> OnLogout;
    // A provider tells of a logout in its own interface, with code 0.
    Event<LoginSDKEnum, int32_t, LoginTable> OnSDKLogout;

private:
    std::string deviceAccount;
    std::string account;
    std::string session;
};

}  // namespace Zuv

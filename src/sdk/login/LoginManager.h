#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace Zuv {

class AccountClient;
struct AccountAnswer;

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

// The name by which the account service knows a provider.
std::string ProviderName(LoginSDKEnum provider);

using LoginTable = std::map<std::string, std::string>;
// A provider's options by name, each of the type that provider reads.
using LoginOptions = std::map<std::string, std::any>;

// A provider's own authorisation, such as a platform's sign-in window.
class LoginProvider {
public:
    virtual ~LoginProvider() = default;
    // Answers 0 and its tokens, "token" among them, or 8401 for a refusal and 84011 for a cancel.
    virtual void Authorise(Callback<int32_t, LoginTable> done) = 0;
    virtual void Logout() {}
    // Takes the options that it knows and leaves the others.
    virtual void SetOptions(const LoginOptions& /*options*/) {}
};

// The framework's sign-in: a provider's own authorisation, then the account service's session. A desktop has one
// provider, the device's own account; asking for any other answers ER_NO_PROVIDER (8001).
//
// The session and the device account are secrets: they are never logged and never shown.
class LoginManager {
public:
    static LoginManager& Instance();

    // The account service, or none: then a sign-in at it fails with ER_NETWORK.
    void InitWithSDK(std::shared_ptr<AccountClient> service);
    // Keeps "android-<id>" as the device's account, the device provider's token.
    void SetDeviceID(const std::string& deviceId);
    // For a platform that has more providers; replaces one that is there.
    void AddProvider(LoginSDKEnum provider, std::shared_ptr<LoginProvider> implementation);
    bool HasProvider(LoginSDKEnum provider) const;

    // OnLogin(0, none, the tokens and then the extra entries that they lack), or the provider's failure, or 8001.
    void Login(LoginSDKEnum provider, const LoginTable& extra = {});
    // At the account service. OnSignin(0, none, {"userid", "isNew" when the service said so}) once the session is
    // held and the account read; a non-zero code and its message otherwise.
    void SignIn(LoginSDKEnum provider, const LoginTable& tokens);
    // OnBind: (0, none) bound; (0, "bind conflict", {"transtoken"}) when the sign-in belongs to another account;
    // a non-zero code otherwise, 8403 when nobody is signed in.
    void Bind(LoginSDKEnum provider, const LoginTable& tokens, bool isTransfer = false);
    // (8403, none) when nobody is signed in, else (0, account) or (code, account) and then OnSessionInvalid.
    void CheckSession(Callback<int32_t, std::string> done);
    // Tells the service and, if given, the provider; raises OnLogout; forgets the session and the account.
    void Logout(std::optional<LoginSDKEnum> provider = std::nullopt);

    // Each raises its event once with the service's code: OnUnBind, OnSwitch (signed in as the other account on
    // success), OnTransfer ("迁移成功" on success). 8403 when nobody is signed in.
    void UnBind(LoginSDKEnum provider);
    void Switch(LoginSDKEnum provider, const LoginTable& tokens);
    void Transfer(LoginSDKEnum provider, const std::string& transferToken);
    // (0, none, link code) or (code, message, none).
    void LinkCreate(Callback<int32_t, std::string, std::string> done);
    // (0, none, transfer token) or (code, message, none).
    void LinkApply(const std::string& linkCode, Callback<int32_t, std::string, std::string> done);

    // What providers of other platforms take; a desktop's have no such checks, options or extra data.
    enum class LoginAgeBlockResult {
        VerifiedAndAgePass = 0,
        VerifiedAndAgeBlock,
        FailedAndResume,
        FailedAndStop,
        NotImpl = -1
    };
    enum class LoginSDKOrientation { Portrait, Landscape };
    void checkAgeBlockInfo(LoginSDKEnum provider, Callback<LoginAgeBlockResult> done) const;
    void SDKSetOrientation(LoginSDKOrientation value) { orientation = value; }
    void ReportUserInfo(LoginSDKEnum /*provider*/, const LoginTable& /*role*/) {}
    // Hands the options to the provider; nothing when the platform has no such provider.
    void SDKsetOption(LoginSDKEnum provider, const LoginOptions& options);
    std::optional<LoginTable> SDKgetExtraData(LoginSDKEnum /*provider*/, const std::string& /*data*/) const {
        return std::nullopt;
    }
    void SDKClearSession(LoginSDKEnum /*provider*/) {}

    const std::string& AccountID() const { return account; }
    const std::string& Session() const { return session; }

    Event<int32_t, std::string, LoginTable> OnLogin, OnSignin, OnBind, OnUnBind, OnSessionInvalid, OnTransfer, OnSwitch;
    Event<> OnLogout;
    // A provider tells of an account change (with its new tokens) or a logout (code 0) in its own interface.
    Event<LoginSDKEnum, int32_t, LoginTable> OnSDKAccountChange, OnSDKLogout;
    // For the game to set; the module never calls them.
    std::function<void()> OnSDKReloadGame;
    std::function<bool()> OnSDKCheckInGame;

private:
    void ReadAccount(LoginTable extra);
    void AskForField(void (AccountClient::*ask)(Callback<AccountAnswer>), const char* field,
                     Callback<int32_t, std::string, std::string> done);

    std::shared_ptr<AccountClient> service;
    std::map<LoginSDKEnum, std::shared_ptr<LoginProvider>> providers;
    std::string deviceAccount;
    std::string account;
    std::string session;
    LoginSDKOrientation orientation = LoginSDKOrientation::Landscape;
};

}  // namespace Zuv

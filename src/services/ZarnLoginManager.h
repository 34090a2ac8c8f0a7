#pragma once

#include <map>
#include <optional>
#include <string>

#include "data/LoginType.h"
#include "engine/scene/Component.h"

// The outcome of a sign-in through the framework. `session` is a secret: never log or show it.
struct ZuvLoginInfo {
    static constexpr const char* Ok = "ok";
    static constexpr const char* BindInUse = "8701";

    std::string account;
    std::string session;
    std::string error;  // "ok", or the framework's result code as text.
    LoginType type = LoginType::Device;
};

// The game's road to the framework's sign-in. Each operation answers once.
class ZarnLoginManager : public Component {
public:
    static constexpr const char* TooSoon = "1";  // The backend takes one provider sign-in every few seconds.

    static Ref<ZarnLoginManager> Instance();
    // For a toast: the message of a result code given as text.
    static std::string ErrorText(const std::string& error);
    // Whether this platform can sign in with that way; a desktop has only the device's own account.
    static bool Offers(LoginType type);

    bool isDeviceLogining = false;  // The player is signed in with this device's own account.

    // Signs out of the framework and answers true.
    void LoginOut(Callback<bool> done);
    // Signs in with that provider at the account service. While a device account is signed in, binds the provider to
    // it instead, which answers "8701" when the provider's sign-in belongs to another account.
    void GetLoginInfo(LoginType type, Callback<ZuvLoginInfo> done);
    // Signs in again with the provider sign-in obtained last.
    void LoginByHash(Callback<ZuvLoginInfo> done);
    // Binds that provider to the account that is signed in. "8701": it belongs to another account, and LoginByHash
    // then switches to that one.
    void Bind(LoginType type, Callback<ZuvLoginInfo> done);

    COMPONENT(ZarnLoginManager, Component)

private:
    using Tokens = std::map<std::string, std::string>;

    void AskProvider(LoginType type, Callback<LoginType, Tokens> then, Callback<ZuvLoginInfo> done);
    void SignIn(LoginType type, const Tokens& tokens, Callback<ZuvLoginInfo> done);
    void BindTokens(LoginType type, const Tokens& tokens, Callback<ZuvLoginInfo> done);

    // The provider sign-in obtained last, for LoginByHash. Secrets.
    std::optional<LoginType> lastProvider;
    Tokens lastTokens;
};

/*
 * Signs the player in by two steps that the caller joins: Login asks a provider for its tokens,
 * and SignIn takes tokens to the account service, holds the session it answers with and reads the
 * account before OnSignin reports success. Bind, UnBind, Switch, Transfer, the link calls and
 * CheckSession need that session and answer ER_NOT_SIGNED_IN at once when it is empty. The session
 * is held both here and in the client, so a change here is followed by SetSession. Results arrive
 * through the events or the given callback, sometimes before the call returns.
 */
#include "sdk/login/LoginManager.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/login/AccountService.h"
#include "sdk/login/RetCode.h"

namespace Zuv {
namespace {

AppStatic<LoginManager> instance;

constexpr int32_t Code(RetCode code) {
    return static_cast<int32_t>(code);
}

std::string Message(RetCode code) {
    return RetCodeMessage(Code(code));
}

// The device's own account, which needs no window.
class DeviceProvider : public LoginProvider {
public:
    explicit DeviceProvider(const std::string& account) : account(account) {}
    // Answers before it returns, so a device login raises OnLogin while Login is still running.
    void Authorise(Callback<int32_t, LoginTable> done) override { done(Code(RetCode::OK), {{"token", account}}); }

private:
    // A reference to the manager's own string, not a copy: a provider made by InitWithSDK before
    // the id is known still answers with the account that SetDeviceID writes later. The provider
    // must not outlive that string.
    const std::string& account;
};

AccountAnswer Failure(RetCode code) {
    return {Code(code), Message(code), {}, false};
}

// Hands on one field of the answer, which must carry it.
void Hand(const AccountAnswer& answer, const char* field, const Callback<int32_t, std::string, std::string>& done) {
    const auto found = answer.fields.find(field);
    // The code is tested before the field: a refusal keeps its own code and message, while code 0
    // without the field, say no "linkcode", becomes ER_SERVER (1003).
    if (answer.code != 0) return done(answer.code, answer.message, {});
    if (found == answer.fields.end()) return done(Code(RetCode::ER_SERVER), Message(RetCode::ER_SERVER), {});
    done(Code(RetCode::OK), {}, found->second);
}

// An answer that lacks what it should carry is the service's fault.
void Refuse(Event<int32_t, std::string, LoginTable>& event, const AccountAnswer& answer) {
    // A refusal without words of its own says what its code means.
    if (answer.code != 0)
        return event(answer.code, answer.message.empty() ? RetCodeMessage(answer.code) : answer.message, {});
    // Reached with code 0 only, when the caller found a field missing or empty; passing that 0 on
    // would look like success.
    event(Code(RetCode::ER_SERVER), Message(RetCode::ER_SERVER), {});
}

}  // namespace

// These names travel to the account service in SignIn, Bind, UnBind, Switch and Transfer, so a
// changed string names another provider there. A value without a case of its own ends as "dummy".
std::string ProviderName(LoginSDKEnum provider) {
    switch (provider) {
        case LoginSDKEnum::DeviceLoginSDKInfo: return "device";
        case LoginSDKEnum::WeChatLoginSDKInfo: return "wechat";
        case LoginSDKEnum::FacebookLoginSDKInfo: return "facebook";
        case LoginSDKEnum::GoogleLoginSDKInfo: return "google";
        case LoginSDKEnum::AppleLoginSDKInfo: return "apple";
        case LoginSDKEnum::ToutiaoLoginSDKInfo: return "toutiao";
        case LoginSDKEnum::SMSLoginSDKInfo: return "sms";
        case LoginSDKEnum::MsdkLoginSDKInfo: return "msdk";
        case LoginSDKEnum::YsdkLoginSDKInfo: return "ysdk";
        case LoginSDKEnum::UCOLLoginSDKInfo: return "uc";
        case LoginSDKEnum::M4399OLLoginSDKInfo: return "4399";
        case LoginSDKEnum::DummyLoginSDKInfo: break;
    }
    return "dummy";
}

LoginManager& LoginManager::Instance() {
    return *instance;
}

void LoginManager::InitWithSDK(std::shared_ptr<AccountClient> accountService) {
    service = std::move(accountService);
    // try_emplace leaves an existing entry alone, so a device provider set earlier through
    // AddProvider stays. InitWithSDK and SetDeviceID both do this and can therefore come in either
    // order.
    providers.try_emplace(LoginSDKEnum::DeviceLoginSDKInfo, std::make_shared<DeviceProvider>(deviceAccount));
}

void LoginManager::SetDeviceID(const std::string& deviceId) {
    // The string is assigned in place, so a device provider that already refers to it answers with
    // the new account from here on.
    deviceAccount = "android-" + deviceId;
    providers.try_emplace(LoginSDKEnum::DeviceLoginSDKInfo, std::make_shared<DeviceProvider>(deviceAccount));
}

void LoginManager::AddProvider(LoginSDKEnum provider, std::shared_ptr<LoginProvider> implementation) {
    providers[provider] = std::move(implementation);
}

void LoginManager::SDKsetOption(LoginSDKEnum provider, const LoginOptions& options) {
    const auto found = providers.find(provider);
    // Options for an absent provider are logged by name and dropped; they are not kept for a
    // provider added later.
    if (found == providers.end()) return Log::Info("[Login] no provider {} for its options", ProviderName(provider));
    found->second->SetOptions(options);
}

bool LoginManager::HasProvider(LoginSDKEnum provider) const {
    return providers.contains(provider);
}

// Gets tokens from the provider only: the account service is not asked and no session is made. The
// caller passes the tokens of OnLogin on to SignIn.
void LoginManager::Login(LoginSDKEnum provider, const LoginTable& extra) {
    const auto found = providers.find(provider);
    if (found == providers.end()) {
        Log::Info("[Login] no provider {}", ProviderName(provider));
        return OnLogin(Code(RetCode::ER_NO_PROVIDER), Message(RetCode::ER_NO_PROVIDER), {});
    }
    // The callback uses this when the provider answers, which may be much later, so the manager
    // must still exist then. The extra entries are copied because the caller's table may be gone.
    found->second->Authorise({Unowned, [this, extra](int32_t code, LoginTable tokens) {
                                  if (code != 0) return OnLogin(code, RetCodeMessage(code), {});
                                  // insert keeps entries that are already there, so the provider
                                  // wins over the caller: tokens {"token": "a"} with extra
                                  // {"token": "b", "META": "m"} give {"token": "a", "META": "m"}.
                                  tokens.insert(extra.begin(), extra.end());
                                  OnLogin(Code(RetCode::OK), {}, tokens);
                              }});
}

// Runs two requests in a row, the sign-in and then ReadAccount, and raises OnSignin once at the
// end of whichever path is taken. The tokens are copied into the callback for their "META" entry.
void LoginManager::SignIn(LoginSDKEnum provider, const LoginTable& tokens) {
    if (!service) return OnSignin(Code(RetCode::ER_NETWORK), Message(RetCode::ER_NETWORK), {});
    service->SignIn(ProviderName(provider), tokens,
                    {Unowned, [this, tokens](const AccountAnswer& answer) {
                         const auto held = answer.fields.find("session");
                         // An empty session counts as none, because the other methods read an
                         // empty string as nobody signed in. Code 0 with such a session is
                         // reported as ER_SERVER.
                         if (answer.code != 0 || held == answer.fields.end() || held->second.empty()) {
                             return Refuse(OnSignin, answer);
                         }
                         session = held->second;
                         // The client must have the session before ReadAccount, whose request is
                         // answered for the account that the session belongs to.
                         service->SetSession(session);
                         LoginTable extra;
                         // The entry is present only for a new account; listeners test for the
                         // key, as there is no "false".
                         if (answer.isNew) extra["isNew"] = "true";
                         if (const auto meta = tokens.find("META"); meta != tokens.end()) extra["META"] = meta->second;
                         ReadAccount(std::move(extra));
                     }});
}

// Second half of SignIn: completes the table with "userid" and reports success. It uses the
// service without a check, so the caller must have made sure that there is one.
void LoginManager::ReadAccount(LoginTable extra) {
    service->GetAccount({Unowned, [this, extra](const AccountAnswer& answer) mutable {
                             const auto id = answer.fields.find("userid");
                             if (answer.code != 0 || id == answer.fields.end()) {
                                 // A session whose account cannot be read is dropped on both
                                 // sides, so a failed OnSignin leaves no session behind and the
                                 // next Bind or CheckSession answers 8403.
                                 session.clear();
                                 service->SetSession({});
                                 return Refuse(OnSignin, answer);
                             }
                             account = id->second;
                             extra["userid"] = account;
                             OnSignin(Code(RetCode::OK), {}, extra);
                         }});
}

void LoginManager::Bind(LoginSDKEnum provider, const LoginTable& tokens, bool isTransfer) {
    if (!service || session.empty()) {
        return OnBind(Code(RetCode::ER_NOT_SIGNED_IN), Message(RetCode::ER_NOT_SIGNED_IN), {});
    }
    service->Bind(ProviderName(provider), tokens, isTransfer,
                  {Unowned, [this](const AccountAnswer& answer) {
                       const auto transfer = answer.fields.find("transtoken");
                       // A conflict that comes with a transfer token is reported as code 0, so
                       // listeners must look at the message or the table to tell it from a
                       // finished bind. Code 8701 without "transtoken" goes on unchanged as a
                       // failure.
                       if (answer.code == Code(RetCode::ER_BIND_AUTH_IN_USE) && transfer != answer.fields.end()) {
                           return OnBind(Code(RetCode::OK), "bind conflict", {{"transtoken", transfer->second}});
                       }
                       OnBind(answer.code, answer.message, {});
                   }});
}

// Asks for the account again merely to see whether the service still accepts the session; the
// account passed to the callback is the one already held, not one from the answer.
void LoginManager::CheckSession(Callback<int32_t, std::string> done) {
    if (!service || session.empty()) return done(Code(RetCode::ER_NOT_SIGNED_IN), {});
    service->GetAccount({Unowned, [this, done](const AccountAnswer& answer) {
                             done(answer.code, account);
                             // Raised after the callback and for every non-zero code, a timeout
                             // (1002) included. The session is kept here; dropping it is left to
                             // the listener, for example through Logout.
                             if (answer.code != 0) OnSessionInvalid(answer.code, answer.message, {});
                         }});
}

void LoginManager::Logout(std::optional<LoginSDKEnum> provider) {
    // Sent while the client still holds the session, which tells the service whom to sign out. The
    // empty callback means that the answer is not awaited, so the rest runs even when the service
    // is silent.
    if (service && !session.empty()) service->Logout({});
    if (provider) {
        if (const auto found = providers.find(*provider); found != providers.end()) found->second->Logout();
    }
    // Raised before the fields are cleared, so listeners can still read AccountID and Session of
    // the player who leaves.
    OnLogout();
    account.clear();
    session.clear();
    if (service) service->SetSession({});
}

void LoginManager::UnBind(LoginSDKEnum provider) {
    // Refuse finds a non-zero code and raises the event with 8403 and its text, so a call without
    // a session is answered through the same event as one that reached the service.
    if (!service || session.empty()) return Refuse(OnUnBind, Failure(RetCode::ER_NOT_SIGNED_IN));
    service->UnBind(ProviderName(provider),
                    {Unowned, [this](const AccountAnswer& answer) { OnUnBind(answer.code, answer.message, {}); }});
}

void LoginManager::Switch(LoginSDKEnum provider, const LoginTable& tokens) {
    if (!service || session.empty()) return Refuse(OnSwitch, Failure(RetCode::ER_NOT_SIGNED_IN));
    service->Switch(ProviderName(provider), tokens, {Unowned, [this](const AccountAnswer& answer) {
                                                         const auto held = answer.fields.find("session");
                                                         // A refusal or a missing session leaves the held
                                                         // session and account untouched, so the player stays
                                                         // signed in as before.
                                                         if (answer.code != 0 || held == answer.fields.end())
                                                             return Refuse(OnSwitch, answer);
                                                         session = held->second;
                                                         service->SetSession(session);
                                                         // The id is optional in this answer. Without it the
                                                         // account stays as it was, and the event carries
                                                         // that value.
                                                         if (const auto id = answer.fields.find("userid");
                                                             id != answer.fields.end())
                                                             account = id->second;
                                                         OnSwitch(Code(RetCode::OK), {}, {{"userid", account}});
                                                     }});
}

void LoginManager::Transfer(LoginSDKEnum provider, const std::string& transferToken) {
    if (!service || session.empty()) return Refuse(OnTransfer, Failure(RetCode::ER_NOT_SIGNED_IN));
    service->Transfer(ProviderName(provider), transferToken, {Unowned, [this](const AccountAnswer& answer) {
                                                                  // Neither the session nor the account changes on a
                                                                  // transfer, whatever the answer is.
                                                                  if (answer.code != 0)
                                                                      return OnTransfer(answer.code, answer.message,
                                                                                        {});
                                                                  OnTransfer(Code(RetCode::OK), "迁移成功", {});
                                                              }});
}

void LoginManager::LinkCreate(Callback<int32_t, std::string, std::string> done) {
    AskForField(&AccountClient::LinkCreate, "linkcode", std::move(done));
}

void LoginManager::LinkApply(const std::string& linkCode, Callback<int32_t, std::string, std::string> done) {
    // AskForField takes only operations whose sole argument is the callback, so this one, with its
    // link code, repeats the session check and calls Hand itself.
    if (!service || session.empty())
        return done(Code(RetCode::ER_NOT_SIGNED_IN), Message(RetCode::ER_NOT_SIGNED_IN), {});
    service->LinkApply(linkCode, {Unowned, [done](const AccountAnswer& answer) { Hand(answer, "transtoken", done); }});
}

// Runs the client operation that the member pointer names and hands one field of its answer to the
// callback. The field name is kept as a bare pointer until the answer comes, so it must be a
// string literal or live as long.
void LoginManager::AskForField(void (AccountClient::*ask)(AccountClient::Done), const char* field,
                               Callback<int32_t, std::string, std::string> done) {
    if (!service || session.empty())
        return done(Code(RetCode::ER_NOT_SIGNED_IN), Message(RetCode::ER_NOT_SIGNED_IN), {});
    (service.get()->*ask)({Unowned, [done, field](const AccountAnswer& answer) { Hand(answer, field, done); }});
}

void LoginManager::checkAgeBlockInfo(LoginSDKEnum /*provider*/, Callback<LoginAgeBlockResult> done) const {
    // The same answer for every provider, given before the call returns.
    done(LoginAgeBlockResult::NotImpl);
}

}  // namespace Zuv

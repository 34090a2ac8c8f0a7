/*
 * Turns the framework's event-based sign-in into calls that answer through a callback. A sign-in
 * has two stages: AskProvider obtains tokens from the provider, then SignIn or BindTokens hands
 * them to the account service. The tokens obtained last stay in the component, so LoginByHash can
 * repeat the second stage without asking the provider again. isDeviceLogining decides whether
 * GetLoginInfo signs in or binds.
 */
#include "services/ZarnLoginManager.h"

#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "sdk/login/LoginManager.h"
#include "sdk/login/RetCode.h"

DEFINE_COMPONENT(ZarnLoginManager)

namespace {

using Zuv::LoginManager;

Zuv::LoginSDKEnum ProviderOf(LoginType type) {
    using enum Zuv::LoginSDKEnum;
    switch (type) {
        case LoginType::Device: return DeviceLoginSDKInfo;
        case LoginType::WeChat: return WeChatLoginSDKInfo;
        case LoginType::Toutiao: return ToutiaoLoginSDKInfo;
        case LoginType::Facebook: return FacebookLoginSDKInfo;
        case LoginType::Google: return GoogleLoginSDKInfo;
        case LoginType::Apple: return AppleLoginSDKInfo;
        case LoginType::Count: break;
    }
    // Count and any value outside the enumeration end here, so the framework is still given a
    // provider value.
    return DummyLoginSDKInfo;
}

// The code travels as decimal text, which ErrorText parses back into a message.
ZuvLoginInfo Failure(int32_t code, LoginType type) {
    return {{}, {}, ToText(code), type};
}

// Account and session are read from the framework at this moment, so call it only once a result
// has reported success.
ZuvLoginInfo SignedIn(LoginType type) {
    return {LoginManager::Instance().AccountID(), LoginManager::Instance().Session(), ZuvLoginInfo::Ok, type};
}

// The framework answers through events: this hears the next one for one call.
template <class Handler>
void Once(Event<int32_t, std::string, Zuv::LoginTable>& event, Object* owner, Handler handler) {
    // A listener left by an earlier call of this owner goes first, so one result cannot run two
    // handlers.
    event.Remove(owner);
    // late-capture: the event outlives the listeners that it holds.
    event.Add(owner, [&event, owner, handler](int32_t code, const std::string& info, const Zuv::LoginTable& table) {
        // Removal comes before the handler: if the handler starts another operation on the same
        // event, its new listener must not be removed here.
        event.Remove(owner);
        handler(code, info, table);
    });
}

}  // namespace

Ref<ZarnLoginManager> ZarnLoginManager::Instance() {
    const Ref<ZarnLoginManager> glue = Scene::FindOrCreate<ZarnLoginManager>("ZarnLoginManager");
    glue->object->KeepAcrossScenes();
    return glue;
}

std::string ZarnLoginManager::ErrorText(const std::string& error) {
    // Text that does not parse as a number, such as "ok", gets the message of ER_UNKNOWN.
    return Zuv::RetCodeMessage(TryParse<int32_t>(error).value_or(static_cast<int32_t>(Zuv::RetCode::ER_UNKNOWN)));
}

bool ZarnLoginManager::Offers(LoginType type) {
    return LoginManager::Instance().HasProvider(ProviderOf(type));
}

void ZarnLoginManager::LoginOut(Callback<bool> done) {
    LoginManager::Instance().Logout();
    isDeviceLogining = false;
    done(true);
}

void ZarnLoginManager::AskProvider(LoginType type, Callback<LoginType, Tokens> then, Callback<ZuvLoginInfo> done) {
    Once(LoginManager::Instance().OnLogin, this,
         [this, type, then, done](int32_t code, const std::string&, const Zuv::LoginTable& tokens) {
             if (code != 0) return done(Failure(code, type));
             // Kept before the next stage runs, so that after a bind answers BindInUse,
             // LoginByHash can sign in with these same tokens. A failed request leaves the earlier
             // ones in place.
             lastProvider = type;
             lastTokens = tokens;
             then(type, tokens);
         });
    LoginManager::Instance().Login(ProviderOf(type));
}

void ZarnLoginManager::GetLoginInfo(LoginType type, Callback<ZuvLoginInfo> done) {
    // Settled before the provider is asked, so a change of the flag during the wait does not alter
    // the path.
    const bool binds = isDeviceLogining && type != LoginType::Device;
    AskProvider(type,
                {this,
                 [this, binds, done](LoginType asked, const Tokens& tokens) {
                     binds ? BindTokens(asked, tokens, done) : SignIn(asked, tokens, done);
                 }},
                done);
}

void ZarnLoginManager::LoginByHash(Callback<ZuvLoginInfo> done) {
    if (!lastProvider) return done(Failure(static_cast<int32_t>(Zuv::RetCode::ER_NOT_SIGNED_IN), LoginType::Device));
    SignIn(*lastProvider, lastTokens, std::move(done));
}

void ZarnLoginManager::Bind(LoginType type, Callback<ZuvLoginInfo> done) {
    AskProvider(type, {this, [this, done](LoginType asked, const Tokens& tokens) { BindTokens(asked, tokens, done); }},
                done);
}

void ZarnLoginManager::SignIn(LoginType type, const Tokens& tokens, Callback<ZuvLoginInfo> done) {
    Once(LoginManager::Instance().OnSignin, this, [this, type, done](int32_t code, const std::string&, const auto&) {
        if (code != 0) return done(Failure(code, type));
        // Set only on success; a failed sign-in leaves the flag as it was.
        isDeviceLogining = type == LoginType::Device;
        done(SignedIn(type));
    });
    LoginManager::Instance().SignIn(ProviderOf(type), tokens);
}

void ZarnLoginManager::BindTokens(LoginType type, const Tokens& tokens, Callback<ZuvLoginInfo> done) {
    Once(LoginManager::Instance().OnBind, this,
         [type, done](int32_t code, const std::string&, const Zuv::LoginTable& table) {
             // This case also carries code 0, so it must be tested before the success path, which
             // would otherwise report the bind as done.
             if (code == 0 && table.contains("transtoken")) {
                 return done({{}, {}, ZuvLoginInfo::BindInUse, type});
             }
             if (code != 0) return done(Failure(code, type));
             done(SignedIn(type));
         });
    LoginManager::Instance().Bind(ProviderOf(type), tokens);
}

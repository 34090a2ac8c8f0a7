#include "services/ZarnLoginManager.h"

#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "sdk/login/LoginManager.h"
#include "sdk/login/RetCode.h"

DEFINE_COMPONENT(ZarnLoginManager)

namespace {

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
    return DummyLoginSDKInfo;
}

ZuvLoginInfo Failure(int32_t code, LoginType type) {
    return {{}, {}, ToText(code), type};
}

}  // namespace

Ref<ZarnLoginManager> ZarnLoginManager::Instance() {
    const Ref<ZarnLoginManager> glue = Scene::FindOrCreate<ZarnLoginManager>("ZarnLoginManager");
    glue->object->KeepAcrossScenes();
    return glue;
}

std::string ZarnLoginManager::ErrorText(const std::string& error) {
    return Zuv::RetCodeMessage(TryParse<int32_t>(error).value_or(static_cast<int32_t>(Zuv::RetCode::ER_UNKNOWN)));
}

void ZarnLoginManager::LoginOut(Callback<bool> done) {
    Zuv::LoginManager::Instance().Logout();
    isDeviceLogining = false;
    done(true);
}

// The provider's answer comes as one event, which this listens to for that one call.
void ZarnLoginManager::AskProvider(LoginType type, Callback<ZuvLoginInfo> done) {
    auto& framework = Zuv::LoginManager::Instance();
    framework.OnLogin.Remove(this);
    framework.OnLogin.Add(this, [this, type, done](int32_t code, const std::string&, const Zuv::LoginTable& table) {
        Zuv::LoginManager::Instance().OnLogin.Remove(this);
        if (code != 0) return done(Failure(code, type));
        lastProvider = type;
        const auto token = table.find("token");
        lastToken = token == table.end() ? std::string{} : token->second;
        done({Zuv::LoginManager::Instance().AccountID(), {}, ZuvLoginInfo::Ok, type});
    });
    framework.Login(ProviderOf(type));
}

void ZarnLoginManager::GetLoginInfo(LoginType type, Callback<ZuvLoginInfo> done) {
    AskProvider(type, std::move(done));
}

void ZarnLoginManager::LoginByHash(Callback<ZuvLoginInfo> done) {
    if (!lastProvider) return done(Failure(static_cast<int32_t>(Zuv::RetCode::ER_NOT_SIGNED_IN), LoginType::Device));
    AskProvider(*lastProvider, std::move(done));
}

void ZarnLoginManager::Bind(LoginType type, Callback<ZuvLoginInfo> done) {
    auto& framework = Zuv::LoginManager::Instance();
    if (!framework.HasProvider(ProviderOf(type))) {
        return done(Failure(static_cast<int32_t>(Zuv::RetCode::ER_NO_PROVIDER), type));
    }
    framework.OnBind.Remove(this);
    framework.OnBind.Add(this, [this, type, done](int32_t code, const std::string&, const Zuv::LoginTable&) {
        Zuv::LoginManager::Instance().OnBind.Remove(this);
        done(code == 0 ? ZuvLoginInfo{{}, {}, ZuvLoginInfo::Ok, type} : Failure(code, type));
    });
    framework.Bind(ProviderOf(type), {{"token", lastToken}});
}

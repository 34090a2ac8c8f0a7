#include "sdk/login/LoginManager.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/login/RetCode.h"

namespace Zuv {
namespace {

AppStatic<LoginManager> instance;

constexpr int32_t Code(RetCode code) {
    return static_cast<int32_t>(code);
}

}  // namespace

LoginManager& LoginManager::Instance() {
    return *instance;
}

void LoginManager::SetDeviceID(const std::string& deviceId) {
    deviceAccount = "android-" + deviceId;
}

void LoginManager::Login(LoginSDKEnum provider, const LoginTable& extra) {
    if (!HasProvider(provider)) {
        Log::Info("[Login] no provider {}", static_cast<int>(provider));
        return OnLogin(Code(RetCode::ER_NO_PROVIDER), RetCodeMessage(Code(RetCode::ER_NO_PROVIDER)), {});
    }
    LoginTable table{{"token", deviceAccount}};
    table.insert(extra.begin(), extra.end());
    OnLogin(Code(RetCode::OK), {}, table);
}

void LoginManager::Bind(LoginSDKEnum provider, const LoginTable& /*tokens*/) {
    if (session.empty())
        return OnBind(Code(RetCode::ER_NOT_SIGNED_IN), RetCodeMessage(Code(RetCode::ER_NOT_SIGNED_IN)), {});
    if (!HasProvider(provider)) {
        return OnBind(Code(RetCode::ER_NO_PROVIDER), RetCodeMessage(Code(RetCode::ER_NO_PROVIDER)), {});
    }
    OnBind(Code(RetCode::OK), {}, {});
}

void LoginManager::CheckSession(Callback<int32_t, std::string> done) const {
    if (session.empty()) return done(Code(RetCode::ER_NOT_SIGNED_IN), {});
    done(Code(RetCode::OK), account);
}

void LoginManager::Logout() {
    account.clear();
    session.clear();
    OnLogout();
}

}  // namespace Zuv

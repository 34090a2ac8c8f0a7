#include "devtools/samples/ProviderStandIns.h"

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"

namespace ProviderStandIns {

bool IsWechatInstalled() {
    return false;
}

bool IsQQInstalled() {
    return false;
}

std::string CurrentLoginedPlatform() {
    return {};
}

void OpenWeChatApp() {
    Log::Info("There is no WeChat app to open on this platform");
}

std::string EnumName(DiffAccountEvent event) {
    switch (event) {
        case DiffAccountEvent::BackToLoginView: return "BackToLoginView";
        case DiffAccountEvent::SignInToGame: return "SignInToGame";
        case DiffAccountEvent::ShowAccountSelector: return "ShowAccountSelector";
        case DiffAccountEvent::SwitchAccountSuccess: return "SwitchAccountSuccess";
        case DiffAccountEvent::SwitchAccountFailed: return "SwitchAccountFailed";
    }
    return std::to_string(static_cast<int>(event));
}

std::string EnumName(MsdkPlatform platform) {
    switch (platform) {
        case MsdkPlatform::None: return "None";
        case MsdkPlatform::WeiXin: return "WeiXin";
        case MsdkPlatform::QQ: return "QQ";
        case MsdkPlatform::Guest: return "Guest";
    }
    return std::to_string(static_cast<int>(platform));
}

void Msdk::QueryMyUserInfo(MsdkPlatform) {
    if (QueryMyUserInfoResultHandler) QueryMyUserInfoResultHandler(false, "no account kit on this platform", "null");
}

void Msdk::SwitchUser(bool) {
    if (DiffAccountHandler) DiffAccountHandler(DiffAccountEvent::SwitchAccountFailed, std::nullopt);
}

Msdk& Msdk::Instance() {
    static AppStatic<Msdk> instance;
    return *instance;
}

namespace Midas {

constexpr const char* Missing = "no game-currency payment kit on this platform";

void Pay(int32_t, std::function<void(int32_t, const std::string&, const std::string&)> done) {
    if (done) done(NotAvailable, "", Missing);
}

void QueryBalance(std::function<void(bool, const std::string&, const std::string&)> done) {
    if (done) done(false, "null", Missing);
}

void PurchaseCoin(int32_t, const std::string&,
                  std::function<void(const std::string&, int32_t, const std::string&, const std::string&)> done) {
    if (done) done("Failed", NotAvailable, Missing, "");
}

}  // namespace Midas

}  // namespace ProviderStandIns

#include "devtools/samples/ProviderStandIns.h"

#include <algorithm>

#include "devtools/samples/LoginSamples.h"
#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"

namespace ProviderStandIns {

// --- The text-message sign-in ---

bool SmsLogin::IsPhoneNumber(const std::string& zone, const std::string& phone) {
    const auto digits = [](const std::string& text, size_t least, size_t most) {
        return text.size() >= least && text.size() <= most &&
               std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    };
    return digits(zone, 1, 4) && digits(phone, 5, 15);
}

void SmsLogin::SetOptions(const Zuv::LoginOptions& options) {
    const auto found = options.find("CUSTOM_UI");
    if (found == options.end()) return;
    if (const auto* given = std::any_cast<std::shared_ptr<SMScustomUI>>(&found->second)) {
        window = *given;
    } else {
        Log::Warning("The text-message sign-in's CUSTOM_UI is not its window");
    }
}

void SmsLogin::Authorise(Callback<int32_t, Zuv::LoginTable> done) {
    const std::shared_ptr<SMScustomUI> ui = window.lock();
    if (!ui) {
        Log::Info("The text-message sign-in has no window to ask for the number");
        return done(Refused, {});
    }
    if (waiting) Finish(Refused);  // The sign-in before this one ends here.
    waiting = std::move(done);
    const std::weak_ptr<SmsLogin> self = weak_from_this();
    ui->RequestToken = [self](const std::string& zone, const std::string& phone, std::function<void(int32_t)> answer) {
        const int32_t code = IsPhoneNumber(zone, phone) ? SendFailed : InvalidNumber;
        if (code == SendFailed) Log::Info("This platform sends no text message");
        if (answer) answer(code);
        if (const auto provider = self.lock()) provider->Finish(Refused);
    };
    ui->Verify = [self](const std::string&, const std::string&, const std::string&) {
        Log::Info("No text message was sent, so no code can be right");
        if (const auto provider = self.lock()) provider->Finish(Refused);
    };
    ui->Open();
}

void SmsLogin::Finish(int32_t code) {
    const Callback<int32_t, Zuv::LoginTable> done = std::move(waiting);
    waiting = {};
    done(code, {});
}

void InstallSmsLogin() {
    Zuv::LoginManager& login = Zuv::LoginManager::Instance();
    if (!login.HasProvider(Zuv::LoginSDKEnum::SMSLoginSDKInfo)) {
        login.AddProvider(Zuv::LoginSDKEnum::SMSLoginSDKInfo, std::make_shared<SmsLogin>());
    }
}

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

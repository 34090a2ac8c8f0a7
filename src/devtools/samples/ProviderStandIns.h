#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sdk/login/LoginManager.h"

class SMScustomUI;

// What the sign-in samples ask of the platform wrappers of other providers (the QQ and WeChat apps, the Tencent
// account kit). A desktop has none of them, so each answers as a device without that provider does: nothing is
// installed, nobody is signed in there, and every request fails at once.
namespace ProviderStandIns {

bool IsWechatInstalled();
bool IsQQInstalled();
std::string CurrentLoginedPlatform();
void OpenWeChatApp();

// The Tencent account kit's events about a second account that woke the app, with their numbers.
enum class DiffAccountEvent {
    BackToLoginView = 0,
    SignInToGame = 1,
    ShowAccountSelector = 2,
    SwitchAccountSuccess = 1000,
    SwitchAccountFailed = 1001,
};
std::string EnumName(DiffAccountEvent event);
enum class MsdkPlatform { None = 0, WeiXin = 1, QQ = 2, Guest = 5 };
std::string EnumName(MsdkPlatform platform);

using TokenTable = std::map<std::string, std::string>;

// The text-message sign-in of a desktop, which can send no text message. It works through the custom window that the
// samples hand it as the option "CUSTOM_UI" (a std::shared_ptr<SMScustomUI>): it takes the window's hooks and opens
// it; the number asked for is refused, 8303 when it is no phone number and 8300 (sending failed) otherwise, and the
// sign-in then ends refused (8401), as does a code submitted while it waits. Without the window it is refused at once.
class SmsLogin : public Zuv::LoginProvider, public std::enable_shared_from_this<SmsLogin> {
public:
    static constexpr int32_t SendFailed = 8300, InvalidNumber = 8303, Refused = 8401;

    void SetOptions(const Zuv::LoginOptions& options) override;
    void Authorise(Callback<int32_t, Zuv::LoginTable> done) override;

    // A zone of 1 to 4 digits and a number of 5 to 15.
    static bool IsPhoneNumber(const std::string& zone, const std::string& phone);

private:
    void Finish(int32_t code);

    std::weak_ptr<SMScustomUI> window;
    Callback<int32_t, Zuv::LoginTable> waiting;
};

// Gives the login module the stand-in above when the platform has no text-message sign-in of its own.
void InstallSmsLogin();

// The account kit's wrapper: its handlers are set by the samples and answered at once.
struct Msdk {
    std::function<void(DiffAccountEvent, const std::optional<TokenTable>&)> DiffAccountHandler;
    // Success, description, the profile as JSON.
    std::function<void(bool, const std::string&, const std::string&)> QueryMyUserInfoResultHandler;
    std::function<void(const std::string&)> eventDebugLog;
    std::string openId;
    MsdkPlatform platform = MsdkPlatform::None;

    void QueryMyUserInfo(MsdkPlatform on);
    // Answers SwitchAccountFailed: there is no other account to switch to.
    void SwitchUser(bool useNew);
    std::optional<TokenTable> getAutoLoginToken(bool) const { return std::nullopt; }
    std::string GetAppInfo() const { return "{}"; }

    static Msdk& Instance();
};

// The game-currency payment kit: each request fails at once, as there is no such kit here.
namespace Midas {
inline constexpr int32_t NotAvailable = -1;
// Code, order id, error text.
void Pay(int32_t amount, std::function<void(int32_t, const std::string&, const std::string&)> done);
// Success, the balance as JSON, error text.
void QueryBalance(std::function<void(bool, const std::string&, const std::string&)> done);
// Status, code, message, order id.
void PurchaseCoin(int32_t count, const std::string& productId,
                  std::function<void(const std::string&, int32_t, const std::string&, const std::string&)> done);
}  // namespace Midas

}  // namespace ProviderStandIns

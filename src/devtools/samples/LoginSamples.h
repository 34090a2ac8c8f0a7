#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/samples/EngageSamples.h"
#include "devtools/samples/ProviderStandIns.h"
#include "sdk/login/LoginManager.h"

// The hooks that an SMS sign-in provider subscribes to when a sign-in sample hands it this object. Open asks for a
// token for the zone and phone number of the sample that made it; SubmitCode hands on the code the player typed.
class SMScustomUI {
public:
    using TokenRequest =
        std::function<void(const std::string& zone, const std::string& phone, std::function<void(int32_t)>)>;
    using Verification =
        std::function<void(const std::string& zone, const std::string& phone, const std::string& code)>;

    std::function<void()> Close;
    std::function<void(std::function<void(const std::vector<std::string>&)>)> GetCountryCode;
    TokenRequest RequestToken;
    Verification Verify;

    // The zone and the phone number to ask a token for; by default those of the running game-side sign-in sample.
    std::function<std::optional<std::pair<std::string, std::string>>()> numberSource;

    // Nothing is raised when nobody listens, or when there is no number to ask for.
    void Open();
    void SubmitCode(const std::string& zone, const std::string& phone, const std::string& code);
};

// What both sign-in samples do with the login module: its actions, the held tokens and its answers, which go to the
// sample's output and the log. Credentials show only masked. Listeners lapse with the owner.
class LoginSampleCore {
public:
    using Provider = Zuv::LoginSDKEnum;

    LoginSampleCore(Object* owner, std::function<void(const std::string&)> output);

    // Subscribes the standing handlers once, and lists the active providers.
    void Init();
    std::vector<Provider> ActiveProviders() const;

    void Login(Provider provider, const Zuv::LoginTable& extra = {});  // With a one-shot OnLogin handler.
    void SignIn(Provider provider);
    void Bind(Provider provider, bool transfer);
    void Switch(Provider provider);
    void SignInWithTransferToken(bool checkEmpty);
    void UseMsdkDiffAccount(bool useNew);
    void SetMsdkHandlers(std::function<Provider()> current);
    void QueryMsdkUser(ProviderStandIns::MsdkPlatform platform);
    Zuv::LoginTable RoleRecord(bool withUploadTime) const;

    std::optional<Zuv::LoginTable> tokens;
    std::string transtoken;
    std::optional<std::string> TokenText() const;  // The "token" entry.

    // Runs after every sign-in answer: code, the "{0} {1} - {2}" line.
    std::function<void(int32_t, const std::string&)> onSignin;

private:
    static std::string Line(int32_t code, const std::string& info, const Zuv::LoginTable& data);
    void OnLoginResult(int32_t code, const std::string& info, const Zuv::LoginTable& data);

    Object* owner;
    std::function<void(const std::string&)> output;
};

// The member name of a provider, as the samples show it.
std::string ProviderLabel(Zuv::LoginSDKEnum provider);

// The game-side sign-in sample: one button per operation of the login module, in sections for the current provider
// and for every provider, the output on the left.
class LoginSampleV2 : public EngageSample {
public:
    std::optional<std::string> Transtoken;
    std::string PhoneId;
    std::string ZoneId = "86";
    std::optional<std::string> LinkCode;
    std::string SMSCode;
    std::shared_ptr<SMScustomUI> m_smsUI;  // Shared with the text-message provider that it is handed to.
    bool m_wechatinstalled = false;
    int32_t sdkIndex = 0;
    int32_t scrollPosition = 0;  // The first button shown in the action column.
    std::vector<Zuv::LoginSDKEnum> m_availSDKEnum;
    std::vector<std::string> m_output;
    bool m_loginManagerInited = false;
    bool m_showOverlay = true;

    static LoginSampleV2* Instance();  // The live one, or null.

    void InitSDK();
    void OutPut(const std::string& message) { m_output.push_back(message); }
    Zuv::LoginSDKEnum Current() const;
    LoginSampleCore& Core() { return core; }
    std::vector<Entry> Buttons() override;

    COMPONENT(LoginSampleV2, EngageSample, ZoneId, PhoneId, SMSCode)

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Draw() override;

private:
    // The buttons of the provider in use, those of every provider, and those that lead to the other samples.
    void Section(std::vector<Entry>& entries, Zuv::LoginSDKEnum provider);
    void SmsSection(std::vector<Entry>& entries);
    void MsdkSection(std::vector<Entry>& entries);
    void Common(std::vector<Entry>& entries);
    void OtherSamples(std::vector<Entry>& entries);
    // A button that opens the provider's own sign-in, with extra fields.
    std::function<void()> LoginWith(Zuv::LoginSDKEnum provider, Zuv::LoginTable extra = {});

    LoginSampleCore core{this, [this](const std::string& line) { OutPut(line); }};
};

// The sign-in sample for the Tencent account kit: QQ, WeChat and guest sign-ins, the in-game state, and a dialog
// for a second account that woke the app.
class LoginSampleMsdk : public EngageSample {
public:
    std::optional<Zuv::LoginTable> mToken;
    bool m_inGame = false;
    std::vector<std::string> m_logs;
    // The dialog.
    bool dialogVisible = false;
    std::string dialogContent, confirmLabel, cancelLabel;
    std::function<void()> onConfirm, onCancel;

    void Log(const std::string& text) { m_logs.push_back(text); }
    void EnterGame();
    void ExitGame();
    void InitLoginManager();
    void SigninToGame();
    void HandlerMSDKAccountDiffer(ProviderStandIns::DiffAccountEvent event);
    void ShowDialog(const std::string& content, const std::string& confirm, const std::string& cancel,
                    std::function<void()> confirmed, std::function<void()> cancelled);
    void PressDialog(bool confirm);
    std::vector<Entry> Buttons() override;

    COMPONENT(LoginSampleMsdk, EngageSample)

protected:
    void Draw() override;
    Vec2 ButtonSize() const override { return {300, 50}; }
};

#include <fmt/format.h>

#include "devtools/debugui/DevToolService.h"
#include "devtools/samples/Credentials.h"
#include "devtools/samples/LoginSamples.h"
#include "engine/core/Log.h"
#include "sdk/core/web/ServiceHelper.h"

// The debug page that signs in through the login module: the state of the sign-in, a provider to choose, the actions
// every provider has, the chosen provider's own card, and what came back.

namespace {

using namespace Zuv;

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

class DevSampleLogin : public DevToolUIPage, public Object {
public:
    void Init() override {
        m_sdkUIFunctions = {
            {LoginSDKEnum::DeviceLoginSDKInfo, [this] { SDKUI_DeviceLogin(); }},
            {LoginSDKEnum::SMSLoginSDKInfo, [this] { SDKUI_SMS(); }},
            {LoginSDKEnum::WeChatLoginSDKInfo, [this] { SDKUI_WeChat(); }},
            {LoginSDKEnum::YsdkLoginSDKInfo, [this] { SDKUI_YSDK(); }},
            {LoginSDKEnum::UCOLLoginSDKInfo, [this] { SDKUI_UCOL(); }},
            {LoginSDKEnum::FacebookLoginSDKInfo, [this] { SDKUI_Facebook(); }},
            {LoginSDKEnum::MsdkLoginSDKInfo, [this] { SDKUI_MSDK(); }},
        };
        core.onSignin = [this](int32_t code, const std::string& line) {
            if (code != 0) {
                ActionToast("Sign失败", line);
            } else {
                ActionToast("Sign成功", "accountId: " + LoginManager::Instance().AccountID());
            }
            IsDirty = true;
        };
    }

    void OnGUI() override {
        if (!m_inited) {
            Button("初始化登录模块", UIButtonTheme::primary, [this] {
                InitSDK();
                IsDirty = true;
                m_inited = true;
            });
            return;
        }
        CardBasis();
        CardSDKs();
        CardOutputs();
    }

    void InitSDK() {
        core.Init();
        m_sdkEnumDict.clear();
        m_sdkEnumMap.clear();
        for (const LoginSDKEnum provider : core.ActiveProviders()) {
            const std::string name = ProviderLabel(provider);
            m_sdkEnumDict.emplace_back(name, name);
            m_sdkEnumMap[name] = provider;
        }
    }

    void OutPut(const std::string& message) {
        m_outputStrs += "\n" + message;
        IsDirty = true;
    }

    bool m_inited = false;
    std::map<LoginSDKEnum, std::function<void()>> m_sdkUIFunctions;
    std::string m_outputStrs;
    LoginSDKEnum m_selectedLoginSDK = LoginSDKEnum::DeviceLoginSDKInfo;
    bool m_wechatinstalled = false;
    std::string m_zoneid = "86", m_phoneId, m_smscode;
    std::shared_ptr<SMScustomUI> m_smsui;
    std::vector<std::pair<std::string, std::string>> m_sdkEnumDict;
    std::map<std::string, LoginSDKEnum> m_sdkEnumMap;

private:
    void Primary(const std::string& label, std::function<void()> action) {
        Button(label, UIButtonTheme::primary, std::move(action));
    }

    void CardBasis() {
        CardBegin("登录状态");
        const LoginManager& login = LoginManager::Instance();
        Input("账号Id", login.AccountID(), {});
        Input("账号Token", login.Session().empty() ? "" : MaskCredential(login.Session()), {});
        Input("DeviceId", DeviceID::GetDeviceID(), {});
        CardEnd();
    }

    void CardSDKs() {
        FormSelect(
            "SDK", m_sdkEnumDict,
            [this](const std::string& name) {
                if (const auto found = m_sdkEnumMap.find(name); found != m_sdkEnumMap.end()) {
                    m_selectedLoginSDK = found->second;
                }
                IsDirty = true;
            },
            ProviderLabel(m_selectedLoginSDK));
        const std::string name = ProviderLabel(m_selectedLoginSDK);
        Text(fmt::format("当前选择的SDK: {0}", name), "p");
        CardBegin("SDK通用");
        Primary("SDK登录Login " + name, [this] {
            core.Login(m_selectedLoginSDK);
            IsDirty = true;
        });
        Primary("SDK登录Signin " + name, [this] {
            core.SignIn(m_selectedLoginSDK);
            IsDirty = true;
        });
        Primary("Service Helper Init", [] {
            ServiceHelper::Init(LoginManager::Instance().AccountID(), LoginManager::Instance().Session(), "", "", "");
        });
        CardEnd();
        if (const auto found = m_sdkUIFunctions.find(m_selectedLoginSDK); found != m_sdkUIFunctions.end()) {
            CardBegin(fmt::format("SDK页面 {0}", name));
            found->second();
            CardEnd();
        }
    }

    void CardOutputs() { FormTextArea("输出", m_outputStrs, 5, {}); }

    void SDKUI_DeviceLogin() {
        Primary("Device登录", [this] {
            LoginManager::Instance().SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"META", "test"}});
            IsDirty = true;
        });
    }

    void SDKUI_YSDK() {
        const LoginSDKEnum provider = m_selectedLoginSDK;
        const std::string name = ProviderLabel(provider);
        Primary("拉起 YSDK QQ" + name, [this, provider] { core.Login(provider, {{"ysdk_platform", "qq"}}); });
        Primary("拉起 YSDK WECHAT" + name, [this, provider] { core.Login(provider, {{"ysdk_platform", "wechat"}}); });
        Primary("是否安装微信", [this] {
            OutPut(std::string{"Is wechat isntalled: "} + TrueFalse(ProviderStandIns::IsWechatInstalled()));
        });
        Primary("是否安装QQ",
                [this] { OutPut(std::string{"Is QQ isntalled: "} + TrueFalse(ProviderStandIns::IsQQInstalled())); });
        Primary("当前登录平台", [this] { OutPut("Current Platform: " + ProviderStandIns::CurrentLoginedPlatform()); });
        Primary("获取用户信息", [this] {
            OutPut("ExtraData: " +
                   MaskedTable(LoginManager::Instance().SDKgetExtraData(LoginSDKEnum::YsdkLoginSDKInfo, {})));
        });
    }

    void SDKUI_Facebook() {
        Primary("拉起Facebook", [this] { core.Login(LoginSDKEnum::FacebookLoginSDKInfo); });
        Primary("Facebook账号登录", [this] { core.SignIn(LoginSDKEnum::FacebookLoginSDKInfo); });
        Primary("Facebook账号绑定", [this] {
            Log::Info("facebook bind:{}", MaskedTable(core.tokens));
            core.Bind(LoginSDKEnum::FacebookLoginSDKInfo, false);
        });
    }

    void SDKUI_WeChat() {
        Primary(std::string{"微信是否安装 "} + TrueFalse(m_wechatinstalled), [this] {
            m_wechatinstalled = ProviderStandIns::IsWechatInstalled();
            IsDirty = true;
        });
        Primary("启动微信", [] { ProviderStandIns::OpenWeChatApp(); });
    }

    void SDKUI_MSDK() {
        for (const auto& [label, platform] : {std::pair{"Login MSDK QQ", "qq"}, std::pair{"Login MSDK WeChat", "wx"},
                                              std::pair{"Login MSDK Guest", "guest"}}) {
            Primary(label, [this, platform = std::string{platform}] {
                core.Login(m_selectedLoginSDK, {{"msdk_platform", platform}});
            });
        }
        Primary("SignIn MSDK", [this] {
            Log::Info("SignIn MSDK: {}", MaskedTable(core.tokens));
            LoginManager::Instance().SignIn(m_selectedLoginSDK, core.tokens.value_or(LoginTable{}));
        });
        Primary("QueryMyUserInfo by QQ", [this] { core.QueryMsdkUser(ProviderStandIns::MsdkPlatform::QQ); });
        Primary("QueryMyUserInfo by WeChat", [this] { core.QueryMsdkUser(ProviderStandIns::MsdkPlatform::WeiXin); });
        Primary("* 异账号选择：使用新账号", [this] { core.UseMsdkDiffAccount(true); });
        Primary("* 异账号选择：使用原账号", [this] { core.UseMsdkDiffAccount(false); });
        core.SetMsdkHandlers([this] { return m_selectedLoginSDK; });
    }

    void SDKUI_UCOL() {
        Primary("上传角色信息UCOL", [this] {
            LoginManager::Instance().ReportUserInfo(LoginSDKEnum::UCOLLoginSDKInfo, core.RoleRecord(false));
        });
    }

    void SDKUI_SMS() {
        Input("区号", m_zoneid, [this](const std::string& text) { m_zoneid = text; });
        Input("手机号码", m_phoneId, [this](const std::string& text) { m_phoneId = text; });
        Input("验证码", m_smscode, [this](const std::string& text) {
            m_smscode = text;
            IsDirty = true;
        });
        if (!m_smscode.empty() && m_smsui) {
            Primary("提交短信验证码", [this] { m_smsui->SubmitCode(m_zoneid, m_phoneId, m_smscode); });
        }
        Primary("拉起短信", [this] {
            m_smsui = std::make_shared<SMScustomUI>();
            // The page's own number, as there is no game-side sample beside it.
            m_smsui->numberSource = [this] { return std::optional{std::pair{m_zoneid, m_phoneId}}; };
            LoginManager::Instance().SDKsetOption(LoginSDKEnum::SMSLoginSDKInfo, {{"CUSTOM_UI", m_smsui}});
            core.Login(LoginSDKEnum::SMSLoginSDKInfo);
            IsDirty = true;
        });
        Primary("短信登录", [this] { core.SignIn(LoginSDKEnum::SMSLoginSDKInfo); });
        Primary("绑定手机号", [this] { core.Bind(LoginSDKEnum::SMSLoginSDKInfo, false); });
        Primary("绑定手机号，带Transtoken", [this] { core.Bind(LoginSDKEnum::SMSLoginSDKInfo, true); });
        Primary("使用bind 冲突的transtoken登录", [this] { core.SignInWithTransferToken(true); });
        Primary("切换 短信 -在已经登录的情况下登录", [this] { core.Switch(LoginSDKEnum::SMSLoginSDKInfo); });
    }

    LoginSampleCore core{this, [this](const std::string& line) { OutPut(line); }};
};

const DevToolUIRegistration login{"login", "账号登录", [] { return std::make_unique<DevSampleLogin>(); }};

}  // namespace

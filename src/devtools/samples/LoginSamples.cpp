#include "devtools/samples/LoginSamples.h"

#include <fmt/format.h>

#include <boost/json.hpp>

#include "data/config/InGameConfig.h"
#include "devtools/samples/Credentials.h"
#include "engine/core/AppStatic.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "sdk/core/AppIdentity.h"
#include "sdk/core/web/PersistentService.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"
#include "sdk/login/AccountService.h"
#include "sdk/login/HttpWebTransport.h"
#include "sdk/login/RetCode.h"

DEFINE_COMPONENT(LoginSampleV2, InitSDK)
DEFINE_COMPONENT(LoginSampleMsdk, EnterGame, ExitGame, InitLoginManager, SigninToGame)

using namespace Zuv;
using ProviderStandIns::DiffAccountEvent;
using ProviderStandIns::Msdk;

namespace {

// The sample scene in front of this one, which the samples return to.
constexpr const char* EntryScene = "ValidateSceneEntry";

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

std::optional<std::string> Entry(const std::optional<LoginTable>& table, const char* key) {
    if (!table) return std::nullopt;
    const auto found = table->find(key);
    if (found == table->end()) return std::nullopt;
    return found->second;
}

void LoadSample(const std::string& scene) {
    if (Scene::Exists(scene)) return Scene::Load(scene);
    Log::Warning("There is no sample scene {}", scene);
}

Ref<LoginSampleV2>& LiveSample() {
    static AppStatic<Ref<LoginSampleV2>> live;
    return *live;
}

}  // namespace

std::string ProviderLabel(LoginSDKEnum provider) {
    switch (provider) {
        case LoginSDKEnum::DummyLoginSDKInfo: return "DummyLoginSDKInfo";
        case LoginSDKEnum::WeChatLoginSDKInfo: return "WeChatLoginSDKInfo";
        case LoginSDKEnum::SMSLoginSDKInfo: return "SMSLoginSDKInfo";
        case LoginSDKEnum::MsdkLoginSDKInfo: return "MsdkLoginSDKInfo";
        case LoginSDKEnum::DeviceLoginSDKInfo: return "DeviceLoginSDKInfo";
        case LoginSDKEnum::FacebookLoginSDKInfo: return "FacebookLoginSDKInfo";
        case LoginSDKEnum::YsdkLoginSDKInfo: return "YsdkLoginSDKInfo";
        case LoginSDKEnum::GoogleLoginSDKInfo: return "GoogleLoginSDKInfo";
        case LoginSDKEnum::AppleLoginSDKInfo: return "AppleLoginSDKInfo";
        case LoginSDKEnum::UCOLLoginSDKInfo: return "UCOLLoginSDKInfo";
        case LoginSDKEnum::ToutiaoLoginSDKInfo: return "ToutiaoLoginSDKInfo";
        case LoginSDKEnum::M4399OLLoginSDKInfo: return "M4399OLLoginSDKInfo";
    }
    return std::to_string(static_cast<int>(provider));
}

// --- The SMS hooks ---

void SMScustomUI::Open() {
    std::optional<std::pair<std::string, std::string>> number;
    if (numberSource) {
        number = numberSource();
    } else if (const LoginSampleV2* sample = LoginSampleV2::Instance()) {
        number.emplace(sample->ZoneId, sample->PhoneId);
    }
    if (!number) return Log::Warning("No sign-in sample gives a phone number to ask a token for");
    if (!RequestToken) return;
    RequestToken(number->first, number->second, [](int32_t result) { Log::Info("req token:{}", result); });
}

void SMScustomUI::SubmitCode(const std::string& zone, const std::string& phone, const std::string& code) {
    if (Verify) Verify(zone, phone, code);
}

// --- The shared actions ---

LoginSampleCore::LoginSampleCore(Object* owner, std::function<void(const std::string&)> output)
    : owner(owner), output(std::move(output)) {}

std::string LoginSampleCore::Line(int32_t code, const std::string& info, const LoginTable& data) {
    return fmt::format("{0} {1} - {2}", code, info.empty() ? Zuv::RetCodeMessage(code) : info, MaskedTable(data));
}

std::optional<std::string> LoginSampleCore::TokenText() const {
    return Entry(tokens, "token");
}

void LoginSampleCore::Init() {
    LoginManager& login = LoginManager::Instance();
    // The device's account first: the device provider reads it when it authorises.
    login.SetDeviceID(DeviceID::GetDeviceID());
    ProviderStandIns::InstallSmsLogin();
    const std::string& accounts = InGameConfig::Config().accountServer;
    login.InitWithSDK(accounts.empty() ? nullptr : MakeAccountClient(accounts));
    const auto resubscribe = [this](auto& event, auto handler) {
        event.Remove(owner);
        event.Add(owner, handler);
    };
    resubscribe(login.OnSignin, [this](int32_t code, const std::string& info, const LoginTable& data) {
        const std::string line = Line(code, info, data);
        Log::Info("{}", line);
        if (code != 0) {
            output(line);
        } else {
            output("AccountID:  " + LoginManager::Instance().AccountID());
            ServiceHelper::Init(LoginManager::Instance().AccountID(), LoginManager::Instance().Session(), "", "", "");
        }
        if (onSignin) onSignin(code, line);
    });
    resubscribe(login.OnBind, [this](int32_t code, const std::string& info, const LoginTable& data) {
        Log::Info("{}", Line(code, info, data));
        if (const auto found = data.find("transtoken"); found != data.end()) {
            transtoken = found->second;
            output("get transtoken: " + MaskCredential(found->second));
        }
    });
    resubscribe(login.OnTransfer, [](int32_t code, const std::string& info, const LoginTable& data) {
        Log::Info("{}", Line(code, info, data));
    });
    resubscribe(login.OnSwitch, [](int32_t code, const std::string& info, const LoginTable& data) {
        Log::Info("{}", Line(code, info, data));
    });
    resubscribe(login.OnUnBind, [](int32_t code, const std::string& info, const LoginTable&) {
        Log::Info("[Unbind]{} {} ", code, info);
    });
    resubscribe(login.OnSessionInvalid, [](int32_t code, const std::string& info, const LoginTable&) {
        Log::Info("[Auto SessionStatus]{} {} ", code, info);
    });
    resubscribe(login.OnSDKAccountChange, [this](LoginSDKEnum provider, int32_t ret, const LoginTable& data) {
        output("[SDK]account change: " + ProviderLabel(provider) + "  ret: " + std::to_string(ret));
        if (ret != 0) return;
        tokens = data;
        output("SDKToken:  " + MaskCredential(TokenText()));
    });
    resubscribe(login.OnSDKLogout, [this](LoginSDKEnum provider, int32_t ret, const LoginTable&) {
        output("[SDK]logout: " + ProviderLabel(provider) + "  ret:" + std::to_string(ret));
        if (ret == 0) LoginManager::Instance().Logout(LoginSDKEnum::M4399OLLoginSDKInfo);
    });
}

std::vector<LoginSDKEnum> LoginSampleCore::ActiveProviders() const {
    std::vector<LoginSDKEnum> active;
    for (const LoginSDKEnum provider :
         {LoginSDKEnum::DummyLoginSDKInfo, LoginSDKEnum::WeChatLoginSDKInfo, LoginSDKEnum::SMSLoginSDKInfo,
          LoginSDKEnum::MsdkLoginSDKInfo, LoginSDKEnum::DeviceLoginSDKInfo, LoginSDKEnum::FacebookLoginSDKInfo,
          LoginSDKEnum::YsdkLoginSDKInfo, LoginSDKEnum::GoogleLoginSDKInfo, LoginSDKEnum::AppleLoginSDKInfo,
          LoginSDKEnum::UCOLLoginSDKInfo, LoginSDKEnum::ToutiaoLoginSDKInfo, LoginSDKEnum::M4399OLLoginSDKInfo}) {
        if (LoginManager::Instance().HasProvider(provider)) active.push_back(provider);
    }
    return active;
}

void LoginSampleCore::OnLoginResult(int32_t code, const std::string& info, const LoginTable& data) {
    LoginManager::Instance().OnLogin.Remove(owner);
    tokens = data;
    if (code == 0) return output("SDKToken:  " + MaskCredential(TokenText()));
    output("[Login]" + Line(code, info, data));
}

void LoginSampleCore::Login(Provider provider, const LoginTable& extra) {
    LoginManager& login = LoginManager::Instance();
    login.OnLogin.Remove(owner);
    login.OnLogin.Add(owner, [this](int32_t code, const std::string& info, const LoginTable& data) {
        OnLoginResult(code, info, data);
    });
    login.Login(provider, extra);
}

void LoginSampleCore::SignIn(Provider provider) {
    Log::Info("sign in:{}", MaskedTable(tokens));
    // The account service signs in with what the provider's own sign-in handed over: without it, it can only refuse.
    if (!tokens) output("No provider's sign-in yet: the account service needs its token, so press Login first");
    LoginManager::Instance().SignIn(provider, tokens.value_or(LoginTable{}));
}

void LoginSampleCore::Bind(Provider provider, bool transfer) {
    LoginManager::Instance().Bind(provider, tokens.value_or(LoginTable{}), transfer);
}

void LoginSampleCore::Switch(Provider provider) {
    LoginManager::Instance().Switch(provider, tokens.value_or(LoginTable{}));
}

void LoginSampleCore::SignInWithTransferToken(bool checkEmpty) {
    if (checkEmpty && transtoken.empty()) return Log::Error("transtoken is null");
    // The account service takes a transfer token in place of a provider's tokens.
    LoginManager::Instance().SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"transtoken", transtoken}});
}

void LoginSampleCore::UseMsdkDiffAccount(bool useNew) {
    tokens.reset();
    LoginManager& login = LoginManager::Instance();
    login.OnLogin.Remove(owner);
    login.OnLogin.Add(owner, [this](int32_t code, const std::string& info, const LoginTable& data) {
        OnLoginResult(code, info, data);
    });
    Msdk::Instance().SwitchUser(useNew);
}

void LoginSampleCore::SetMsdkHandlers(std::function<Provider()> current) {
    const Ref<Object> alive{owner};
    Msdk::Instance().DiffAccountHandler = [this, alive, current](DiffAccountEvent event,
                                                                 const std::optional<LoginTable>& given) {
        if (!alive) return;
        switch (event) {
            case DiffAccountEvent::BackToLoginView: return output("异账号事件：返回到登录界面，请重新登录！");
            case DiffAccountEvent::SignInToGame:
                output("异账号事件：登录成功，自动SignIn进入游戏！");
                if (given) {
                    tokens = given;
                    LoginManager::Instance().SignIn(current(), *given);
                }
                return;
            case DiffAccountEvent::ShowAccountSelector: return output("异账号事件：请操作右侧按钮 “异账号选择”！");
            case DiffAccountEvent::SwitchAccountSuccess:
            case DiffAccountEvent::SwitchAccountFailed: return;
        }
    };
    Msdk::Instance().QueryMyUserInfoResultHandler = [this, alive](bool suc, const std::string& desc,
                                                                  const std::string& profile) {
        if (!alive) return;
        output(std::string{"查询个人信息："} + (suc ? "成功" : "失败，desc: " + desc));
        output(profile);
    };
}

void LoginSampleCore::QueryMsdkUser(ProviderStandIns::MsdkPlatform platform) {
    Msdk::Instance().QueryMyUserInfo(platform);
}

LoginTable LoginSampleCore::RoleRecord(bool withUploadTime) const {
    // The local clock's reading, counted in 100-nanosecond ticks from 1970 as though it were universal time.
    const int64_t ticks = DateTime::Now().Ticks() - DateTime::UnixEpoch().Ticks();
    LoginTable role{{"USER_LONG_ROLE_CTIME", std::to_string(ticks)},
                    {"USER_STR_ROLE_ID", "ZUV_TEST_ID_001"},
                    {"USER_STR_ROLE_NAME", "ZuvTestUser"},
                    {"USER_LONG_ROLE_LEVEL", "11"},
                    {"USER_STR_ZONE_ID", "ZuvTest"},
                    {"USER_STR_ZONE_NAME", "ZuvTese server"}};
    if (withUploadTime) role["USER_UPLOAD_TIME"] = "TYPE_ENTER_GAME";
    return role;
}

// --- The game-side sample ---

LoginSampleV2* LoginSampleV2::Instance() {
    return LiveSample().Get();
}

void LoginSampleV2::OnCreate() {
    LiveSample() = this;
}

void LoginSampleV2::OnDestroy() {
    if (LiveSample().Get() == this) LiveSample() = {};
    // Handlers handed to the wrapper must not outlive the sample.
    Msdk::Instance().DiffAccountHandler = {};
    Msdk::Instance().QueryMyUserInfoResultHandler = {};
}

LoginSDKEnum LoginSampleV2::Current() const {
    if (sdkIndex >= 0 && sdkIndex < static_cast<int32_t>(m_availSDKEnum.size())) return m_availSDKEnum[sdkIndex];
    return LoginSDKEnum::DeviceLoginSDKInfo;
}

void LoginSampleV2::InitSDK() {
    if (m_loginManagerInited) return;
    ZuvAnalytics::InitSDKs({});
    core.Init();
    m_availSDKEnum = core.ActiveProviders();
    if (std::ranges::find(m_availSDKEnum, LoginSDKEnum::DeviceLoginSDKInfo) == m_availSDKEnum.end()) {
        m_availSDKEnum.push_back(LoginSDKEnum::DeviceLoginSDKInfo);
    }
    Log::Info("AvailSDK:{}", m_availSDKEnum.size());
    m_loginManagerInited = true;
}

std::function<void()> LoginSampleV2::LoginWith(LoginSDKEnum provider, LoginTable extra) {
    return [this, provider, extra = std::move(extra)] { core.Login(provider, extra); };
}

void LoginSampleV2::Section(std::vector<Entry>& entries, LoginSDKEnum provider) {
    const std::string name = ProviderLabel(Current());
    switch (provider) {
        case LoginSDKEnum::YsdkLoginSDKInfo:
            entries.emplace_back("拉起 YSDK QQ" + name, LoginWith(Current(), {{"ysdk_platform", "qq"}}));
            entries.emplace_back("拉起 YSDK WECHAT" + name, LoginWith(Current(), {{"ysdk_platform", "wechat"}}));
            entries.emplace_back("是否安装微信", [this] {
                OutPut(std::string{"Is wechat isntalled: "} + TrueFalse(ProviderStandIns::IsWechatInstalled()));
            });
            entries.emplace_back("是否安装QQ", [this] {
                OutPut(std::string{"Is QQ isntalled: "} + TrueFalse(ProviderStandIns::IsQQInstalled()));
            });
            entries.emplace_back("当前登录平台",
                                 [this] { OutPut("Current Platform: " + ProviderStandIns::CurrentLoginedPlatform()); });
            entries.emplace_back("获取用户信息", [this] {
                OutPut("ExtraData: " +
                       MaskedTable(LoginManager::Instance().SDKgetExtraData(LoginSDKEnum::YsdkLoginSDKInfo, {})));
            });
            break;
        case LoginSDKEnum::FacebookLoginSDKInfo:
            entries.emplace_back("拉起Facebook", LoginWith(LoginSDKEnum::FacebookLoginSDKInfo));
            entries.emplace_back("Facebook账号登录", [this] { core.SignIn(LoginSDKEnum::FacebookLoginSDKInfo); });
            entries.emplace_back("Facebook账号绑定", [this] {
                Log::Info("facebook bind:{}", MaskedTable(core.tokens));
                core.Bind(LoginSDKEnum::FacebookLoginSDKInfo, false);
            });
            break;
        case LoginSDKEnum::DeviceLoginSDKInfo:
            entries.emplace_back("Device登录", [] {
                LoginManager::Instance().SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"META", "test"}});
            });
            break;
        case LoginSDKEnum::SMSLoginSDKInfo: SmsSection(entries); break;
        case LoginSDKEnum::UCOLLoginSDKInfo:
            entries.emplace_back("上传角色信息UCOL", [this] {
                LoginManager::Instance().ReportUserInfo(LoginSDKEnum::UCOLLoginSDKInfo, core.RoleRecord(false));
            });
            break;
        case LoginSDKEnum::WeChatLoginSDKInfo:
            entries.emplace_back(std::string{"微信是否安装 "} + TrueFalse(m_wechatinstalled),
                                 [this] { m_wechatinstalled = ProviderStandIns::IsWechatInstalled(); });
            entries.emplace_back("启动微信", [] { ProviderStandIns::OpenWeChatApp(); });
            break;
        case LoginSDKEnum::MsdkLoginSDKInfo: MsdkSection(entries); break;
        default: break;
    }
}

void LoginSampleV2::SmsSection(std::vector<Entry>& entries) {
    if (!SMSCode.empty() && m_smsUI) {
        entries.emplace_back("提交短信验证码", [this] { m_smsUI->SubmitCode(ZoneId, PhoneId, SMSCode); });
    }
    entries.emplace_back("拉起短信", [this] {
        // The text-message provider takes the hooks as its custom sign-in window.
        m_smsUI = std::make_shared<SMScustomUI>();
        LoginManager::Instance().SDKsetOption(LoginSDKEnum::SMSLoginSDKInfo, {{"CUSTOM_UI", m_smsUI}});
        core.Login(LoginSDKEnum::SMSLoginSDKInfo);
    });
    entries.emplace_back("短信登录", [this] { core.SignIn(LoginSDKEnum::SMSLoginSDKInfo); });
    entries.emplace_back("绑定手机号", [this] { core.Bind(LoginSDKEnum::SMSLoginSDKInfo, false); });
    entries.emplace_back("绑定手机号，带Transtoken", [this] { core.Bind(LoginSDKEnum::SMSLoginSDKInfo, true); });
    entries.emplace_back("使用bind 冲突的transtoken登录", [this] { core.SignInWithTransferToken(true); });
    entries.emplace_back("切换 短信 -在已经登录的情况下登录", [this] { core.Switch(LoginSDKEnum::SMSLoginSDKInfo); });
}

void LoginSampleV2::MsdkSection(std::vector<Entry>& entries) {
    entries.emplace_back("Login MSDK QQ", LoginWith(Current(), {{"msdk_platform", "qq"}}));
    entries.emplace_back("Login MSDK WeChat", LoginWith(Current(), {{"msdk_platform", "wx"}}));
    entries.emplace_back("Login MSDK Guest", LoginWith(Current(), {{"msdk_platform", "guest"}}));
    entries.emplace_back("SignIn MSDK", [this] {
        Log::Info("SignIn MSDK: {}", MaskedTable(core.tokens));
        LoginManager::Instance().SignIn(Current(), core.tokens.value_or(LoginTable{}));
    });
    entries.emplace_back("QueryMyUserInfo by QQ", [this] { core.QueryMsdkUser(ProviderStandIns::MsdkPlatform::QQ); });
    entries.emplace_back("QueryMyUserInfo by WeChat",
                         [this] { core.QueryMsdkUser(ProviderStandIns::MsdkPlatform::WeiXin); });
    entries.emplace_back("* 异账号选择：使用新账号", [this] { core.UseMsdkDiffAccount(true); });
    entries.emplace_back("* 异账号选择：使用原账号", [this] { core.UseMsdkDiffAccount(false); });
    core.SetMsdkHandlers([this] { return Current(); });
}

void LoginSampleV2::Common(std::vector<Entry>& entries) {
    const std::string name = ProviderLabel(Current());
    // Every provider.
    entries.emplace_back("拉起第三方登录 " + name, [this] { core.Login(Current()); });
    entries.emplace_back("使用第三方登录" + name, [this] { core.SignIn(Current()); });
    // Around the sign-in.
    entries.emplace_back("退出账号登录", [] { LoginManager::Instance().Logout(); });
    entries.emplace_back("清除SDKsession " + name, [this] { LoginManager::Instance().SDKClearSession(Current()); });
    entries.emplace_back("退出账号登录（同时退出SDK的登录）" + name,
                         [this] { LoginManager::Instance().Logout(Current()); });
    entries.emplace_back("解绑本地同时迁移", [this] {
        if (core.transtoken.empty()) return Log::Info("Token is null");
        LoginManager::Instance().Transfer(LoginSDKEnum::SMSLoginSDKInfo, core.transtoken);
    });
    entries.emplace_back("生成关联码", [this] {
        LoginManager::Instance().LinkCreate({this, [this](int32_t code, std::string info, std::string link) {
                                                 Log::Info("{0} {1} - {2}", code, info, MaskCredential(link));
                                                 LinkCode = link;
                                             }});
    });
    entries.emplace_back("使用关联码", [this] {
        LoginManager::Instance().LinkApply(LinkCode.value_or(""),
                                           {this, [this](int32_t code, std::string info, std::string data) {
                                                Log::Info("{0} {1} - {2}", code, info, MaskCredential(data));
                                                Log::Info("获得transtoken:{}", MaskCredential(data));
                                                core.transtoken = data;
                                                Transtoken = data;
                                            }});
    });
    entries.emplace_back("使用Transtoken直接登录", [this] { core.SignInWithTransferToken(false); });
    entries.emplace_back("验证当前Session", [this] {
        LoginManager::Instance().CheckSession({this, [](int32_t code, std::string account) {
                                                   Log::Info("[Session Status]  info:{}  session:{}", code, account);
                                               }});
    });
    entries.emplace_back("切换 " + name + " -在已经登录的情况下登录", [this] { core.Switch(Current()); });
    entries.emplace_back("【仅限开发阶段】解绑", [this] { LoginManager::Instance().UnBind(Current()); });
    entries.emplace_back("上传角色信息(通用)",
                         [this] { LoginManager::Instance().ReportUserInfo(Current(), core.RoleRecord(true)); });
    entries.emplace_back("获取用户防沉迷状态", [this] {
        const std::string label = ProviderLabel(Current());
        LoginManager::Instance().checkAgeBlockInfo(
            Current(), {this, [label](LoginManager::LoginAgeBlockResult result) {
                            const char* names[] = {"VerifiedAndAgePass", "VerifiedAndAgeBlock", "FailedAndResume",
                                                   "FailedAndStop"};
                            const int index = static_cast<int>(result);
                            Log::Info("用户防沉迷状态{} {}", label, index >= 0 && index < 4 ? names[index] : "NotImpl");
                        }});
    });
}

void LoginSampleV2::OtherSamples(std::vector<Entry>& entries) {
    // The other samples.
    for (const auto& [label, scene] :
         std::initializer_list<std::pair<const char*, const char*>>{{"并发测试", "LoginSampleConcurrent"},
                                                                    {" 加载IAP测试场景 ", "Unified IAP"},
                                                                    {" 加载Analytics测试场景 ", "AnalyticsSample"},
                                                                    {" 加载广告测试场景 ", "Unified AdsV2"},
                                                                    {"加载微信领奖场景", "WeChatRedeem"},
                                                                    {"加载分享场景", "Social"},
                                                                    {"加载Promotion场景 ", "Promotion"},
                                                                    {"加载好友场景", "FriendshipTest"},
                                                                    {"Load validateScene", EntryScene}}) {
        entries.emplace_back(label, [scene = std::string{scene}] { LoadSample(scene); });
    }
    entries.emplace_back("退出", [this] {
        QuitingGame::instance()->Quit([alive = Ref<Object>{this}, this] {
            if (alive) OutPut("SDK confirm quit");
        });
    });
    // The cloud save.
    entries.emplace_back("UploadSave", [] {
        PersistentService::Init({});
        const DateTime now = DateTime::Now();
        const std::string text = now.ToString("dddd, dd MMMM yyyy") + "-" + now.ToString("HH:mm:ss");
        PersistentService::UploadData(Bytes{text.begin(), text.end()}, true, 1,
                                      [](const std::string& result) { Log::Info("upload save result:{}", result); });
    });
    entries.emplace_back("DownloadSave", [] {
        PersistentService::Init({});
        PersistentService::DownloadData(
            1, [](const std::string& result, const std::optional<Bytes>& main, const std::optional<Bytes>& patch) {
                Log::Info("download save result:{}", result);
                const auto text = [](const std::optional<Bytes>& blob) {
                    return blob ? std::string{blob->begin(), blob->end()} : std::string{};
                };
                Log::Info("{} {}", text(main), text(patch));
            });
    });
}

std::vector<EngageSample::Entry> LoginSampleV2::Buttons() {
    std::vector<Entry> entries{{"+", [this] { m_showOverlay = !m_showOverlay; }}};
    if (!m_showOverlay) return entries;
    if (!m_loginManagerInited) {
        entries.emplace_back("Init LoginManager", [this] { InitSDK(); });
        entries.emplace_back("Set Orientation Portrait", [] {
            LoginManager::Instance().SDKSetOrientation(LoginManager::LoginSDKOrientation::Portrait);
        });
        entries.emplace_back("Set Orientation Landscape", [] {
            LoginManager::Instance().SDKSetOrientation(LoginManager::LoginSDKOrientation::Landscape);
        });
        return entries;
    }
    entries.emplace_back("切换SDK:" + ProviderLabel(Current()),
                         [this] { sdkIndex = (sdkIndex + 1) % static_cast<int32_t>(m_availSDKEnum.size()); });
    Section(entries, Current());
    Common(entries);
    OtherSamples(entries);
    return entries;
}

void LoginSampleV2::Draw() {
    const Vec2 screen{Screen::Size()};
    std::vector<Entry> entries = Buttons();
    if (Graphics::OverlayButton({{0, 0}, {45, 45}}, entries.front().first)) return entries.front().second();
    if (!m_showOverlay) return;
    const float column = 0.35f * screen.x, width = 0.65f * screen.x * 0.9f;
    float y = 50;
    if (m_loginManagerInited) {
        const LoginManager& login = LoginManager::Instance();
        Graphics::OverlayLabel(
            {column, y},
            "UserId:" + login.AccountID() + "\nSession:" +
                MaskCredential(login.Session().empty() ? std::nullopt : std::optional<std::string>{login.Session()}) +
                "\nToken:" + MaskCredential(core.TokenText()));
        y += 70;
    }
    // The column scrolls by whole buttons when they do not all fit.
    const size_t fitting = static_cast<size_t>(std::max(1.0f, (screen.y - y) / 32));
    const size_t buttons = entries.size() - 1;
    if (buttons > fitting) {
        if (Graphics::OverlayButton({{column + width + 8, y}, {45, 45}}, "Up"))
            scrollPosition = std::max(0, scrollPosition - 5);
        if (Graphics::OverlayButton({{column + width + 8, y + 50}, {45, 45}}, "Down")) scrollPosition += 5;
        scrollPosition = std::min(scrollPosition, static_cast<int32_t>(buttons - fitting));
    } else {
        scrollPosition = 0;
    }
    for (size_t index = 1 + static_cast<size_t>(scrollPosition); index < entries.size() && y + 28 < screen.y; ++index) {
        if (Graphics::OverlayButton({{column, y}, {width, 28}}, entries[index].first)) entries[index].second();
        y += 32;
    }
    if (Graphics::OverlayButton({{0, 50}, {column - 10, 45}}, "CleanOutput")) m_output.clear();
    float line = 100;
    const size_t fits = static_cast<size_t>(std::max(0.0f, (screen.y - line) / 20));
    const size_t first = m_output.size() > fits ? m_output.size() - fits : 0;
    for (size_t index = first; index < m_output.size(); ++index, line += 20) {
        Graphics::OverlayLabel({0, line}, m_output[index]);
    }
}

// --- The account kit's sample ---

void LoginSampleMsdk::EnterGame() {
    Log("[Enter Game]");
    m_inGame = true;
}

void LoginSampleMsdk::ExitGame() {
    Log("[Exit Game]");
    m_inGame = false;
}

void LoginSampleMsdk::InitLoginManager() {
    const Ref<Object> alive{this};
    Msdk& msdk = Msdk::Instance();
    msdk.DiffAccountHandler = [this, alive](DiffAccountEvent event, const std::optional<LoginTable>&) {
        if (alive) HandlerMSDKAccountDiffer(event);
    };
    msdk.eventDebugLog = [this, alive](const std::string& message) {
        if (alive) Log("===" + message);
    };
    ::Log::Info("Init LoginManager");
    LoginManager& login = LoginManager::Instance();
    login.SetDeviceID(DeviceID::GetDeviceID());
    const std::string& accounts = InGameConfig::Config().accountServer;
    login.InitWithSDK(accounts.empty() ? nullptr : MakeAccountClient(accounts));
    login.OnSignin.Remove(this);
    login.OnSignin.Add(this, [this](int32_t code, const std::string& info, const LoginTable& data) {
        Log("onSignIn " + std::to_string(code) + " " + info + " " + MaskedTable(data));
        if (code == 0) EnterGame();
    });
    login.OnLogin.Remove(this);
    login.OnLogin.Add(this, [this](int32_t code, const std::string& info, const LoginTable& data) {
        Log("onLogin callback " + std::to_string(code) + " " + info + " " + MaskedTable(data));
        mToken = data;
    });
    login.OnLogout.Remove(this);
    login.OnLogout.Add(this, [this] { Log("login manager logout"); });
    login.OnSDKLogout.Remove(this);
    login.OnSDKLogout.Add(this, [this](LoginSDKEnum, int32_t, const LoginTable&) { Log("SDK logout"); });
    login.OnSDKReloadGame = [this, alive] {
        if (alive) m_inGame = false;
    };
    login.OnSDKCheckInGame = [this, alive] { return alive && m_inGame; };
}

void LoginSampleMsdk::SigninToGame() {
    const auto tokens = Msdk::Instance().getAutoLoginToken(true);
    Log("signin to game token: " + (tokens ? MaskedTable(tokens) : std::string{"none"}));
    if (tokens) {
        Log("sign in to game request");
        return LoginManager::Instance().SignIn(LoginSDKEnum::MsdkLoginSDKInfo, *tokens);
    }
    Log("sign in to game failed");
    LoginManager::Instance().Logout();
    ExitGame();
}

void LoginSampleMsdk::HandlerMSDKAccountDiffer(DiffAccountEvent event) {
    Log("MSDK Account differ: " + ProviderStandIns::EnumName(event));
    switch (event) {
        case DiffAccountEvent::ShowAccountSelector:
            return ShowDialog(
                "AccountChanged \n select user", "new account", "keep now",
                [this] {
                    Log("SwitchUser:change");
                    Msdk::Instance().SwitchUser(true);
                },
                [] { Msdk::Instance().SwitchUser(false); });
        case DiffAccountEvent::SignInToGame: Log("require signin to game"); return SigninToGame();
        case DiffAccountEvent::SwitchAccountSuccess: Log("Switch User Success check siginin"); return SigninToGame();
        case DiffAccountEvent::SwitchAccountFailed:
            Log("Switch User failed");
            LoginManager::Instance().Logout();
            return ExitGame();
        case DiffAccountEvent::BackToLoginView: LoginManager::Instance().Logout(); return ExitGame();
    }
}

void LoginSampleMsdk::ShowDialog(const std::string& content, const std::string& confirm, const std::string& cancel,
                                 std::function<void()> confirmed, std::function<void()> cancelled) {
    dialogContent = content;
    confirmLabel = confirm;
    cancelLabel = cancel;
    onConfirm = std::move(confirmed);
    onCancel = std::move(cancelled);
    dialogVisible = true;
}

void LoginSampleMsdk::PressDialog(bool confirm) {
    if (!dialogVisible) return;
    dialogVisible = false;
    // Taken first: the action may open the next dialog.
    const auto action = confirm ? std::exchange(onConfirm, {}) : std::exchange(onCancel, {});
    onConfirm = onCancel = {};
    if (action) action();
}

std::vector<EngageSample::Entry> LoginSampleMsdk::Buttons() {
    if (dialogVisible) {
        return {{confirmLabel, [this] { PressDialog(true); }}, {cancelLabel, [this] { PressDialog(false); }}};
    }
    const auto login = [](const char* platform) {
        return [platform] {
            LoginManager::Instance().Login(LoginSDKEnum::MsdkLoginSDKInfo, {{"msdk_platform", platform}});
        };
    };
    return {
        {"Scene Back", [] { LoadSample(EntryScene); }},
        {"Init LoginManager", [this] { InitLoginManager(); }},
        {"拉起MSDK QQ登录", login("qq")},
        {"拉起MSDK WeChat登录", login("wx")},
        {"拉起MSDK Guest登录", login("guest")},
        {"获取登录状态",
         [this] {
             const Msdk& msdk = Msdk::Instance();
             Log(fmt::format("OpenId:{0} Plat:{1}", msdk.openId, ProviderStandIns::EnumName(msdk.platform)));
         }},
        {"获取APP状态状态", [this] { Log("AppInfo:" + Msdk::Instance().GetAppInfo()); }},
        {"注册 MSDK",
         [this] { LoginManager::Instance().SignIn(LoginSDKEnum::MsdkLoginSDKInfo, mToken.value_or(LoginTable{})); }},
        {"退出登录", [] { LoginManager::Instance().Logout(); }},
        {"Clear Logs", [this] { m_logs.clear(); }},
        {"Sign in to game", [this] { SigninToGame(); }},
        {"自动登录",
         [this] {
             const auto tokens = Msdk::Instance().getAutoLoginToken(true);
             if (!tokens) return Log("auto login not token");
             Log("sign in to game request");
             LoginManager::Instance().SignIn(LoginSDKEnum::MsdkLoginSDKInfo, *tokens);
         }},
    };
}

void LoginSampleMsdk::Draw() {
    EngageSample::Draw();
    const size_t buttons = Buttons().size();
    float y = 8 + static_cast<float>(buttons) * (ButtonSize().y + 8);
    if (dialogVisible) Graphics::OverlayLabel({320, 8}, dialogContent);
    Graphics::OverlayLabel({8, y}, "AccountId: " + LoginManager::Instance().AccountID());
    y += 20;
    Graphics::OverlayLabel({8, y}, std::string{"GameStatus: "} + (m_inGame ? "GameScene" : "LoginScene"),
                           m_inGame ? Color{0, 1, 0, 1} : Color{0, 0, 1, 1});
    for (const std::string& line : m_logs) Graphics::OverlayLabel({8, y += 20}, line);
}

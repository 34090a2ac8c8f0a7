#include "app/UIStart.h"
#include "app/OnlineLoading.h"
#include "app/OnlineRoad.h"
#include "backend/DBClient.h"
#include "data/GManager.h"
#include "data/config/InGameConfig.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "net/transport/DrelkClient.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_Char.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "sdk/login/HttpWebTransport.h"
#include "sdk/login/LoginManager.h"
#include "services/ZarnLoginManager.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/framework/dialogs/Panel_Delay.h"

using PlayerData::LastData;
using PlayerData::Manager;

namespace {

constexpr int ServerClosed = 0;
constexpr int ServerForDevelopers = 2;
constexpr float ConnectedShare = 0.1f;  // Of the bar, once the link is up.
constexpr float SignedInShare = 0.2f;
constexpr float DataShare = 0.7f;

// Made from its prefab under the scene's layer of panels the first time.
template <class Panel>
Ref<Panel> ScenePanel(Ref<SceneObject> holder) {
    const std::string_view name = Panel::Prefab.substr(Panel::Prefab.rfind('/') + 1);
    if (const Ref<SceneObject> existing = holder->Find(name)) return existing->Require<Panel>();
    const Ref<Panel> panel = UIControl::CreateChildObj(name)->Require<Panel>();
    panel->Init(holder);
    return panel;
}

}  // namespace

void UIStart::BeginOnline() {
    UIControl::Instance()->PanelAccountChance();  // So that it hears a provider's logout from now on.
    auto& login = Zuv::LoginManager::Instance();
    login.SetDeviceID(Device::Id());
    const std::string& accounts = InGameConfig::Config().accountServer;
    login.InitWithSDK(accounts.empty() ? nullptr : Zuv::MakeAccountClient(accounts));
    client = Scene::Find<DBClient>();
    if (!client) client = OnlineRoad::CreateClient();
    const Ref<Manager> manager = Manager::Instance();
    if (manager->GetDBClient() != client) manager->ResetPDManager();
    PlayerData::PD_Net::Instance()->Net_LinkState = PlayerData::PD_Net::NetLinkState::linking;
    client->OnDisConnect.Add(this, &UIStart::RestartRoad);
    StartRoutine("CheakDBState", CheakDBState());
}

// Connects again every few seconds until the server has greeted the link, a few times at most. A connect under way is
// waited for, not replaced.
Routine UIStart::CheakDBState() {
    float untilNextTry = 0;
    while (client && !client->IsReady()) {
        untilNextTry -= Time::DeltaTime;
        if (untilNextTry <= 0) {
            if (linkTries >= MostLinkTries) {
                ShowLost(false);
                co_return;
            }
            ++linkTries;
            const DrelkClientLib::DrelkClient* link = client->GetClient();
            if (!link->IsConnected() && !link->IsConnecting()) client->Connect();
            untilNextTry = CheakInterval;
        }
        co_await NextFrame{};
    }
    if (!client) co_return;
    PlayerData::PD_Net::Instance()->Net_LinkState = PlayerData::PD_Net::NetLinkState::linked;
    SetProgress(ConnectedShare);
    CheckVersion();
}

void UIStart::RestartRoad() {
    if (isSignedIn) isLinkLostInLoad = true;
    if (isSignedIn || showsLost) return;  // Signed in, the player data's watchdog links again.
    ++road;
    signingIn.End();
    Log::Info("The backend link was lost before the sign-in; the road starts again");
    // A link lost before its greeting leaves the wait for it running, which would go on down the road beside this one.
    StopRoutine("CheakDBState");
    StartRoutine("CheakDBState", CheakDBState());
}

void UIStart::CheckVersion() {
    client->CheckVersionMatch({this, [this, run = road](const std::string& answer) {
                                   if (IsStale(run)) return;
                                   if (answer == DBClient::Timeout) return ShowLost();
                                   CheckServerState(answer != DBClient::Ok);
                               }});
}

void UIStart::CheckServerState(bool isOutdated) {
    Manager::Instance()->System()->Net_GetSystemInfo(
        {this,
         [this, isOutdated, run = road](bool isRead) {
             if (IsStale(run)) return;
             if (!isRead) return ShowLost();
             const int state = Manager::Instance()->System()->GetServerState(1);
             const bool isClosed = state == ServerClosed || (state == ServerForDevelopers && isOutdated);
             if (isClosed) {
                 return ScenePanel<Panel_Cheak>(panelLayer)->SetCheakState(Panel_Cheak::CheakState::serverClose);
             }
             if (isOutdated) {
                 return ScenePanel<Panel_Version>(panelLayer)->PanelShow("");
             }
             StartSignIn();
         }},
        true);
}

// After a sign-out the player chooses again; otherwise the way used last signs in by itself.
void UIStart::StartSignIn() {
    const Ref<LastData> last = LastData::Instance();
    if (last->haveLoginOut) return ShowSignInList(true);
    const int type = last->loginTypeLast < 0 ? static_cast<int>(LoginType::Device) : last->loginTypeLast;
    Btn_ZuvLoginReal(type, false);
}

// In place of the progress, which waits for the player's choice.
void UIStart::ShowSignInList(bool show) {
    signInList->SetActive(show);
    progress->SetActive(!show);
}

void UIStart::Btn_Guest() {
    ScenePanel<Panel_GuestLogin>(panelLayer)->PanelOpen(true, true);
}

void UIStart::Btn_Provider(LoginType type) {
    if (LastData::Instance()->haveGuest) {
        return ScenePanel<Panel_ThreeLogin>(panelLayer)->ShowPanel(type);
    }
    Btn_ZuvLoginReal(static_cast<int>(type), false);
}

void UIStart::Btn_ZuvLoginReal(int loginType, bool useHash) {
    ShowSignInList(false);
    signingIn.Begin({});
    Log::Info("Sign-in begins: {}", loginType);
    const Ref<ZarnLoginManager> glue = ZarnLoginManager::Instance();
    glue->isDeviceLogining = false;
    if (static_cast<LoginType>(loginType) == LoginType::Device && !useHash) return DBGuestLoginReal();
    const auto take = [this](const ZuvLoginInfo& info) {
        if (info.error != ZuvLoginInfo::Ok) return FailSignIn(info.error);
        ProviderSignUp(info);
    };
    useHash ? glue->LoginByHash({this, take}) : glue->GetLoginInfo(static_cast<LoginType>(loginType), {this, take});
}

// A provider's sign-in is kept by the account service; the backend learns of it with the device it came from.
void UIStart::ProviderSignUp(const ZuvLoginInfo& info) {
    LastData::Instance()->zuvLogin = {LastData::LoginState::zuvOk, info.type, info.account, info.session};
    const std::string device = Manager::Instance()->GetDeviceId(true);
    const auto take = [this, info, run = road](const std::string& answer) {
        if (!IsStale(run)) TakeProviderSignUp(answer, info);
    };
    if (!client->WechatSignUp(info.account, device, info.session, false, {this, take})) {
        FailSignIn(ZarnLoginManager::TooSoon);
    }
}

void UIStart::TakeProviderSignUp(const std::string& answer, const ZuvLoginInfo& info) {
    if (answer != DBClient::Ok && answer != "new") return TakeSignUp(answer, {});
    SignedIn(answer == "new", {LastData::LoginState::ok, info.type, info.account, info.session});
}

void UIStart::FailSignIn(const std::string& error) {
    signingIn.End();
    Panel_Delay::Instance()->ShowDelayResult(ZarnLoginManager::ErrorText(error));
    ShowSignInList(true);
}

// Binds to the guest, who then signs in as before; without a guest signed in, the device signs in first.
void UIStart::Btn_ZuvBind(int loginType) {
    const auto type = static_cast<LoginType>(loginType);
    const auto take = [this](const ZuvLoginInfo& info) {
        if (info.error == ZuvLoginInfo::BindInUse) {
            ScenePanel<Panel_ThreeLogin>(panelLayer)->PanelOpen(false, true);
            signingIn.End();
            return ScenePanel<Panel_AccBind>(panelLayer)->ShowPanel(info.type);
        }
        if (info.error != ZuvLoginInfo::Ok) return FailSignIn(info.error);
        DBGuestLoginReal();
    };
    const Ref<ZarnLoginManager> glue = ZarnLoginManager::Instance();
    ShowSignInList(false);
    signingIn.Begin({});
    if (glue->isDeviceLogining) return glue->Bind(type, {this, take});
    glue->GetLoginInfo(LoginType::Device, {this, [this, glue, type, take](const ZuvLoginInfo& device) {
                                               if (device.error != ZuvLoginInfo::Ok) return FailSignIn(device.error);
                                               glue->Bind(type, {this, take});
                                           }});
}

// The device's own account: the server hands back its secret once it has one.
void UIStart::DBGuestLoginReal() {
    const std::string account = Manager::Instance()->GetDeviceId(true);
    client->CheckActivated(account, {this, [this, run = road](const std::string& answer) {
                                         if (IsStale(run)) return;
                                         if (answer == DBClient::Timeout) return ShowLost();
                                         SignUp(answer == "no" ? std::string{} : answer);
                                     }});
}

void UIStart::SignUp(const std::string& credential) {
    // The device's account names the device; only a relink with the stored sign-in signs in "again".
    UserInfo user;
    user.Account = Manager::Instance()->GetDeviceId(true);
    user.Password = credential;
    client->SignUp(user, {this, [this, credential, run = road](const std::string& answer) {
                              if (!IsStale(run)) TakeSignUp(answer, credential);
                          }});
}

void UIStart::TakeSignUp(const std::string& answer, const std::string& credential) {
    using enum Panel_Cheak::CheakState;
    if (answer == DBClient::Ok || answer == "new") {
        const std::string account = Manager::Instance()->GetDeviceId(true);
        const LastData::LoginInfo guest{LastData::LoginState::ok, LoginType::Device, account, credential};
        if (!credential.empty() || answer == DBClient::Ok) return SignedIn(answer == "new", guest);
        // A new account: its secret is what signs in again after a lost link. Without it the account could never
        // sign in again, so an unanswered read goes the way of a lost link, whose relink reads it anew.
        return client->CheckActivated(account, {this, [this, guest, run = road](const std::string& secret) {
                                                    if (IsStale(run)) return;
                                                    if (secret == DBClient::Timeout) return ShowLost();
                                                    LastData::LoginInfo login = guest;
                                                    login.session = secret == "no" ? std::string{} : secret;
                                                    SignedIn(true, login);
                                                }});
    }
    signingIn.End();
    if (answer == DBClient::Timeout) return ShowLost();
    const auto panel = ScenePanel<Panel_Cheak>(panelLayer);
    panel->SetCheakState(answer == "regclose" ? regclose : answer == "already" ? already : error);
}

void UIStart::SignedIn(bool isNew, const LastData::LoginInfo& login) {
    isSignedIn = true;
    const Ref<LastData> last = LastData::Instance();
    last->zuvLogin = login;
    last->haveLoginOut = false;
    last->SetLoginTypeLast(static_cast<int>(login.type));
    last->AddListLoginType(static_cast<int>(login.type));
    const bool isGuest = login.type == LoginType::Device;
    if (isGuest) last->SetHaveGuestLogin(true);
    ZarnLoginManager::Instance()->isDeviceLogining = isGuest;
    isNewPlayer = isNew;
    // The local copies belong to the account that wrote them. A store from before the owner was kept is taken to be
    // the returning account's.
    const bool isOtherAccount = Prefs::HasKey(LocalOwnerKey) && Prefs::GetString(LocalOwnerKey) != login.account;
    Prefs::SetString(LocalOwnerKey, login.account);
    if (isNew || isOtherAccount) {
        Prefs::DeleteKey(Manager::TUTORIAL);
        Prefs::DeleteKey(PlayerData::PD_Skin::SKINNEW);
        Prefs::DeleteKey(PlayerData::PD_Skin::CHARMAIN);  // The last account's showcase may be a skin this one lacks.
        // The mails that the last account claimed, and the matches that it left early, are not this one's.
        Prefs::DeleteKey(PlayerData::PD_Mail::MAIL);
        Prefs::DeleteKey(PlayerData::PD_Mail::GAMERECORD);
        // Their holders read them when the manager was reset, ahead of the sign-in.
        Manager::Instance()->Skin()->Init();
        Manager::Instance()->Mail()->Init();
        // The power clips that the last account wore are kept on this device alone.
        Manager::Instance()->CharLevel()->ClearCharUsePowerClip();
        last->ForgetLastMatch();
    }
    signingIn.End();
    SetProgress(SignedInShare);
    LoadOnlineFrom(0);
}

// A load under which the link was lost runs again once the watchdog has signed the player in anew, a few times at
// most: a load only reads, and what it was answered may be part of what it asked. One that a working link left
// unanswered is given up, and only the player's record must come.
void UIStart::LoadOnlineFrom(int step, int runsLeft) {
    const float share = static_cast<float>(step) / static_cast<float>(OnlineLoading::StepCount());
    SetProgress(SignedInShare + (DataShare - SignedInShare) * share);
    if (step == OnlineLoading::StepCount()) return MoveOn();
    const int relinksBefore = PlayerData::PD_Net::Relinks();
    isLinkLostInLoad = false;
    OnlineLoading::RunStep(step, isNewPlayer,
                           {this, [this, step, runsLeft, relinksBefore](bool isOk) {
                                const bool wentUnder = std::exchange(isLinkLostInLoad, false) ||
                                                       PlayerData::PD_Net::Relinks() != relinksBefore;
                                if (!wentUnder || runsLeft <= 1) return EndLoad(step, isOk);
                                const auto again = [this, step, runsLeft, relinksBefore, isOk](bool isLinked) {
                                    if (!isLinked || PlayerData::PD_Net::Relinks() == relinksBefore) {
                                        return EndLoad(step, isOk);
                                    }
                                    Log::Info("Online load {} goes again on the new link", step);
                                    LoadOnlineFrom(step, runsLeft - 1);
                                };
                                PlayerData::PD_Net::Instance()->Net_Relink({this, again});
                            }});
}

void UIStart::EndLoad(int step, bool isOk) {
    if (!isOk && step == 0) return ShowLost();
    if (!isOk) Log::Warning("Online load {} failed", step);
    LoadOnlineFrom(step + 1);
}

// Every wait ends with the link, the reconnection's own included. An answer that came damaged says so: the server did
// answer.
void UIStart::ShowLost(bool afterRequest) {
    showsLost = true;
    signingIn.End();
    Panel_Delay::Instance()->ShowDelayResult("");
    const bool isDamaged = afterRequest && client && client->IsLastFailureDamage();
    if (const auto relink = Panel_NetRelink::Instance()) relink->ShowPanel(client, isDamaged);
}

#include "playerdata/system/PD_Net.h"

#include "backend/DBClient.h"
#include "data/GManager.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "net/transport/NetworkClock.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/MatchLink.h"
#include "services/SystemDialogs.h"

namespace PlayerData {

namespace {

constexpr int64_t GoodRoundTripMs = 100;
constexpr int64_t PoorRoundTripMs = 500;
constexpr int64_t OverdueMs = 1000;
constexpr int64_t GoodSilenceMs = 6000;
constexpr int64_t StaleSilenceMs = 12000;
constexpr int64_t SilenceMsPerShownUnit = 24;
constexpr int64_t HighestShown = 999;

constexpr float NetworkCheckSeconds = 3;
constexpr float ConnectSeconds = 6;
constexpr float SignInRetrySeconds = 2;
constexpr float RetryInMatchSeconds = 5;
constexpr double LongestPauseSeconds = 180;

constexpr std::string_view RelinkRoutine = "CheakDBDelay";

SceneType LastScene() {
    return GameData::GManager::Instance().lastScene;
}

}  // namespace

void PD_Net::NetStateInfo::Grade(int64_t sent, int64_t answered, int64_t now) {
    if (answered >= sent) {
        // The match link counts every frame as an answer, and in a match frames come all the time: the round trip is
        // the time to the first answer after the keep-alive, which the grade keeps until the next one goes out,
        // rather than the time to the latest frame, which grows to the next keep-alive on a sound link.
        if (std::exchange(gradedSent, sent) == sent && silence == 0) return;
        const int64_t roundTrip = answered - sent;
        silence = 0;
        state = roundTrip <= GoodRoundTripMs ? Good : roundTrip < PoorRoundTripMs ? Fair : Poor;
        keep = static_cast<int>(std::min(roundTrip, HighestShown));
    } else if (now - sent > OverdueMs) {
        silence = now - answered;
        state = silence <= GoodSilenceMs ? Good : silence < StaleSilenceMs ? Fair : Poor;
        keep = static_cast<int>(std::min(silence / SilenceMsPerShownUnit, HighestShown));
    }
}

DEFINE_COMPONENT(PD_Net)

Ref<PD_Net> PD_Net::Instance() {
    return Scene::FindOrCreate<PD_Net>("PD_Net");
}

Event<>& PD_Net::OnRelinked() {
    static AppStatic<Event<>> event;
    return *event;
}

namespace {
AppStatic<int> relinks;
}

int PD_Net::Relinks() {
    return *relinks;
}

bool PD_Net::IsSigningInAnew() {
    // Without a network the attempt waits for one, and what is asked meanwhile fails as it did before.
    const Ref<PD_Net> net = Scene::FindCached<PD_Net>();
    return net && net->isLinking && net->Net_DeviceIsOpen;
}

void PD_Net::Init(Ref<Manager> manager) {
    if (client) client->OnDisConnect.Remove(this);
    client = {};
    if (isLinking) {
        // The attempt belongs to the client that has gone.
        StopRoutine(RelinkRoutine);
        SystemDialogs::Instance().ShowDelayResult({});
        BackRelink(false);
    }

    pManager = manager;
    client = manager->GetDBClient();
    if (client) client->OnDisConnect.Add(this, &PD_Net::BeginRelink);
    damagesWhenLinked = client ? client->Damages() : 0;
    keepDB = {};
    Net_LinkState = NetLinkState::wait;
}

void PD_Net::OnStep() {
    cheakDeciceTime += Time::DeltaTime;
    if (cheakDeciceTime >= NetworkCheckSeconds) {
        Net_DeviceIsOpen = Device::IsNetworkReachable();
        cheakDeciceTime = 0;
    }
    SystemDialogs::Instance().ShowNetNo(client && !Net_DeviceIsOpen);
    if (!Net_DeviceIsOpen) {
        keepDB.state = keepNet.state = NetStateInfo::NoNetwork;
        return;
    }

    GradeLinks();
    const bool isDownInMatch = LastScene() == SceneType::levelStart && Net_LinkState == NetLinkState::no;
    if (isDownInMatch && Time::SinceStart() - linkFailTime > RetryInMatchSeconds) Net_Relink({});
}

void PD_Net::GradeLinks() {
    if (client) {
        keepDB.Grade(client->lastKeepALiveTick, client->LastKeepAliveServerResTick, Clock::iclock64());
    } else {
        keepDB.state = NetStateInfo::NoLink;
    }
    if (const MatchLink* link = MatchLink::Of(netCtrl)) {
        keepNet.Grade(link->KeepAliveSentAt(), link->KeepAliveAnsweredAt(), Clock::iclock64());
    } else {
        keepNet.state = NetStateInfo::NoLink;
    }
}

void PD_Net::OnPause(bool paused) {
    if (paused) {
        pauseTime = DateTime::Now();
        return;
    }
    const std::optional<DateTime> since = std::exchange(pauseTime, std::nullopt);
    if (!since) return;
    if ((DateTime::Now() - *since).TotalSeconds() >= LongestPauseSeconds) return ShowLostConnection();
    Net_Relink({this, [this](bool isLinked) {
                    if (!isLinked) ShowLostConnection();
                }});
}

void PD_Net::Net_Relink(Callback<bool> done, bool mustRelink) {
    // A new socket looks fresh, but is of no use until its sign-in has been accepted.
    const bool isSignedOut = isLinking || Net_LinkState == NetLinkState::no;
    if (!client || !(mustRelink || isSignedOut || keepDB.silence >= StaleSilenceMs)) return done(true);
    onRelink.push_back(std::move(done));
    BeginRelink();
}

void PD_Net::SetDBState(bool isOpen) {
    if (isOpen) return Net_Relink({}, true);
    Net_LinkState = NetLinkState::wait;
    if (client) client->Reconnect();
}

void PD_Net::BeginRelink() {
    // Before the first sign-in there is no credential to sign in again with: the loading road starts again itself.
    if (LastData::Instance()->zuvLogin.state != LastData::LoginState::ok) {
        Log::Info("The backend link was lost before the sign-in");
        for (const Callback<bool>& waiting : std::exchange(onRelink, {})) {
            Log::Guarded("PD_Net", [&] { waiting(false); });
        }
        return;
    }
    if (std::exchange(isLinking, true)) return;
    Net_LinkState = NetLinkState::linking;
    client->Reconnect();
    Log::Info("DBServer is unlink, Now ReConning...");
    StartRoutine(RelinkRoutine, CheakDBDelay());
}

// A logout may destroy the client during any wait, which fails the attempt.
Routine PD_Net::CheakDBDelay() {
    co_await Until{[this] { return Net_DeviceIsOpen; }};
    const bool showsOverlay = LastScene() != SceneType::levelStart;
    if (showsOverlay) SystemDialogs::Instance().ShowEndlessDelay();

    co_await AwaitGreeting();

    signInAccepted.reset();
    if (client && client->IsReady()) {
        co_await SignIn();
        if (signInAccepted == false) {
            co_await Seconds{SignInRetrySeconds};
            // A link lost under the first sign-in would swallow the second as well: that one goes on a new link.
            if (client && !client->IsReady()) {
                Log::Info("DBServer ReConn: the link was lost while signing in; linking again");
                client->Reconnect();
                co_await AwaitGreeting();
            }
            if (client && client->IsReady()) co_await SignIn();
        }
    } else {
        Log::Info("DBServer ReConn: TimeOut!");
    }
    if (showsOverlay) SystemDialogs::Instance().ShowDelayResult({});
    BackRelink(signInAccepted == true);
}

Routine PD_Net::AwaitGreeting() {
    const float deadline = Time::SinceStart() + ConnectSeconds;
    bool mayLinkAgain = true;
    while (client && !client->IsReady() && Time::SinceStart() < deadline) {
        const DrelkClientLib::DrelkClient* link = client->GetClient();
        if (mayLinkAgain && !link->IsConnected() && !link->IsConnecting()) {
            Log::Info("DBServer ReConn: the new link was lost before its greeting; linking again");
            mayLinkAgain = false;
            client->Reconnect();
        }
        co_await NextFrame{};
    }
}

Routine PD_Net::SignIn() {
    signInAccepted.reset();
    while (client && !SendSignIn()) co_await NextFrame{};
    while (client && !signInAccepted) co_await NextFrame{};
}

// False while the client holds back sign-ins that follow each other too closely.
bool PD_Net::SendSignIn() {
    const LastData::LoginInfo login = LastData::Instance()->zuvLogin;
    const DBClient::TextCallback take{this,
                                      [this](const std::string& answer) { signInAccepted = answer == DBClient::Ok; }};
    if (login.type != LoginType::Device) {
        return client->WechatSignUp(login.account, pManager->GetDeviceId(true), login.session, true, take);
    }
    UserInfo user;
    user.Account = login.account;
    user.Password = login.session;
    user.IsRe = true;
    client->SignUp(user, take);
    return true;
}

void PD_Net::BackRelink(bool isLinked) {
    Net_LinkState = isLinked ? NetLinkState::linked : NetLinkState::no;
    isLinking = false;
    if (isLinked) {
        keepDB.silence = 0;
        damagesWhenLinked = client ? client->Damages() : 0;
    }
    Log::Info("DBServer ReConn: {}", ToText(isLinked));
    if (isLinked) {
        ++*relinks;
        // The watchdog has found the link again by itself, so the player need not start again.
        if (std::exchange(showsLostLink, false)) SystemDialogs::Instance().CloseNetRelink();
        Log::Guarded("PD_Net", [] { OnRelinked()(); });
    }
    for (const Callback<bool>& waiting : std::exchange(onRelink, {})) {
        Log::Guarded("PD_Net", [&] { waiting(isLinked); });
    }

    if (isLinked) return;
    if (LastScene() == SceneType::frist || LastScene() == SceneType::levelStart) {
        linkFailTime = Time::SinceStart();
    } else {
        ShowLostConnection();
        showsLostLink = bool(client);
    }
}

void PD_Net::ShowLostConnection() const {
    if (client) SystemDialogs::Instance().ShowNetRelink(client->Damages() > damagesWhenLinked);
}

}  // namespace PlayerData

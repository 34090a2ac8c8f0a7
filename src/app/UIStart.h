#pragma once

#include "app/LoadingScreen.h"
#include "playerdata/LastData.h"
#include "ui/framework/BusyWait.h"
#include "ui/framework/dialogs/SignInScreen.h"

class DBClient;
class InputField;
struct ZuvLoginInfo;
namespace PlayerData {
class LastData;
}

// The scene "loading": loads the player's data, then leads a newcomer to the guide level and others to the lobby.
// Offline it reads this device. Online it connects to the backend, checks the version and the server's state, signs
// in, and loads the player's data from the server, one load after another.
class UIStart : public LoadingScreen, public SignInScreen {
public:
    static constexpr float CheakInterval = 5;  // Between two connects while the backend is not ready.
    // Links that the road tries, lost or never greeted, before it tells the player that the connection is lost.
    static constexpr int MostLinkTries = 3;
    // Runs of one online load, when the link is lost under it.
    static constexpr int MostLoadRuns = 3;
    // The account whose local copies of showcase, new skins, claimed mails, early-left matches and worn power clips
    // this device keeps.
    static constexpr const char* LocalOwnerKey = "LOCALOWNER";

    // Signs in with that way. With `useHash` the provider sign-in that was obtained last is used again.
    void Btn_ZuvLoginReal(int loginType, bool useHash) override;
    void Btn_ZuvBind(int loginType) override;
    void Btn_Guest();
    void Btn_Google() { Btn_Provider(LoginType::Google); }
    void Btn_Facebook() { Btn_Provider(LoginType::Facebook); }

    // The ways to sign in, offered in place of the progress after a sign-out, and the layer of the scene's panels.
    Part<SceneObject> signInList, progress, panelLayer;
    // A developer's device number: it is added to the device's account id, so that one machine can play as several
    // players. Shown only where developer fields are, and kept under "DEVDEVICEID" for the next start.
    Part<InputField> devDevice;
    void Btn_DevDevice(const std::string& number);
    COMPONENT(UIStart, LoadingScreen, signInList, progress, panelLayer, devDevice)

protected:
    void OnCreate() override;
    void Begin() override;
    void OnLoadFailed() override;

private:
    // Offline.
    void LoadFrom(int step);
    void MoveOn();

    // Online, in this order.
    void BeginOnline();
    Routine CheakDBState();
    void CheckVersion();
    void CheckServerState(bool isOutdated);
    void StartSignIn();
    void ShowSignInList(bool show);
    void Btn_Provider(LoginType type);
    void DBGuestLoginReal();
    void SignUp(const std::string& credential);
    void TakeSignUp(const std::string& answer, const std::string& credential);
    void ProviderSignUp(const ZuvLoginInfo& info);
    void TakeProviderSignUp(const std::string& answer, const ZuvLoginInfo& info);
    void SignedIn(bool isNew, const PlayerData::LastData::LoginInfo& login);
    void FailSignIn(const std::string& error);
    void LoadOnlineFrom(int step, int runsLeft = MostLoadRuns);
    void EndLoad(int step, bool isOk);
    // After a request that failed, or when no link could be made.
    void ShowLost(bool afterRequest = true);
    // A link lost before the sign-in: the road starts again from its connect, and what the old link was asked is not
    // waited for.
    void RestartRoad();
    bool IsStale(int run) const { return run != road; }

    Ref<DBClient> client;
    int road = 0;  // Which start of the road the answers belong to.
    int linkTries = 0;
    bool isSignedIn = false;
    bool showsLost = false;
    bool isNewPlayer = false;
    bool isLinkLostInLoad = false;  // The link was lost under the load that runs.
    BusyWait signingIn{this};       // From the choice of a way to sign in to its outcome.
};

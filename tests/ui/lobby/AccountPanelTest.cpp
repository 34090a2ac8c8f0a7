/*
 * Drives the account page of a signed-in guest against a scripted web transport. The constructor
 * signs the guest in, fills the stored login by hand and opens the page. A test then queues the
 * replies it needs, taps a button and looks at the dialogs, the request sent and the stored login.
 * Replies have to be queued before the tap that uses them, in the order in which the requests go
 * out. A derived fixture leaves out the Google provider to get the page without binding.
 */
#include "engine/widgets/Text.h"
#include "playerdata/LastData.h"
#include "sdk/login/LoginManager.h"
#include "services/ZarnLoginManager.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedWeb.h"
#include "ui/framework/FrameworkTest.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/profile/Panel_Account.h"
#include "ui/lobby/profile/Panel_PDLoginDelete.h"

namespace {

using PlayerData::LastData;
using Zuv::LoginSDKEnum;

class GoogleProvider : public Zuv::LoginProvider {
public:
    // The provider answers inside the call with code 0 and a fixed token, so a sign-in goes
    // straight on to the web requests.
    void Authorise(Callback<int32_t, Zuv::LoginTable> done) override { done(0, {{"token", "g-token"}}); }
};

// The account page of a guest who is signed in on this device, with a Google sign-in at hand.
class AccountPanelTest : public FrameworkTest {
protected:
    AccountPanelTest() : AccountPanelTest(true) {}

    explicit AccountPanelTest(bool withGoogle) {
        auto& login = Zuv::LoginManager::Instance();
        // The client has to be set before the providers and the sign-in use it, and web, a member
        // with an initialiser, exists by the time this body runs.
        login.InitWithSDK(std::make_shared<Zuv::AccountClient>(web, "https://accounts.test/", nullptr));
        if (withGoogle) login.AddProvider(LoginSDKEnum::GoogleLoginSDKInfo, std::make_shared<GoogleProvider>());
        // A sign-in takes two replies, first the session and then the user's id, so they are
        // queued in this order before SignIn starts.
        web->Answer(R"({"code":0,"session":"s"})");
        web->Answer(R"({"code":0,"userid":"guest-1"})");
        login.SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "d"}});

        // The stored login is written by hand to match the account just signed in, as the page
        // shows its state from here.
        LastData::Instance()->zuvLogin = {LastData::LoginState::ok, LoginType::Device, "guest-1", "s"};
        ZarnLoginManager::Instance()->isDeviceLogining = true;
        page = UIControl::CreateChildObj("PanelAccount")->Require<Panel_Account>();
        page->Init(canvas);
        page->PanelOpen(true, true);
        dialogs = page->Show()->Child<Panel_PDLoginDelete>("Dialogs");
        Step();
    }

    // This asks about the dialog's own switch, so it tells which dialog is chosen even if
    // something above it is hidden.
    bool Shows(std::string_view dialog) const { return dialogs->Child("Show/" + std::string{dialog})->ActiveSelf(); }

    std::shared_ptr<ScriptedTransport> web = std::make_shared<ScriptedTransport>();
    Ref<Panel_Account> page;
    Ref<Panel_PDLoginDelete> dialogs;
};

TEST_F(AccountPanelTest, AGuestSeesTheSignOutAndTheBindButtons) {
    Drive("expect-text SignedIn/Way/Name Guest");
    EXPECT_TRUE(page->Show()->Child("Account/LoginBind")->ActiveInHierarchy());
    EXPECT_FALSE(page->Show()->Child("Account/SignedIn/Way/Icon")->ActiveSelf());
    Drive("tap Btn_LoginDelete");
    EXPECT_TRUE(Shows("LoginDelete"));
    EXPECT_TRUE(LayoutIsSound({}, "account-sign-out"));
    Drive("tap LoginDelete/Btn_No");
    EXPECT_FALSE(Shows("LoginDelete"));
}

TEST_F(AccountPanelTest, BindingASignInThatAnotherAccountUsesOffersToSwitchToIt) {
    // Code 8701 says that the sign-in belongs to another account and brings a token for the
    // switch. The page offers the switch, and until the player agrees the stored account stays
    // guest-1.
    web->Answer(R"({"code":8701,"transtoken":"t"})", 409);
    Drive("tap LoginBind/Btn_Google");
    EXPECT_TRUE(Shows("LoginIsHave"));
    EXPECT_TRUE(LayoutIsSound({}, "account-switch"));
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    EXPECT_EQ(web->requests.back().url, "https://accounts.test/bind");
    EXPECT_EQ(LastData::Instance()->zuvLogin.account, "guest-1");

    // The switch signs in with the sign-in just obtained, without the waiting overlay; offline nothing restarts.
    web->Answer(R"({"code":0,"session":"s2"})");
    web->Answer(R"({"code":0,"userid":"google-9"})");
    Drive("tap LoginIsHave/Btn_Ok");
    EXPECT_FALSE(Panel_Delay::Instance()->IsOpen());
    const LastData::LoginInfo& login = LastData::Instance()->zuvLogin;
    // The state is zuvOk and no longer the ok that the fixture stored. The half second afterwards
    // shows that the dialog stays, so no restart has swept the page away.
    EXPECT_EQ(login.state, LastData::LoginState::zuvOk);
    EXPECT_EQ(login.type, LoginType::Google);
    EXPECT_EQ(login.account, "google-9");
    EXPECT_TRUE(Shows("LoginBindOk"));
    Wait(0.5f);
    EXPECT_TRUE(Shows("LoginBindOk"));
}

TEST_F(AccountPanelTest, ABindThatFailsToastsAndKeepsTheDialogsAsTheyWere) {
    web->Answer(R"({"code":8405})", 500);
    Drive("tap LoginBind/Btn_Google");
    // The dialog's name is added to the message, so a failure inside the loop tells which of the
    // three was open.
    for (const char* dialog : {"LoginDelete", "LoginBindOk", "LoginIsHave"}) EXPECT_FALSE(Shows(dialog)) << dialog;
    Drive("expect-text PanelDelay \"Binding the account failed.\"");
}

// Only the ways that this platform can sign in with are offered, and with none the row of them is gone.
TEST_F(AccountPanelTest, OnlyTheWaysThatCanSignInAreOfferedForBinding) {
    // The buttons are looked at one by one here: the row is in view because of Google, while
    // Facebook, which has no provider, is hidden inside it.
    EXPECT_TRUE(page->Show()->Child("Account/LoginBind/Btn_Google")->ActiveInHierarchy());
    EXPECT_FALSE(page->Show()->Child("Account/LoginBind/Btn_Facebook")->ActiveInHierarchy()) << "no such provider here";
}

class DesktopAccountPanelTest : public AccountPanelTest {
protected:
    DesktopAccountPanelTest() : AccountPanelTest(false) {}
};

TEST_F(DesktopAccountPanelTest, ADesktopGuestIsOfferedNoBindAndTheWindowFitsTheSignOut) {
    EXPECT_FALSE(page->Show()->Child("Account/LoginBind")->ActiveInHierarchy());
    Drive("expect-text SignedIn/Way/Name Guest");
    // Without the bind row the window shrinks, but not below the height that its dialogs need, and
    // the sign-out dialog is then opened to see that it fits.
    EXPECT_EQ(page->Show()->Size().y, Panel_Account::LeastHeight) << "no taller than its dialogs need";
    EXPECT_TRUE(LayoutIsSound({}, "account-desktop"));
    Drive("tap Btn_LoginDelete");
    EXPECT_TRUE(Shows("LoginDelete"));
    EXPECT_TRUE(LayoutIsSound({}, "account-desktop-sign-out"));
}

}  // namespace

/*
 * Drives the account dialogs by taps and checks what they ask of the sign-in screen. The fixture's
 * Recorder collects those requests through the SignInScreen interface, so they add up over a test
 * and the expectations check their order as well. The last test starts from a logout reported to
 * LoginManager instead, and ends at the saved login state.
 */
#include "FrameworkTest.h"
#include "playerdata/LastData.h"
#include "sdk/login/LoginManager.h"
#include "support/LayoutCheck.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/SignInScreen.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the loading scene, and keeps what it was asked.
class Recorder : public SignInScreen {
public:
    void Btn_ZuvLoginReal(int loginType, bool useHash) override { logins.emplace_back(loginType, useHash); }
    void Btn_ZuvBind(int loginType) override { binds.push_back(loginType); }

    std::vector<std::pair<int, bool>> logins;
    std::vector<int> binds;
};

class AccountDialogTest : public FrameworkTest {
protected:
    template <class Dialog>
    Ref<Dialog> Make(std::string_view name) {
        const auto dialog = UIControl::CreateChildObj(name)->Require<Dialog>();
        dialog->Init(canvas);
        return dialog;
    }

    static constexpr int Google = static_cast<int>(LoginType::Google);
    Recorder screen;
};

TEST_F(AccountDialogTest, TheProviderPromptNamesTheProviderAndBindsOrSignsInWithIt) {
    const auto prompt = Make<Panel_ThreeLogin>("PanelThreeLogin");
    prompt->ShowPanel(LoginType::Google);
    Step();
    // The doubled backslash leaves the two characters \n in the command. A real line break would
    // end it there, since Drive takes one command per line.
    Drive(
        "expect-text PanelThreeLogin/Show/Info "
        "Bind Google to your guest account to keep your progress,\\nor sign in with your Google account alone?");
    Wait(0.5f);
    EXPECT_TRUE(LayoutIsSound({}, "three-login"));
    Drive("tap PanelThreeLogin/Show/Btn_Bind");
    EXPECT_THAT(screen.binds, ElementsAre(Google));
    EXPECT_FALSE(prompt->Show()->ActiveInHierarchy());

    // Binding closed the prompt, so it has to be shown again to try the other button.
    prompt->ShowPanel(LoginType::Google);
    Step();
    Drive("tap PanelThreeLogin/Show/Btn_Login");
    EXPECT_THAT(screen.logins, ElementsAre(std::pair{Google, false}));
}

TEST_F(AccountDialogTest, TheInUsePromptSignsInWithTheSavedProviderSignInAndTheGuestPromptWithTheDevice) {
    Make<Panel_AccBind>("PanelAccBind")->ShowPanel(LoginType::Google);
    Wait(0.5f);
    EXPECT_TRUE(LayoutIsSound({}, "account-in-use"));
    Drive("tap PanelAccBind/Show/Btn_Login");
    Make<Panel_GuestLogin>("PanelGuestLogin")->PanelOpen(true, true);
    Step();
    Drive("tap PanelGuestLogin/Show/Btn_Login");
    // The second value is useHash: true for the provider's saved sign-in, false for the guest
    // prompt, which passes login type 0.
    EXPECT_THAT(screen.logins, ElementsAre(std::pair{Google, true}, std::pair{0, false}));
    EXPECT_THAT(screen.binds, IsEmpty());
}

// Every opening, not only the first, leaves the screens below open and the currency bar away.
TEST_F(AccountDialogTest, ThePromptsKeepTheirPlaceOverTheSignInEachTime) {
    const std::vector<Ref<UIPanel>> prompts{Make<Panel_GuestLogin>("PanelGuestLogin"),
                                            Make<Panel_ThreeLogin>("PanelThreeLogin"),
                                            Make<Panel_AccBind>("PanelAccBind"), root->PanelAccountChance()};
    for (const Ref<UIPanel>& prompt : prompts) {
        SCOPED_TRACE(prompt->object->name);
        // The flags are read after the second closing, so a setting that holds for the first
        // opening but comes back with the next one fails here.
        for (int opening = 0; opening < 2; ++opening) {
            prompt->PanelOpen(true, true);
            Step();
            prompt->PanelOpen(false, true);
            Step();
        }
        EXPECT_FALSE(prompt->TakeShowCoin());
        EXPECT_FALSE(prompt->TakeOpenToCloseLast());
        EXPECT_FALSE(prompt->TakeCloseToOpenLast());
    }
}

TEST_F(AccountDialogTest, AProviderLogoutOpensTheAccountChangeWhichOfflineOnlyMarksThePlayerSignedOut) {
    const auto changed = root->PanelAccountChance()->Require<Panel_AccountChance>();
    const auto last = PlayerData::LastData::Instance();
    // Starts signed in, so that the state `no` at the end can be put down to the tap.
    last->zuvLogin.state = PlayerData::LastData::LoginState::ok;
    // The same report with two codes: 8001 must leave the dialog closed, while 0 below must open
    // it.
    Zuv::LoginManager::Instance().OnSDKLogout(Zuv::LoginSDKEnum::DeviceLoginSDKInfo, 8001, {});
    Step();
    EXPECT_FALSE(changed->Show()->ActiveInHierarchy());

    Zuv::LoginManager::Instance().OnSDKLogout(Zuv::LoginSDKEnum::DeviceLoginSDKInfo, 0, {});
    Step();
    // An assertion that stops the test, because the tap below needs the dialog on screen.
    ASSERT_TRUE(changed->Show()->ActiveInHierarchy());
    Wait(0.5f);
    EXPECT_TRUE(LayoutIsSound({}, "account-changed"));
    Drive("tap PanelAccountChance/Show/Btn_ReLogin");
    Wait(0.5f);
    EXPECT_EQ(last->zuvLogin.state, PlayerData::LastData::LoginState::no);
    EXPECT_TRUE(last->haveLoginOut);
    EXPECT_TRUE(changed->Show()->ActiveInHierarchy());  // Without a backend nothing restarts.
}

}  // namespace

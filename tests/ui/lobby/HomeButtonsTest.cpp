#include <map>

#include <unistd.h>

#include "app/Launch.h"
#include "backend/DBClient.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Pointer.h"
#include "net/match/FNetworkCtrl.h"
#include "peers/BackendPeer.h"
#include "playerdata/Manager.h"
#include "support/LayoutCheck.h"
#include "support/MatchPeer.h"
#include "support/NoOffers.h"
#include "support/ScriptedPeer.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/store/CommodityPanel.h"

namespace {

// Every button of the home screen that a player can press leads somewhere: to a screen, another scene or a message
// that says why not. A button that is shown and does nothing is a fault, and so is one that is missing.
class HomeButtons : public LobbyTest {
protected:
    // The buttons of the home screen that are shown and can be pressed, by their path.
    static std::vector<std::string> Pressable() {
        const Ref<SceneObject> home = Lobby()->UI_PlayerMain()->object;
        std::vector<std::string> paths;
        for (const Ref<Button>& button : Scene::FindAll<Button>()) {
            if (button->object->IsInside(home) && button->object->ActiveInHierarchy() && button->interactable) {
                paths.push_back(button->object->Path());
            }
        }
        return paths;
    }

    // What the last tap led to: the scene it went to, the screen on top, or the toast that answered; empty for
    // nothing at all.
    static std::string Outcome(Ref<UIScreen> home) {
        if (Scene::Name() != "selection") return "scene " + std::string{Scene::Name()};
        const auto& stack = UIControl::Instance()->Stack();
        if (!stack.empty() && stack.back().screen != home) return "screen " + stack.back().screen->object->name;
        const std::string toast = ShownToast();
        return toast.empty() ? std::string{} : "toast " + toast;
    }

    // The text of the toast that is passing, if one is.
    static std::string ShownToast() {
        for (const Ref<SceneObject>& widget : Widgets::AllVisible()) {
            const auto label = widget->Get<Text>();
            if (label && widget->IsInside(Panel_Delay::Instance()->results)) return label->ShownText();
        }
        return {};
    }

    // Taps each button in turn from the home screen and comes back to it. Answers what each led to, by the name of
    // the button's object.
    std::map<std::string, std::string> TapEach(std::string_view shots = {}) {
        std::map<std::string, std::string> led;
        for (const std::string& path : Pressable()) {
            SCOPED_TRACE(path);
            const Ref<UIScreen> home = Lobby()->UI_PlayerMain();
            EXPECT_EQ(UIControl::Instance()->Stack().back().screen, home);
            // A lobby that was entered again may still be getting ready, as the play button is until the match
            // server has greeted the link.
            const Ref<Button> button = Scene::Find(path)->Require<Button>();
            EXPECT_TRUE(WaitUntil([&] { return button->interactable; }, 10));
            // The last button's toast must have passed, or it would answer for this one.
            EXPECT_TRUE(WaitUntil([] { return ShownToast().empty(); }, 8));
            Drive(Format("tap {0}\nwait 1", path));
            Drive(Format("expect-none {0} {1}", AdvertControls, ShareControls));
            EXPECT_FALSE(AnyShown<PurchasePanel>());
            const std::string name = path.substr(path.rfind('/') + 1);
            const std::string outcome = Outcome(home);
            led[name == "Btn" ? path.substr(path.rfind('/', path.size() - 5) + 1) : name] = outcome;
            if (!shots.empty() && Scene::Name() == "selection") {
                if (outcome.starts_with("toast")) Wait(4.5f);  // A toast passes over whatever is there.
                EXPECT_TRUE(LayoutIsSound({}, Format("{0}-{1}", shots, name)));
            }
            if (Scene::Name() != "selection") Drive("tap Btn_Back\nwait-scene selection 10\nwait 1");
            UIControl::Instance()->CloseAllUIOpen();
            Lobby()->OpenHome();
            Wait(0.5f);
        }
        return led;
    }

    static void ExpectEachLeads(const std::map<std::string, std::string>& led) {
        for (const auto& [button, outcome] : led) EXPECT_FALSE(outcome.empty()) << button << " leads nowhere";
    }
};

// The buttons that every home screen shows, and where they lead.
const std::map<std::string, std::string> Everywhere{
    {"Btn_PlayGame", "screen PanelGameMode"},   {"Btn_CharMain", "screen ModuleChar"},
    {"Btn_Shop", "screen PanelIAPStore"},       {"Name", "screen PanelPlayerData"},
    {"Btn_CharLevel", "screen PanelCharLevel"}, {"Btn_FrdInfo", "screen PanelSocial"},
    {"Btn_MailInfo", "screen PanelMail"},       {"Btn_Leader", "screen PanelLeaderBoard"},
    {"Btn_Bulletin", "screen PanelBulletin"},   {"Btn_WeekTask", "screen PanelBulletin"},
    {"Btn_Help", "screen PanelHelp"},           {"Btn_Lab", "scene Lab"},
};

TEST_F(HomeButtons, OfflineEachLeadsSomewhere) {
    EnterAsRegular();
    const auto led = TapEach();
    ExpectEachLeads(led);
    for (const auto& [button, outcome] : Everywhere) {
        ASSERT_TRUE(led.contains(button)) << button << " is not shown";
        EXPECT_EQ(led.at(button), outcome) << button;
    }
    EXPECT_FALSE(led.contains("Btn_Account")) << "there is no account to manage offline";
}

// The game as it starts with a server: the backend peer signs a new guest up and the match server takes the lobby's
// link, both on a loopback address of this test's own, so that other runs' servers on the usual port are not met.
class OnlineHomeButtons : public HomeButtons {
protected:
    void SetUp() override {
        HomeButtons::SetUp();
        // The lobby keeps the backend's client and the match client across scenes.
        match.KeepPaceWith([] {
            const Ref<FNetworkCtrl> client = Scene::Find<FNetworkCtrl>();
            return std::vector<const DrelkClientLib::DrelkClient*>{client ? client->GetClient() : nullptr};
        });
    }

    static Net_PlayerData Profile() {
        Net_PlayerData record;
        record.PID = 31;
        record.PName = "Ada";
        record.Coin = 700;
        record.TutorialProgress = 3;
        return record;
    }

    void Start() {
        peer.KeepPaceWith([] {
            const Ref<DBClient> client = Scene::Find<DBClient>();
            return client ? client->GetClient() : nullptr;
        });
        Prefs::SetInt(PlayerData::Manager::TUTORIAL, 3);
        FinishGuides();
        StartGame("frist", Format("{0}:{1}", host, peer.Port()));
        Drive("tap Btn_Start\nwait-scene selection 60\nwait 3");
        UIControl::Instance()->CloseAllUIOpen();
        Lobby()->OpenHome();
        Wait(0.5f);
    }

    const std::string host = MatchPeer::FreeHost(DBClient::DefaultGamePort, "127.0.31.", getpid());
    ScriptedPeer peer{0, host};
    BackendPeer backend{peer, Profile()};
    MatchPeer match{DBClient::DefaultGamePort, host};
};

TEST_F(OnlineHomeButtons, EachLeadsSomewhereTheAccountButtonIsThereAndPlayWorksAfterTheLab) {
    Start();
    ASSERT_TRUE(PlayerData::Manager::Instance()->GetDBClient());
    const auto led = TapEach("online");  // What the backend fills in is laid out soundly too.
    ExpectEachLeads(led);
    for (const auto& [button, outcome] : Everywhere) {
        ASSERT_TRUE(led.contains(button)) << button << " is not shown or cannot be pressed";
        EXPECT_EQ(led.at(button), outcome) << button;
    }
    EXPECT_EQ(led.contains("Btn_Account") ? led.at("Btn_Account") : "", "screen PanelAccount");

    // The match client outlives the lobby, so the lobby that comes back after the lab is told that it can match.
    Drive("tap Btn_Lab\nwait-scene Lab 5\nwait 1\ntap Btn_Back\nwait-scene selection 10\nwait 1");
    EXPECT_TRUE(Scene::Find("ModuleMain/Show/Btn_PlayGame")->Require<Button>()->interactable);
}

// The test backend's summoner level is the one that the lobby's header shows.
TEST_F(OnlineHomeButtons, TheHeaderShowsTheBackendsLevel) {
    backend.SetLevel(5);
    Start();
    Drive("expect-text Name/Level Lv. 5");
}

}  // namespace

/*
 * Plays the player bar, the link state and the relink panel against the UI root from the shared
 * fixture. The counters are read as shown text, so a test sees what the player sees and not the
 * stored amounts. A spy stands in for the lobby and records the calls that the UI makes on it. The
 * tests set the player data or the link state by hand, let frames pass and compare the bar with
 * them.
 */
#include "FrameworkTest.h"
#include "backend/DBClient.h"
#include "playerdata/Manager.h"
#include "playerdata/inventory/PD_IAP.h"
#include "playerdata/system/PD_Net.h"
#include "support/LayoutCheck.h"
#include "ui/framework/LobbyRoot.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"

using PlayerData::Manager;
using PlayerData::PD_Net;

// Writes down what is asked of the lobby.
class SpyLobby : public LobbyRoot {
public:
    void ModuleChance(Ref<UIModule> module) override { shown = module; }
    void OpenStore(int commodityGroup) override { storeGroups.push_back(commodityGroup); }
    Ref<UIPanel> GetBoxPanel() override { return UIControl::Instance()->PanelScreenSize(); }

    Ref<UIModule> shown;
    std::vector<int> storeGroups;
    COMPONENT(SpyLobby, LobbyRoot)
};
DEFINE_COMPONENT(SpyLobby)

namespace {

class PlayerBarTest : public FrameworkTest {
protected:
    PlayerBarTest() { root->UI_Coin()->SetCoinShow(true); }

    int Shown(std::string_view counter) const {
        // The counter's text is read back as a number, so the checks follow the rolling display
        // while the stored amount may already be ahead of it.
        return Parse<int>(root->Child<Text>(Format("Coin/Show/{0}/Text", counter))->ShownText());
    }
};

TEST_F(PlayerBarTest, CoinsJumpAtOnceAndRubiesRollWhenTheFirstArrives) {
    const int coins = Shown("Coin"), rubies = Shown("Rudy");
    const Vec3 farCorner = Widgets::ScreenToWorld(canvas, {10, 10});
    root->UI_Coin()->ShowCoinAdd(Widgets::ScreenToWorld(canvas, {640, 200}), 1000);
    root->UI_Coin()->ShowGoldAdd(farCorner, 50);
    EXPECT_EQ(Shown("Coin"), coins + 1000);
    Wait(0.7f);
    // Nothing has arrived after 0.7 s, and the next wait allows 0.8 s more, so the first ruby
    // lands between 0.7 and 1.5 s after the call.
    EXPECT_EQ(Shown("Rudy"), rubies);
    EXPECT_TRUE(LayoutIsSound(root->Child("Coin"), "CoinFlight"));

    // Sooner than the particles die, so they did arrive.
    ASSERT_TRUE(WaitUntil([&] { return Shown("Rudy") != rubies; }, 0.8f));
    // The display moves once a frame: by 10 while more than 10 are to come, then by 1. With 50
    // gained it shows 10, 20, 30 and 40, and the last ten go 41, 42 and so on up to 50.
    for (const int gain : {10, 20, 30, 40, 41, 42}) {
        EXPECT_EQ(Shown("Rudy"), rubies + gain);
        Step();
    }
    Wait(2);
    EXPECT_EQ(Shown("Rudy"), rubies + 50);
    EXPECT_FALSE(Scene::Find<Effect_CoinAdd>());
}

TEST_F(PlayerBarTest, TheBarMakesWayForADialogAndFollowsANewPlayer) {
    Panel_NetNo::Instance()->PanelOpen(true, true);
    EXPECT_FALSE(Widgets::IsVisible(root->Child("Coin/Show/Coin")));

    // The old player object is destroyed on purpose. The bar must take its number from the manager
    // that Instance() hands out afterwards.
    DestroyNow(Manager::Instance()->object);
    root->UI_Coin()->SetCoinShow(true);
    Manager::Instance()->SetCoinAdd(7, true);
    EXPECT_EQ(Shown("Coin"), Manager::Instance()->GetCoin());
}

TEST_F(PlayerBarTest, TheLobbyHearsOfModulesAndOfTheButtonsThatWorkWithoutAStore) {
    const auto lobby = canvas->Add<SpyLobby>();
    const auto page = Spawn(R"(<UIModule name="Page"><Object name="Show"/></UIModule>)", canvas)->Get<UIModule>();
    page->ModuleOpen(true);
    EXPECT_EQ(lobby->shown, page);

    ASSERT_FALSE(Manager::Instance()->IAP()->IapIsOpen());
    EXPECT_FALSE(root->Child("Coin/Show/Coin/Add")->ActiveSelf());
    root->UI_Coin()->Btn_Coin();
    EXPECT_TRUE(lobby->storeGroups.empty());
    root->UI_Coin()->Btn_AdCoin();
    EXPECT_TRUE(lobby->GetBoxPanel()->IsOpen());
}

TEST_F(PlayerBarTest, TheLinkStateKeepsItsNumberWhileOfflineAndHidesWithoutALink) {
    const auto net = PD_Net::Instance();
    net->SetEnabled(false);
    net->keepDB = {PD_Net::NetStateInfo::Fair, 230};
    Drive("wait 0.1\nexpect-text Net/Text 230");
    EXPECT_TRUE(LayoutIsSound(root->object, "TopBar"));
    // The record now says 999, but without a network the text keeps the last number, 230.
    net->keepDB = {PD_Net::NetStateInfo::NoNetwork, 999};
    Drive("wait-for Image/TextNo 1\nexpect-text Net/Text 230");
    net->keepDB.state = PD_Net::NetStateInfo::NoLink;
    Step();
    EXPECT_FALSE(Widgets::IsVisible(root->Child("Net/Image")));
}

TEST_F(PlayerBarTest, RelinkingSignsOutAndRestartsOnlyWhenThereIsAClient) {
    // An empty scene takes the place of the start scene, so the restart has something to load and
    // brings nothing else with it.
    WriteAsset("Scenes/frist.xml", "<Scene/>");
    const auto panel = Panel_NetRelink::Instance();
    panel->ShowPanel({});
    Drive("wait 0.3\ntap Btn_Relink\nwait 1");
    EXPECT_TRUE(panel->IsOpen());

    const auto host = SceneObject::Create("DBServer");
    host->tag = DBClient::Tag;
    const auto client = host->Add<DBClient>();
    client->SetEnabled(false);
    const auto player = Manager::Instance();
    Drive("tap Btn_Relink\nwait-scene frist 1");
    // A Ref tests false once its object is destroyed, so this one line covers the closed panel and
    // both objects that the restart has to remove.
    EXPECT_FALSE(panel->IsOpen() || client || player);
}

}  // namespace

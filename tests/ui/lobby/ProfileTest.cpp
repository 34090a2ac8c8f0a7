/*
 * Drives the player profile through the real lobby scene and checks both what the screen shows and
 * what the player data holds: the level road, the card, the seasons, the settings, the pickers and
 * the account part. A test usually enters as a regular player, changes data or taps widgets by a
 * script, and then reads the panel, which is looked up anew for each use. Where a value must be
 * stored, the test restarts, enters again and reads it back. The account tests first put a sign-in
 * together from scripted web replies and a stored login state. Levels are counted from 0 in the
 * data and from 1 on the screen.
 */
#include "data/tables/DataUI.h"
#include "data/text/DataLang.h"
#include "engine/core/Lifecycle.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "engine/widgets/Controls.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "playerdata/LastData.h"
#include "playerdata/MatchLink.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "sdk/login/AccountService.h"
#include "sdk/login/LoginManager.h"
#include "services/ZarnLoginManager.h"
#include "support/LayoutCheck.h"
#include "support/ScriptedWeb.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/widgets/UIScrollPage.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/profile/Panel_Option.h"
#include "ui/lobby/profile/Panel_PDPickers.h"
#include "ui/lobby/profile/Panel_PlayerData.h"
#include "ui/lobby/season/SeasonRecordGroup.h"

namespace {

using PlayerData::PD_Option;
using PlayerData::PD_UserSumLevel;
using Profile = LobbyTest;
using Record = Panel_PlayerData::Record;

// The steps add up to 520, which takes a new player from stored level 0 to stored level 5, shown
// as 6. Rewards 0 to 5 can then be claimed, six in all.
constexpr int ExpToLevel5 = 40 + 70 + 100 + 135 + 175;

// Looked up on each call, because a restart or a newly loaded lobby replaces the panel. Callers
// use the result without a check, so the lobby must be loaded first.
Ref<Panel_PlayerData> Panel() {
    return Screens::Find<Panel_PlayerData>();
}

// Adds to what the player already has, and one amount may pass several levels. A panel or badge
// that is to reflect it is opened or loaded after the call.
void GainExp(int amount) {
    PD_UserSumLevel::Instance()->AddExp(amount, {});
}

// Stands in for the match client, which outlives scenes as the real one does.
class KeptClient : public Component {
public:
    // It needs no behaviour of its own: the language test only watches whether its host object
    // still exists.
    COMPONENT(KeptClient, Component)
};
DEFINE_COMPONENT(KeptClient)

TEST(ProfileRoad, ALevelIsLockedClaimableOrClaimed) {
    const Record fresh{0, 0, {}};
    // Level 0 is reached from the start, so its reward counts as claimable even for a new player,
    // although the last check below shows that this alone does not call for a badge.
    EXPECT_EQ(Panel_PlayerData::StateOf(fresh, 0), Panel_PlayerData::claimable);
    EXPECT_EQ(Panel_PlayerData::StateOf(fresh, 1), Panel_PlayerData::locked);

    // Level 5 is reached and the rewards of levels 0 and 2 are taken. So 0 and 2 give 2 (claimed),
    // 1, 3, 4 and 5 give 1 (claimable), and 6 and 7 lie beyond the level and give 0 (locked).
    const Record record{5, 0, {0, 2}};
    const int expected[] = {2, 1, 2, 1, 1, 1, 0, 0};
    for (int level = 0; level < std::ssize(expected); ++level) {
        EXPECT_EQ(Panel_PlayerData::StateOf(record, level), expected[level]) << level;
    }
    EXPECT_TRUE(Panel_PlayerData::HasRewardToClaim(record));
    // At level 1 with rewards 0 and 1 both taken, no reached level is left to claim.
    EXPECT_FALSE(Panel_PlayerData::HasRewardToClaim({1, 0, {0, 1}}));
    EXPECT_FALSE(Panel_PlayerData::HasRewardToClaim(fresh)) << "the road opens at the second level";
}

TEST_F(Profile, TheHomeBadgeLeadsToTheRoadWhereARewardIsClaimedOnce) {
    EnterAsRegular();
    GainExp(ExpToLevel5);
    // The lobby is loaded again so that the home page comes up with the new level. The coins are
    // counted only after this, so nothing that entering may add is mixed into the 200 checked
    // below.
    Enter();
    EXPECT_TRUE(Shows("ModuleMain/Show/Name/Tint"));
    const int coins = Player()->GetCoin();

    Drive("tap Show/Name\nwait 0.5\ntap Show/Tabs/Title1\nwait 0.2");
    ASSERT_TRUE(Panel()->IsOpen());
    EXPECT_TRUE(Shows("Show/Tabs/Title1/Tint"));
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_road"));

    // A locked level tells when it opens, and its button cannot be pressed.
    Panel()->SetLevelListReal(7);
    // Index 7 lies above the reached level 5, and the text names it as 8 because the screen counts
    // from 1.
    EXPECT_FALSE(Panel()->btn_getReward->interactable);
    EXPECT_TRUE(SaysAnywhere(Format(Lang(LangGroup::selection, 106), 8)));

    // The road scrolls to the chosen row.
    Panel()->SetLevelListReal(1);
    // The rows are named from 1 as well: Level1 is the row of index 0, whose state is checked
    // below. Index 1 was chosen just before, so the tap on the row must really change the choice
    // for the right reward to be claimed.
    Drive("wait 0.1\ntap Move/Level1\ntap Detail/Btn_GetReward\nwait 0.5");
    EXPECT_EQ(Player()->GetCoin(), coins + 200);
    EXPECT_EQ(Panel()->Levels()[0].rewardGetState, Panel_PlayerData::claimed);
    EXPECT_FALSE(Shows("Detail/Btn_GetReward"));
    // The button is hidden by now and cannot be tapped, so its handler is called directly. The
    // claim itself must refuse a second payment, not just the hidden button.
    Panel()->Btn_GetLevelReward();
    Drive("wait 0.3");
    EXPECT_EQ(Player()->GetCoin(), coins + 200);

    const auto skillBadge = "ModuleMain/Show/Btn_CharLevel/Tint";
    EXPECT_FALSE(Shows(skillBadge));
    // Level 0 was claimed above, so these five claims take the last rewards within reach, and both
    // the tab's badge and the home badge must then go out.
    for (int level = 1; level <= 5; ++level) {
        Panel()->SetLevelListReal(level);
        Drive("tap Detail/Btn_GetReward\nwait 0.3");
        // The second level teaches a summoner skill that no owned character wears yet.
        if (level == 1) {
            EXPECT_TRUE(Shows(skillBadge));
        }
    }
    EXPECT_FALSE(Shows("Show/Tabs/Title1/Tint"));
    EXPECT_FALSE(Shows("ModuleMain/Show/Name/Tint"));

    // The claims must outlive the run: the one for index 0 and the five from the loop make six.
    Restart();
    EnterAsRegular();
    EXPECT_EQ(PD_UserSumLevel::Instance()->PlayerData().gotRewards.size(), 6u);
}

TEST_F(Profile, TheCardShowsThePlayerAndTheirLevel) {
    EnterAsRegular();
    Drive("tap Show/Name\nwait 0.5");
    EXPECT_FALSE(Shows("Show/Tabs/Title1")) << "the level road opens at the second level";
    // The profile is closed before the lobby is loaded again, and reopened afterwards to be read
    // at the new level.
    Panel()->Btn_PanelClose();
    // The first step costs 40, so 50 leaves 10 towards the next step of 70. That is stored level
    // 1, shown as 2, with 10/70 beside it.
    GainExp(50);
    Enter();
    Drive("tap Show/Name\nwait 0.5");
    EXPECT_EQ(Panel()->txt_name->ShownText(), "Clucky");
    EXPECT_EQ(Panel()->txt_level->ShownText(), "2");
    EXPECT_EQ(Panel()->txt_exp->ShownText(), "10/70");
    EXPECT_TRUE(Shows("Show/Tabs/Title1"));
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_card"));
}

TEST_F(Profile, TheSeasonsTabListsTheCurrentSeasonFirst) {
    EnterAsRegular();
    Drive("tap Show/Name\nwait 0.5\ntap Show/Tabs/Title3\nwait 0.3");
    const Ref<SeasonUI::SeasonRecordGroup> records = Panel()->pageSeasons->Get<SeasonUI::SeasonRecordGroup>();
    ASSERT_TRUE(records && records->object->ActiveInHierarchy());
    // Stops the test here if the list is empty, since the first item is read next.
    ASSERT_GE(records->Count(), 1);
    EXPECT_EQ(records->Item(0)->seasonNameText->ShownText(), "Season 1: Harvest Moon");
    EXPECT_FALSE(Panel()->pageCard->ActiveSelf());
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_seasons"));
    Drive("tap Show/Tabs/Title0\nwait 0.2");
    // The reference taken while the tab was open is still good, because changing tabs hides the
    // page and does not destroy it.
    EXPECT_FALSE(records->object->ActiveInHierarchy());
}

TEST_F(Profile, SwitchesAndTheResolutionAreStoredAtOnce) {
    EnterAsRegular();
    Drive("tap Show/Name\nwait 0.5\ntap Show/Tabs/Title2\nwait 0.2");
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_settings"));
    // The value is read before the tap and later compared with its opposite, so the test does not
    // depend on the default.
    const bool music = Player()->Option()->GetBoolOne(PD_Option::TypeBool::MUSIC);
    // A desktop without a touch screen or a motor is offered neither the fixed stick nor the vibration.
    EXPECT_TRUE(Shows("ToggleSound"));
    EXPECT_FALSE(Shows("ToggleLeftDir"));
    EXPECT_FALSE(Shows("ToggleMatch"));
    Drive("tap ToggleMusic/Toggle\ntap Quality/ToggleRes/R2\nwait 0.2");
    EXPECT_EQ(Player()->Option()->GetBoolOne(PD_Option::TypeBool::MUSIC), !music);
    EXPECT_EQ(Prefs::GetInt(G_ScreenSizeCtrl::PrefsKey), G_ScreenSizeCtrl::Lowest);
    EXPECT_TRUE(Shows("Quality/ToggleRes/R2/On"));
    EXPECT_FALSE(Shows("Quality/ToggleRes/R0/On"));

    // No save is asked for between the taps and the restart, so both settings must have been
    // written when they were tapped.
    Restart();
    EnterAsRegular();
    EXPECT_EQ(Player()->Option()->GetBoolOne(PD_Option::TypeBool::MUSIC), !music);
    Drive("tap Show/Name\nwait 0.5\ntap Show/Tabs/Title2\nwait 0.2");
    EXPECT_TRUE(Shows("Quality/ToggleRes/R2/On"));
    // Compares with the value from before the first tap: the switch itself must show the changed
    // setting, not only the data.
    EXPECT_FALSE(Scene::Find("ToggleMusic/Toggle")->Require<Toggle>()->IsOn() == music);
}

// Timed pictures of the stage slower than about 55 a second leave out its edge filter; it is timed again without the
// filter, and only then does the resolution go down. A stored lower level leaves the filter out at once.
TEST_F(Profile, TheStageLeavesOutItsEdgeFilterBeforeItsResolution) {
    // The second row runs at 50 pictures a second, drops the filter, then reaches about 71 and
    // keeps full resolution. The third still takes 0.03 without the filter and also keeps it, so
    // lowering the resolution needs a slower picture than dropping the filter does. At 0.045
    // without the filter level 1 is stored, at 0.3 level 2. The last two rows start from a stored
    // level, which is kept whatever the timing; a stored full level keeps the filter even at
    // 0.045.
    const struct {
        // -1 stands for no stored level, both here and in storedLevel.
        int stored;
        float frameTime, withoutFilter;
        bool smoothsEdges;
        int storedLevel;
        float renderScale;
    } cases[] = {{-1, 0.016f, 0.016f, true, -1, 1},
                 {-1, 0.02f, 0.014f, false, -1, 1},
                 {-1, 0.045f, 0.03f, false, -1, 1},
                 {-1, 0.045f, 0.045f, false, 1, 0.75f},
                 {-1, 0.3f, 0.3f, false, 2, 0.625f},
                 {G_ScreenSizeCtrl::Full, 0.045f, 0.045f, true, 0, 1},
                 {G_ScreenSizeCtrl::Low, 0.016f, 0.016f, false, 1, 0.75f}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(testing::Message() << expected.stored << " " << expected.frameTime);
        // The preference outlives a restart, so the level left by the row before must be removed.
        // It is set before the restart so that the new run starts with it.
        Prefs::DeleteKey(G_ScreenSizeCtrl::PrefsKey);
        if (expected.stored >= 0) Prefs::SetInt(G_ScreenSizeCtrl::PrefsKey, expected.stored);
        Restart();
        EnterAsRegular();
        const Ref<Camera> stage = Scene::Find<G_ScreenSizeCtrl>()->Require<Camera>();
        for (int step = 0; step < 4 * 60; ++step) {
            // The time is chosen anew before each step: once the stage drops its filter, the
            // following pictures take the time without it. A fixed time would hide whether
            // dropping the filter was enough.
            Lifecycle::SetRealFrameTime(stage->smoothEdges ? expected.frameTime : expected.withoutFilter);
            Step();
        }
        EXPECT_EQ(stage->smoothEdges, expected.smoothsEdges);
        // The default of -1 shows that no level was written. Dropping the filter alone leaves the
        // preference unset, as in the second and third rows.
        EXPECT_EQ(Prefs::GetInt(G_ScreenSizeCtrl::PrefsKey, -1), expected.storedLevel);
        // An exact comparison works here because 1, 0.75 and 0.625 have exact binary values.
        EXPECT_EQ(Graphics::RenderScale(), expected.renderScale);
    }
}

TEST_F(Profile, ANewLanguageIsAskedInThatLanguageAndReloadsTheLobbyKeepingThePlayer) {
    EnterAsRegular();
    // Fixes the language in use, so that row R1 is the current one and R0 and R2 are the ones that
    // bring up the question.
    DataLang::SetLanguage(DataLang::LangType::english);
    Enter();
    GainExp(50);
    const int coins = Player()->GetCoin();
    Drive("tap Show/Name\nwait 0.5\ntap Show/Tabs/Title2\nwait 0.2");
    const Ref<Panel_Option> option = Panel()->PanelOption();

    Drive("tap Language/ToggleRes/R1");
    EXPECT_FALSE(Shows("Option/LangChance")) << "the language in use";

    Drive("tap Language/ToggleRes/R0");
    EXPECT_TRUE(Shows("Option/LangChance"));
    // The title is compared with the Chinese text while the game still runs in English.
    EXPECT_EQ(Scene::Find("LangChance/Card/Title")->Require<Text>()->ShownText(),
              DataLang::Instance().GetLangOneWithType(LangGroup::selection, DataLang::LangType::chinese, 137));
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_language"));
    Drive("tap Btn_CloseLangPanel");
    EXPECT_FALSE(Shows("Option/LangChance"));
    EXPECT_TRUE(Shows("Language/ToggleRes/R1/On"));
    // Closing the question must also forget the language it asked about, and the mark goes back to
    // the row in use.
    EXPECT_EQ(option->PendingLanguage(), DataLang::LangType::no);

    // Escape answers the question as its grey button does, and leaves the profile open.
    Drive("tap Language/ToggleRes/R0\nkey Escape 0.05\nwait 0.3");
    EXPECT_FALSE(Shows("Option/LangChance"));
    EXPECT_TRUE(Panel()->IsOpen());
    EXPECT_TRUE(Shows("Language/ToggleRes/R1/On"));
    EXPECT_EQ(option->PendingLanguage(), DataLang::LangType::no);

    const Ref<SceneObject> clientHost = SceneObject::Create("NetControl");
    // Without this the scene load would destroy the host anyway, and the check that it is gone
    // would prove nothing about the language change.
    clientHost->KeepAcrossScenes();
    PlayerData::MatchLink::Install(clientHost->Add<KeptClient>());
    // The amber button takes Enter, as every question's does.
    Drive("tap Language/ToggleRes/R2\nkey Enter 0.05\nwait-scene selection 10\nwait 0.5");
    EXPECT_FALSE(clientHost) << "the match client goes with the old language";
    EXPECT_FALSE(PlayerData::MatchLink::Installed());
    EXPECT_EQ(DataLang::Instance().lang, DataLang::LangType::chinaTrad);
    EXPECT_EQ(Player()->Option()->GetIntOne(PD_Option::TypeInt::LANG), 2);
    // Name, coins and level were set before the change and must come through it. The level is 1
    // because 50 experience passes the first step of 40.
    EXPECT_EQ(Player()->GetPlayerName(), "Clucky");
    EXPECT_EQ(Player()->GetCoin(), coins);
    EXPECT_EQ(PD_UserSumLevel::Instance()->PlayerData().level, 1);
    Drive("wait-for Show/Btn_PlayGame 5");

    // Every tab reads in the new language.
    Screens::Get<Panel_PlayerData>()->PanelOpen(true, true);
    Drive("wait 0.5");
    // Title1 can be tapped here only because the player is at level 1, where the road is open.
    for (const char* tab : {"Title0", "Title1", "Title2", "Title3"}) {
        Drive(Format("tap Show/Tabs/{0}\nwait 0.2", tab));
        EXPECT_TRUE(LayoutIsSound(Panel()->object, Format("profile_zht_{0}", tab))) << tab;
    }
}

TEST_F(Profile, TheAvatarIsPickedAmongOwnedBodiesAndTheSexAtOnce) {
    EnterAsRegular();
    // Adds a second body, since the choice below needs one that is owned and not in use.
    Player()->LocalDataAdd({{BoxClipInfo::Skin, static_cast<int16_t>(SkinType::body), 1}});
    Enter();
    const int avatar = Player()->GetPlayerAvatar();
    const auto& owned = Player()->Skin()->GetSkinByType(SkinType::body);
    ASSERT_GE(owned.size(), 2u);
    Drive("tap Show/Name\nwait 0.5\ntap Card/Avatar\nwait 0.2");
    const Ref<Panel_PDAvatar> picker = Panel()->object->Require<Panel_PDAvatar>();
    EXPECT_FALSE(picker->btn_ok->interactable) << "the avatar in use";
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_avatar"));

    // Takes the first owned body that is not in use. If owned[0] is the avatar, owned[1] is picked
    // in row 2, otherwise owned[0] in row 1, as the rows are named from 1.
    const int other = owned[0] == avatar ? owned[1] : owned[0];
    const int row = owned[0] == avatar ? 2 : 1;
    Drive(Format("tap Move/Avatar{0}\ntap ListAvatar/Card/Btn_Ok\nwait 0.3", row));
    EXPECT_EQ(Player()->GetPlayerAvatar(), other);
    EXPECT_FALSE(Shows("Show/ListAvatar"));
    EXPECT_TRUE(SaysAnywhere(Lang(LangGroup::publicT, 64)));

    const int sex = Player()->GetPlayerSex();
    Drive("tap SexButton\nwait 0.2");
    EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_sex"));
    // The sex is 0 or 1, so 1 - sex is the other one. Unlike the avatar list this one has no
    // confirming tap: choosing applies the sex and closes the list.
    Drive(Format("tap ListSex/Card/Sex{0}\nwait 0.3", 1 - sex));
    EXPECT_EQ(Player()->GetPlayerSex(), 1 - sex);
    EXPECT_FALSE(Shows("Show/ListSex"));

    Restart();
    EnterAsRegular();
    EXPECT_EQ(Player()->GetPlayerAvatar(), other);
    EXPECT_EQ(Player()->GetPlayerSex(), 1 - sex);
}

// The settings of a player signed in this run: the sign-out names the way they signed in with, and a guest of this
// device is offered the providers that this platform has, here a stand-in Google sign-in at a scripted account
// service.
class ProfileAccount : public LobbyTest {
protected:
    class GoogleProvider : public Zuv::LoginProvider {
    public:
        // Answers at once, within the call, with code 0 and a token, so a bind goes straight on to
        // the account service.
        void Authorise(Callback<int32_t, Zuv::LoginTable> done) override { done(0, {{"token", "g-token"}}); }
    };

    // The requests always run as a device sign-in; the type goes only into the stored login state,
    // which the settings page is checked against. The provider is separate, so a test can have a
    // guest with or without something to bind to.
    void SignIn(LoginType type, bool withGoogle) {
        auto& login = Zuv::LoginManager::Instance();
        login.InitWithSDK(std::make_shared<Zuv::AccountClient>(web, "https://accounts.test/", nullptr));
        if (withGoogle) login.AddProvider(Zuv::LoginSDKEnum::GoogleLoginSDKInfo, std::make_shared<GoogleProvider>());
        // Both replies are queued before the sign-in starts, the session first and the user id
        // second.
        web->Answer(R"({"code":0,"session":"s"})");
        web->Answer(R"({"code":0,"userid":"guest-1"})");
        login.SignIn(Zuv::LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "d"}});
        PlayerData::LastData::Instance()->zuvLogin = {LastData::LoginState::ok, type, "guest-1", "s"};
        ZarnLoginManager::Instance()->isDeviceLogining = type == LoginType::Device;
    }

    void OpenSettings() { Drive("tap Show/Name\nwait 0.5\ntap Show/Tabs/Title2\nwait 0.2"); }
    // The account part lies below the visible settings. The wait lets the page come to rest, so
    // that a position read afterwards is final.
    void ScrollToAccount() { Drive("drag Show/Option 0 300 0.5\nwait 1"); }
    static Ref<Panel_Option> Option() { return Panel()->PanelOption(); }
    static float ContentHeight() { return Option()->content->Size().y; }
    static bool ShowsDialog(std::string_view name) { return Shows("Option/Dialogs/Show/" + std::string{name}); }

    using LastData = PlayerData::LastData;
    // The account client made in SignIn shares this transport, so a reply queued here later
    // answers the next bind, and its request can be read back from the list.
    std::shared_ptr<ScriptedTransport> web = std::make_shared<ScriptedTransport>();
};

TEST_F(ProfileAccount, WithoutASignInThePageSaysSoAndOffersNoSignOut) {
    EnterAsRegular();
    OpenSettings();
    EXPECT_FALSE(Shows("Account/Btn_LoginDelete"));
    EXPECT_FALSE(Shows("Account/LoginBind"));
    EXPECT_TRUE(Shows("Account/SignedOut"));
    EXPECT_EQ(ContentHeight(), Panel_Option::ContentHeight);
}

TEST_F(ProfileAccount, AProviderAccountSignsOutFromTheButtonThatNamesIt) {
    EnterAsRegular();
    SignIn(LoginType::Google, true);
    OpenSettings();
    ASSERT_TRUE(Shows("Account/Btn_LoginDelete"));
    EXPECT_TRUE(Shows("Btn_LoginDelete/Icon"));
    EXPECT_EQ(Option()->img_loginIcon->sprite, DataUI::Instance().ThirdIcon[static_cast<int>(LoginType::Google)]);
    EXPECT_EQ(Option()->txt_loginWay->GetText(),
              DataUI::Instance().loginTitleString[static_cast<int>(LoginType::Google)]);
    // The Google provider is present in this test, so it is the type of the account alone that
    // hides the bind row.
    EXPECT_FALSE(Shows("Account/LoginBind")) << "only a device account binds";
    EXPECT_EQ(ContentHeight(), Panel_Option::ContentHeight);
    EXPECT_EQ(Option()->account->Size().y, Panel_Option::AccountHeight);

    ScrollToAccount();
    Drive("tap Account/Btn_LoginDelete");
    EXPECT_TRUE(ShowsDialog("LoginDelete"));
    Drive("tap LoginDelete/Btn_No");
    EXPECT_FALSE(ShowsDialog("LoginDelete"));
}

// The page starts at its top the first time it opens, and afterwards where the player left it.
TEST_F(ProfileAccount, AGuestBindsToAProviderThatThisPlatformHas) {
    EnterAsRegular();
    SignIn(LoginType::Device, true);
    OpenSettings();
    EXPECT_EQ(Option()->pager->Scrolled(), 0);
    ASSERT_TRUE(Shows("Account/LoginBind"));
    EXPECT_TRUE(Shows("LoginBind/Row/Btn_Google"));
    for (const char* absent : {"Btn_Facebook", "Btn_Apple", "Btn_AppleFacebook"}) {
        EXPECT_FALSE(Shows(std::string{"LoginBind/Row/"} + absent)) << absent;
    }
    EXPECT_FALSE(Shows("Btn_LoginDelete/Icon")) << "a device account has no icon";
    EXPECT_EQ(ContentHeight(), Panel_Option::ContentHeightWithBind);
    EXPECT_EQ(Option()->account->Size().y, Panel_Option::AccountHeightWithBind);

    ScrollToAccount();
    // Remembered to compare with the second opening. It must be clearly above 0, or a page that
    // jumped back to its top would pass too.
    const float scrolled = Option()->pager->Scrolled();
    EXPECT_GT(scrolled, 200);
    Drive("key Escape\nwait 0.3");
    OpenSettings();
    EXPECT_EQ(Option()->pager->Scrolled(), scrolled) << "the pager is reset on the first opening only";

    // A refusal toasts and changes nothing; a sign-in that is another account's offers the switch; a bind done says so.
    web->Answer(R"({"code":8405})", 500);
    Drive("tap LoginBind/Row/Btn_Google");
    for (const char* dialog : {"LoginDelete", "LoginBindOk", "LoginIsHave"})
        EXPECT_FALSE(ShowsDialog(dialog)) << dialog;
    Drive("expect-text PanelDelay \"Binding the account failed.\"\nwait 3");
    // The stored type must still be a device account, or the next two binds would have no button
    // to tap.
    EXPECT_EQ(LastData::Instance()->zuvLogin.type, LoginType::Device);

    web->Answer(R"({"code":8701,"transtoken":"t"})", 409);
    Drive("tap LoginBind/Row/Btn_Google");
    EXPECT_TRUE(ShowsDialog("LoginIsHave"));
    EXPECT_EQ(web->requests.back().url, "https://accounts.test/bind");
    Drive("tap LoginIsHave/Btn_No");

    // The successful bind comes last because it turns the account into a Google one, which is
    // offered no binding any more.
    web->Answer(R"({"code":0})");
    Drive("tap LoginBind/Row/Btn_Google");
    EXPECT_TRUE(ShowsDialog("LoginBindOk"));
    EXPECT_EQ(LastData::Instance()->zuvLogin.type, LoginType::Google);
    EXPECT_EQ(web->requests.back().url, "https://accounts.test/bind");
}

TEST_F(ProfileAccount, AGuestOnADesktopIsOfferedNoBindAndThePageKeepsItsHeight) {
    EnterAsRegular();
    // The guest is the same as in the test before except for the provider, and without one the
    // bind row and its extra height must both be missing.
    SignIn(LoginType::Device, false);
    OpenSettings();
    EXPECT_TRUE(Shows("Account/Btn_LoginDelete"));
    EXPECT_FALSE(Shows("Account/LoginBind"));
    EXPECT_EQ(ContentHeight(), Panel_Option::ContentHeight);
}

TEST_F(ProfileAccount, TheAccountPartLaysOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        const std::string suffix = "_" + std::to_string(static_cast<int>(language));
        SCOPED_TRACE(suffix);
        DataLang::SetLanguage(language);
        EnterAsRegular();
        // The turn before left a device sign-in behind, so it is cleared before the signed-out
        // page is checked.
        LastData::Instance()->zuvLogin = {};
        OpenSettings();
        ScrollToAccount();
        EXPECT_TRUE(Shows("Account/SignedOut"));
        EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_account_signed_out" + suffix));
        UIControl::Instance()->CloseAllUIOpen();

        SignIn(LoginType::Device, true);
        // Closing the open screens took the home page away too, and the script needs its name
        // button to open the profile again.
        Lobby()->OpenHome();
        OpenSettings();
        ScrollToAccount();
        EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_account_bind" + suffix));
        Drive("tap Account/Btn_LoginDelete");
        EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_account_sign_out" + suffix));
        Drive("tap LoginDelete/Btn_No");
        UIControl::Instance()->CloseAllUIOpen();
    }
}

TEST_F(Profile, EveryStateLaysOutInEachLanguage) {
    using Language = DataLang::LangType;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
        DataLang::SetLanguage(language);
        EnterAsRegular();
        Player()->LocalDataAdd({{BoxClipInfo::Skin, static_cast<int16_t>(SkinType::body), 1}});
        // Nothing restarts between the languages, so the experience adds up from turn to turn. The
        // road is open in each of them.
        GainExp(ExpToLevel5);
        Enter();
        const std::string suffix = "_" + std::to_string(static_cast<int>(language));
        SCOPED_TRACE(suffix);
        Drive("tap Show/Name\nwait 0.5");
        for (const char* tab : {"Title0", "Title1", "Title2"}) {
            Drive(Format("tap Show/Tabs/{0}\nwait 0.3", tab));
            EXPECT_TRUE(LayoutIsSound(Panel()->object, Format("profile_{0}{1}", tab, suffix))) << tab;
        }
        // The language question, asked in the language offered.
        Drive(Format("tap Language/ToggleRes/R{0}\nwait 0.2", language == Language::english ? 0 : 1));
        EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_language" + suffix));
        // The question is closed first, then the card's tab is chosen, because the avatar and sex
        // buttons are on the card.
        Drive("tap Btn_CloseLangPanel\ntap Show/Tabs/Title0\nwait 0.2\ntap Card/Avatar\nwait 0.2");
        EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_avatar" + suffix));
        Drive("tap ListAvatar/Card/Btn_Close\nwait 0.2\ntap SexButton\nwait 0.2");
        EXPECT_TRUE(LayoutIsSound(Panel()->object, "profile_sex" + suffix));
        Drive("tap ListSex/Card/Btn_Close\nwait 0.2");
        UIControl::Instance()->CloseAllUIOpen();
    }
}

}  // namespace

#include <algorithm>
#include <functional>
#include <map>

#include "data/GManager.h"
#include "data/text/DataLang.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/system/PD_Net.h"
#include "playerdata/system/PD_System.h"
#include "services/ZarnZuvManager.h"
#include "support/LayoutCheck.h"
#include "support/MatchTest.h"
#include "support/NoOffers.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/WalkLanguages.h"
#include "ui/lobby/boxes/BoxOffers.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/Panel_ShowBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/lab/MinerUI.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/UISeasonEntry.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/help/Panel_NewPlay.h"
#include "ui/lobby/social/mail/Panel_Mail.h"
#include "ui/lobby/social/share/SharePlatformList.h"
#include "ui/lobby/store/CommodityPanel.h"
#include "ui/lobby/store/Panel_IAPStore.h"
#include "ui/rooms/Panel_End.h"
#include "ui/rooms/custom/Panel_CustomRoom.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"
#include "ui/rooms/overlays/Panel_EscTime.h"
#include "ui/rooms/overlays/Panel_Report.h"
#include "ui/rooms/overlays/Panel_ToLate.h"
#include "ui/rooms/overlays/Panel_ToWatch.h"

namespace {

using Language = DataLang::LangType;

// What the back key does to a screen that is on top of the home page.
enum class Back {
    closes,  // The home page is on top again.
    stays,   // It must be answered.
    leaves,  // The lobby is left.
    asks,    // The quit question comes over it.
    later,   // It lets something go first, and closes half a second later.
};

// The scene that holds it, and where it is walked.
enum class Where { lobby, match, lab };

std::vector<BoxClipInfo> SomeGoods(int count) {
    return std::vector<BoxClipInfo>(count, BoxClipInfo{BoxClipInfo::Currency, BoxClipInfo::Coin, 25});
}

struct Case {
    // Puts it on the stack as the game does; without one a panel is opened on the stack, a page as a page.
    std::function<void(UIPanel&)> open;
    Back back = Back::closes;
    std::function<void()> reach;  // Brings up a page that only the game's course opens.
    std::function<void()> leave;  // Ends that course again.
    Where where = Where::lobby;
};

// The character select of a match of five that was found and confirmed, with the player as a chicken.
void SelectCharacters() {
    std::vector<UIMatch::PlayerInfo> players(MatchRoster::PlayerCount);
    for (int id = 1; UIMatch::PlayerInfo & player : players) {
        player.netId = id;
        player.playerName = fmt::format("Guest {}", id);
        player.group = id++ == 2 ? MatchRoster::HunterGroup : MatchRoster::ChickenGroup;
    }
    UIMatch::Instance()->Net_SetMatchOk(std::move(players), 1);
}

CharType MainCharacter() {
    return PlayerData::Manager::Instance()->Skin()->GetCharMainInfo().cType;
}

void Plain(UIPanel& panel) {
    panel.PanelOpen(true, true);
}

// The system's and the network's dialogs, and the home screen's own panels.
std::map<std::string_view, Case> SystemCases() {
    return {
        {"Panel_AndroidQuit", {Plain}},
        {"Panel_AndroidPer",
         {[](UIPanel& panel) { static_cast<Panel_AndroidPer&>(panel).PanelShow("fail"); }, Back::stays}},
        {"Panel_Version", {[](UIPanel& panel) { static_cast<Panel_Version&>(panel).PanelShow("2.0"); }, Back::stays}},
        {"Panel_ScreenSize", {Plain}},
        {"Panel_BackSele", {Plain, Back::leaves}},
        {"Panel_Cheak",
         {[](UIPanel& panel) {
              static_cast<Panel_Cheak&>(panel).SetCheakState(Panel_Cheak::CheakState::serverClose);
              panel.PanelOpen(true, true);
          },
          Back::stays}},
        {"Panel_NetError",
         {[](UIPanel& panel) { static_cast<Panel_NetError&>(panel).Net_ShowError(""); }, Back::stays}},
        {"Panel_NetRelink", {[](UIPanel& panel) { static_cast<Panel_NetRelink&>(panel).ShowPanel({}); }}},
        {"Panel_NetNo",
         {[](UIPanel& panel) {
              PlayerData::PD_Net::Instance()->SetEnabled(false);  // The network is there, and would close it at once.
              panel.PanelOpen(true, true);
          },
          Back::stays}},
        {"Panel_PlayerName", {[](UIPanel& panel) { static_cast<Panel_PlayerName&>(panel).PanelShow(false); }}},
        {"Panel_LevelUp", {[](UIPanel& panel) { static_cast<Panel_LevelUp&>(panel).PanelShow(2); }}},
        {"Panel_ToBeginer", {Plain, Back::stays}},
        {"Panel_Match",
         {[](UIPanel& panel) {
              static_cast<Panel_Match&>(panel).SetShow(Panel_Match::MatchState::match, true, 0);
              panel.PanelOpen(true, true);
          },
          Back::stays}},
        {"Panel_RoomLock", {[](UIPanel& panel) {
             PlayerData::Manager::Instance()->System()->RoomLockUpdate();  // Unbarred, it would close at once.
             panel.PanelOpen(true, true);
         }}},
        {"Panel_Account", {Plain}},
        {"Panel_AccountChance", {Plain}},  // The player is not locked out of rooms.
        {"Panel_IAPStore", {Plain}},
        {"Panel_PlayerData", {Plain}},
        {"Panel_CharLevel", {Plain}},
    };
}

// The lobby's other panels: friends, mail, help, the chests and rewards, the season.
std::map<std::string_view, Case> LobbyPanelCases() {
    return {
        {"Panel_Social", {[](UIPanel& panel) {
             panel.PanelOpen(true, true);
             static_cast<Panel_Social&>(panel).Btn_OnSwitchLabel(Panel_Social::frdPanelID);
         }}},
        {"Panel_Mail", {[](UIPanel& panel) { static_cast<Panel_Mail&>(panel).PanelShow(); }}},
        {"Panel_LeaderBoard", {Plain}},
        {"Panel_Help",
         {[](UIPanel& panel) { static_cast<Panel_Help&>(panel).PanelShow(true, Panel_Help::GroupType::sele); }}},
        {"Panel_FaceImage", {[](UIPanel& panel) {
             static_cast<Panel_FaceImage&>(panel).PanelShow(Sprite::Parse("AssetData/ShareImage/Android"));
         }}},
        {"Panel_NewPlay", {[](UIPanel& panel) { static_cast<Panel_NewPlay&>(panel).PanelShow(CharGroupType::ck); }}},
        {"Panel_Bulletin",
         {[](UIPanel& panel) { static_cast<Panel_Bulletin&>(panel).ShowBulletin(Panel_Bulletin::ShowMode::normal); }}},
        {"Panel_OpenBox",
         {[](UIPanel& panel) { static_cast<Panel_OpenBox&>(panel).OpenBox(1, SomeGoods(9)); }, Back::stays}},
        {"Panel_ShowBox",
         {[](UIPanel& panel) { static_cast<Panel_ShowBox&>(panel).ShowBox(SomeGoods(5), "Goods", false, false); }}},
        {"PopWindow_GoldBox", {[](UIPanel& panel) {
             PlayerData::PD_UserGoldBox::Instance()->CreatGoldBox({}, true);
             static_cast<PopWindow_GoldBox&>(panel).Present(0);
         }}},
        {"Panel_DailiBox",
         {[](UIPanel& panel) {
              // It shows the box earned; the holder has it opened at once, so that no later visit offers it.
              const auto daily = PlayerData::PD_UserDailyBox::Instance();
              daily->AddDailiBox("", 0, {});
              static_cast<Panel_DailiBox&>(panel).Begin("");
              daily->OpenDailiBox("", {});
          },
          Back::asks}},
        {"Panel_FFDLoginReward",
         {[](UIPanel& panel) {
              auto& gifts = static_cast<Panel_FFDLoginReward&>(panel);
              gifts.rewardItemGroup->SetUserData(PlayerData::PD_LoginReward::Instance()->FFDData(), {});
              gifts.PanelOpen(true, true);
          },
          Back::asks}},
        {"Panel_AdThree", {Plain}},
        {"Panel_ShareBox", {Plain}},
        {"Panel_GetBox", {Plain}},
        {"Panel_Season", {[](UIPanel& panel) {
             static_cast<SeasonUI::Panel_Season&>(panel).OpenWith({1, Season::NoCamp});
         }}},
        {"SeasonTallyupPanel",
         {[](UIPanel& panel) {
              auto& tally = static_cast<SeasonUI::SeasonTallyupPanel&>(panel);
              tally.SetContent({{1, Season::CampZarn, 12, 49, 0, 30, 18}, {2, Season::CampZarn, 6, 22}, {{0, 0, 500}}},
                               {});
              tally.BeginPresent();
          },
          Back::stays}},
    };
}

// The lobby's pages, the sign-in dialogs, and the match and rooms that the lobby brings up.
std::map<std::string_view, Case> PageCases() {
    return {
        {"UIPlayerMain", {nullptr, Back::asks}},
        // The pages of the main character, as its button on the home screen and then the page's skins button open them.
        {"UIChar",
         {nullptr, Back::closes, [] { UISelection::Instance()->UI_Char()->ModuleShow(MainCharacter(), false); }}},
        {"UISkin", {nullptr, Back::closes, [] { UISelection::Instance()->UI_Skin()->OpenFor(MainCharacter()); }}},
        {"Panel_ThreeLogin",
         {[](UIPanel& panel) { static_cast<Panel_ThreeLogin&>(panel).ShowPanel(LoginType::Google); }}},
        {"Panel_AccBind", {[](UIPanel& panel) { static_cast<Panel_AccBind&>(panel).ShowPanel(LoginType::Google); }}},
        {"UIMatch", {nullptr, Back::stays, SelectCharacters, [] { UIMatch::Instance()->ResetMatchData(); }}},
        {"Panel_GameMode", {Plain}},
        {"Panel_SelectGroup", {Plain}},
        // A room of one that searches: the back key does not leave a search.
        {"Panel_CustomRoom",
         {[](UIPanel& panel) {
              const auto room = std::make_shared<CustomRoom>(500, CustomRoom::RoomType::custom);
              const auto me = std::make_shared<CustomRoom::RoomMember>("", 1001, true, CustomRoom::HunterSide);
              me->name = "Clucky";
              me->SetSelf(true);
              room->OnPlayerJoin(me);
              CustomRoom::SetCurrent(room);
              static_cast<Panel_CustomRoom&>(panel).Present(*room);
              room->OnBeginMatch();
          },
          Back::stays}},
    };
}

// The panels over a match, and the lab's.
std::map<std::string_view, Case> MatchAndLabCases() {
    return {
        // Over a running match the back key leaves them be: it asks to quit where nothing on the stack answers it.
        {"Panel_End",
         {.open =
              [](UIPanel& panel) {
                  static_cast<Panel_End&>(panel).ShowEnd(MatchOverType::local,
                                                         {0, true, 2, false, {10, 20, 5}, {40, 30, 0}, 0},
                                                         G_LevelControl::Instance()->TakeResultBoard());
              },
          .back = Back::stays,
          .where = Where::match}},
        {"Panel_Report",
         {.open = [](UIPanel& panel) { static_cast<Panel_Report&>(panel).PanelShow(1, "Bob", 2); },
          .where = Where::match}},
        {"Panel_ToWatch",
         {.open = [](UIPanel& panel) { static_cast<Panel_ToWatch&>(panel).PanelShow(LevelEventType::dead); },
          .back = Back::stays,
          .where = Where::match}},
        {"Panel_EscTime",
         {.open = [](UIPanel& panel) { static_cast<Panel_EscTime&>(panel).ShowEsc(MatchEscType::doorOpen); },
          .back = Back::asks,
          .where = Where::match}},
        {"Panel_ToLate",
         {.open = [](UIPanel& panel) { static_cast<Panel_ToLate&>(panel).PanelShow(Panel_ToLate::LinkLost); },
          .back = Back::stays,
          .where = Where::match}},
        // The lab's page, and its two dialogs, which the back key closes over it.
        {"MinerPanel", {.back = Back::leaves, .where = Where::lab}},
        {"CharPanel",
         {.open = [](UIPanel&) { Scene::Find<MinerPanel>()->Btn_ShowSelectPanel(); }, .where = Where::lab}},
        {"CollectPanel",
         {.open =
              [](UIPanel&) {
                  // The worker has made something while the player was away.
                  Scene::Find<MinerPanel>()->Btn_OpenCollectPanel();
              },
          .where = Where::lab}},
        // It lets the match server go at the key.
        {"Panel_RoomList", {Plain, Back::later}},
    };
}

// The screens that need more than opening, or whose back key does not simply close them. Any other screen of the
// registry is walked as a plain one: opened, checked, and closed by the back key.
const std::map<std::string_view, Case>& Cases() {
    static const std::map<std::string_view, Case> cases = [] {
        auto all = SystemCases();
        all.merge(LobbyPanelCases());
        all.merge(PageCases());
        all.merge(MatchAndLabCases());
        return all;
    }();
    return cases;
}

const Case& CaseOf(std::string_view screen) {
    static const Case plain;
    const auto found = Cases().find(screen);
    return found == Cases().end() ? plain : found->second;
}

// This desktop game has no video to show, so no screen but the two boxes that are nothing but an offer of one, which
// it never opens, may show an advert control.
bool IsAdvertBox(std::string_view screen) {
    return screen == "Panel_AdThree" || screen == "Panel_GetBox";
}

// Nor may any screen but the share box, which is never opened without a share target, offer to share; and nothing
// sold for money is shown, since the desktop game has no store to take the payment.

using ScreenWalk = LobbyTest;

TEST_F(ScreenWalk, EveryScreenLaysOutInEachLanguageAndShapeAndTheBackKeyLeadsWhereItShould) {
    for (const auto& [name, _] : Cases()) {  // No case is left without its screen.
        EXPECT_TRUE(std::ranges::any_of(Screens::All(), [&](const Screens::Entry& entry) {
            return entry.type->Name() == name;
        })) << name;
    }
    int walked = 0;
    for (const Language language : WalkLanguages) {
        DataLang::SetLanguage(language);
        EnterAsRegular();
        // What the shipped desktop game can offer: no video, no share target and no sale for money.
        EXPECT_FALSE(ZarnZuvManager::Instance().IsVideoReady());
        EXPECT_FALSE(Panel_ShareBox::CanShare());
        EXPECT_FALSE(Panel_IAPStore::SellsForMoney());
        const Ref<UIScreen> home = Lobby()->UI_PlayerMain();
        for (const Screens::Entry& entry : Screens::All()) {
            const std::string_view name = entry.type->Name();
            SCOPED_TRACE(fmt::format("{} in language {}", name, static_cast<int>(language)));
            const auto& [open, back, reach, leave, where] = CaseOf(name);
            if (back == Back::leaves || where != Where::lobby) continue;  // Walked last, below, or in its scene.

            const Ref<UIScreen> screen = Screens::Get(entry).As<UIScreen>();
            ASSERT_TRUE(screen) << "not in the lobby; a screen of another scene needs a case";
            if (open) {
                open(*screen.As<UIPanel>());
            } else if (reach) {
                reach();
            } else if (const auto panel = screen.As<UIPanel>()) {
                panel->PanelOpen(true, true);
            } else {
                screen.As<UIModule>()->ModuleOpen(true);
            }
            ASSERT_TRUE(screen->IsOpen());
            Wait(2);  // Some take a while before they heed the back key.
            EXPECT_TRUE(LayoutIsSound(screen->object, fmt::format("walk-{}-{}", LanguageCode(language), name)));
            if (!IsAdvertBox(name)) Drive(fmt::format("expect-none {}", AdvertControls));
            if (name != "Panel_ShareBox") Drive(fmt::format("expect-none {}", ShareControls));
            EXPECT_FALSE(AnyShown<ShareUI::PlatformItemUI>());
            EXPECT_FALSE(AnyShown<PurchasePanel>());
            Drive("key Escape\nwait 0.3");
            ++walked;
            if (back == Back::later) {
                EXPECT_TRUE(screen->IsOpen()) << "closed before its wait";
                Drive("wait 0.3");
            }
            EXPECT_EQ(screen->IsOpen(), back == Back::stays || back == Back::asks);
            ASSERT_FALSE(UIControl::Instance()->Stack().empty());
            const Ref<UIScreen> top = UIControl::Instance()->Stack().back().screen;
            if (back == Back::asks) {
                EXPECT_EQ(top, Ref<UIScreen>(UIControl::Instance()->PanelAndroidQuit()));
            } else {
                EXPECT_EQ(top, back == Back::stays ? screen : home);
            }
            if (leave) leave();
            UIControl::Instance()->CloseAllUIOpen();
            Lobby()->OpenHome();
        }
        // The panel that leaves the lobby lays out like the others; its back key is tried once, last.
        const auto leaving = Screens::Get<Panel_BackSele>();
        leaving->PanelOpen(true, true);
        Drive("wait 0.3");
        EXPECT_TRUE(LayoutIsSound(leaving->object, fmt::format("walk-{}-Panel_BackSele", LanguageCode(language))));
        if (language != Language::chinaTrad) leaving->PanelOpen(false, false);
    }
    const auto pressed = std::ranges::count_if(Screens::All(), [](const Screens::Entry& entry) {
        const Case& walk = CaseOf(entry.type->Name());
        return walk.back != Back::leaves && walk.where == Where::lobby;
    });
    EXPECT_EQ(walked, 3 * pressed);  // Every screen that stays open met the back key in each language.
    Drive("key Escape\nwait-scene loadingSelection 1");
}

TEST_F(ScreenWalk, TheLabsScreensLayOutInEachLanguageAndShapeAndTheBackKeyClosesEachThenLeaves) {
    int walked = 0;
    for (const Language language : WalkLanguages) {
        DataLang::SetLanguage(language);
        EnterAsRegular();
        Drive("tap Btn_Lab\nwait-scene Lab 5\nwait 1");
        const Ref<UIScreen> page = Scene::Find<MinerPanel>();
        ASSERT_TRUE(page && page->IsOpen());
        UIControl::Instance()->CloseAllUIOpen();  // The choice of a first worker may have come up.
        page.As<UIModule>()->ModuleOpen(true);
        EXPECT_TRUE(LayoutIsSound({}, fmt::format("walk-{}-MinerPanel", LanguageCode(language))));
        for (const Screens::Entry& entry : Screens::All()) {
            const std::string_view name = entry.type->Name();
            const Case& walk = CaseOf(name);
            if (walk.where != Where::lab || walk.back == Back::leaves) continue;
            SCOPED_TRACE(fmt::format("{} in language {}", name, static_cast<int>(language)));
            const Ref<UIPanel> screen = Screens::Find(entry).As<UIPanel>();
            ASSERT_TRUE(screen) << "not in the lab";
            walk.open(*screen);
            Drive("wait 0.3");
            ASSERT_TRUE(screen->IsOpen());
            EXPECT_TRUE(LayoutIsSound(screen->object, fmt::format("walk-{}-{}", LanguageCode(language), name)));
            Drive("expect-none " + std::string{AdvertControls});
            Drive("key Escape\nwait 0.3");
            ++walked;
            EXPECT_FALSE(screen->IsOpen());
            ASSERT_FALSE(UIControl::Instance()->Stack().empty());
            EXPECT_EQ(UIControl::Instance()->Stack().back().screen, page);
        }
        Drive("key Escape\nwait-scene selection 10\nwait 0.5");
    }
    const auto inLab = std::ranges::count_if(Cases(), [](const auto& entry) {
        return entry.second.where == Where::lab && entry.second.back != Back::leaves;
    });
    EXPECT_EQ(walked, 3 * inLab);
}

class MatchScreenWalk : public MatchTest {
protected:
    MatchScreenWalk() { WriteAsset("Scenes/loadingSelection.xml", "<Scene/>"); }
};

TEST_F(MatchScreenWalk, EveryScreenOfAMatchLaysOutInEachLanguageAndShapeAndTheBackKeyLeavesTheMatchAlone) {
    int walked = 0;
    for (const Language language : WalkLanguages) {
        DataLang::SetLanguage(language);
        StartMatch({{CharType::hen}, {CharType::cure}, {CharType::scout}});
        for (const Screens::Entry& entry : Screens::All()) {
            const std::string_view name = entry.type->Name();
            const Case& walk = CaseOf(name);
            if (walk.where != Where::match) continue;
            SCOPED_TRACE(fmt::format("{} in language {}", name, static_cast<int>(language)));
            const Ref<UIPanel> screen = Screens::Find(entry).As<UIPanel>();
            ASSERT_TRUE(screen) << "not in the match";
            walk.open(*screen);
            Wait(1.2f);  // The result comes up after its title's effect.
            ASSERT_TRUE(screen->IsOpen());
            EXPECT_TRUE(LayoutIsSound(screen->object, fmt::format("walk-{}-{}", LanguageCode(language), name)));
            // Its Btn_ToWatch watches the rest of the match, not a video.
            if (name != "Panel_ToWatch") Drive("expect-none " + std::string{AdvertControls});
            Drive("key Escape\nwait 0.3");
            ++walked;
            EXPECT_EQ(screen->IsOpen(), walk.back != Back::closes);
            const Ref<UIScreen> quit = UIControl::Instance()->PanelAndroidQuit();
            EXPECT_EQ(quit->IsOpen(), walk.back == Back::asks);
            EXPECT_EQ(GameData::GManager::Instance().runType, GameRunType::local) << "the match was left";
            UIControl::Instance()->CloseAllUIOpen();
            screen->PanelOpen(false, false);
        }
    }
    const auto inMatch =
        std::ranges::count_if(Cases(), [](const auto& entry) { return entry.second.where == Where::match; });
    EXPECT_EQ(walked, 3 * inMatch);
}

}  // namespace

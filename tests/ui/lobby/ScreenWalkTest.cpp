#include <algorithm>
#include <functional>
#include <map>

#include "data/text/DataLang.h"
#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_Skin.h"
#include "playerdata/system/PD_Net.h"
#include "services/ZarnZuvManager.h"
#include "support/LayoutCheck.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/framework/dialogs/LinkDialogs.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/boxes/BoxOffers.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/Panel_ShowBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/home/UIPlayerMain.h"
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
#include "ui/rooms/custom/Panel_CustomRoom.h"
#include "ui/rooms/match/Panel_Match.h"
#include "ui/rooms/match/UIMatch.h"

namespace {

using Language = DataLang::LangType;

// What the back key does to a screen that is on top of the home page.
enum class Back {
    closes,  // The home page is on top again.
    stays,   // It must be answered.
    leaves,  // The lobby is left.
    gone,    // Without its cause it closes by itself, before any key.
    asks,    // The quit question comes over it.
};

std::vector<BoxClipInfo> SomeGoods(int count) {
    return std::vector<BoxClipInfo>(count, BoxClipInfo{BoxClipInfo::Currency, BoxClipInfo::Coin, 25});
}

struct Case {
    std::function<void(UIPanel&)> open;  // Puts it on the stack as the game does; none for a page, which is opened.
    Back back = Back::closes;
    std::function<void()> reach;  // Brings up a page that only the game's course opens.
    std::function<void()> leave;  // Ends that course again.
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

// Every screen of the registry must have a case here, so that a new one is walked too.
const std::map<std::string_view, Case>& Cases() {
    static const std::map<std::string_view, Case> cases{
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
        {"Panel_RoomLock", {Plain, Back::gone}},
        {"Panel_Account", {Plain}},
        {"Panel_AccountChance", {Plain}},  // The player is not locked out of rooms.
        {"Panel_IAPStore", {Plain}},
        {"Panel_PlayerData", {Plain}},
        {"Panel_CharLevel", {Plain}},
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
        {"UIPlayerMain", {nullptr, Back::asks}},
        // The pages of the main character, as its button on the home screen and then the page's skins button open them.
        {"UIChar",
         {nullptr, Back::closes, [] { UISelection::Instance()->UI_Char()->ModuleShow(MainCharacter(), false); }}},
        {"UISkin", {nullptr, Back::closes, [] { UISelection::Instance()->UI_Skin()->OpenFor(MainCharacter()); }}},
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
        // It lets the match server go at the key, and closes half a second later.
        {"Panel_RoomList", {Plain, Back::stays}},
    };
    return cases;
}

// Every control that offers a video. This desktop game has none to show, so no screen but the two boxes that are
// nothing but an offer of one, which it never opens, may show any of them.
constexpr std::string_view AdvertControls =
    "Btn_Ad Btn_Video Info_Video Btn_LookAd Btn_ToWatch Btn_WatchTruboAD Btn_WatchAD Btn_TestCharAd Btn_ShowCoinAd "
    "Btn_OpenAdThree Btn_AdThree Btn_AdOnBonusPanel Btn_AdCoin";
bool IsAdvertBox(std::string_view screen) {
    return screen == "Panel_AdThree" || screen == "Panel_GetBox";
}

// Nor may any screen but the share box, which is never opened without a share target, offer to share; and nothing
// sold for money is shown, since the desktop game has no store to take the payment.
constexpr std::string_view ShareControls = "Btn_Share Btn_ShareBox ShareTypeList";

template <class T>
bool AnyShown() {
    return std::ranges::any_of(Scene::FindAll<T>(), [](Ref<T> found) { return found->object->ActiveInHierarchy(); });
}

std::string_view Code(Language language) {
    return language == Language::english ? "en" : language == Language::chinese ? "zh" : "tw";
}

using ScreenWalk = LobbyTest;

TEST_F(ScreenWalk, EveryScreenLaysOutInEachLanguageAndShapeAndTheBackKeyLeadsWhereItShould) {
    EXPECT_EQ(Screens::All().size(), Cases().size());  // No case is left without its screen.
    int walked = 0;
    for (const Language language : {Language::english, Language::chinese, Language::chinaTrad}) {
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
            const auto found = Cases().find(name);
            ASSERT_NE(found, Cases().end()) << "add a case for the screen";
            const auto& [open, back, reach, leave] = found->second;
            if (back == Back::leaves) continue;  // Walked last, below.

            const Ref<UIScreen> screen = Screens::Get(entry).As<UIScreen>();
            if (open) {
                open(*screen.As<UIPanel>());
            } else if (reach) {
                reach();
            } else {
                screen.As<UIModule>()->ModuleOpen(true);
            }
            Wait(2);  // Some take a while before they heed the back key.
            if (back == Back::gone) {
                EXPECT_FALSE(screen->IsOpen());
                continue;
            }
            EXPECT_TRUE(LayoutIsSound(screen->object, fmt::format("walk-{}-{}", Code(language), name)));
            if (!IsAdvertBox(name)) Drive(fmt::format("expect-none {}", AdvertControls));
            if (name != "Panel_ShareBox") Drive(fmt::format("expect-none {}", ShareControls));
            EXPECT_FALSE(AnyShown<ShareUI::PlatformItemUI>());
            EXPECT_FALSE(AnyShown<PurchasePanel>());
            Drive("key Escape\nwait 0.3");
            ++walked;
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
    }
    const auto pressed = std::ranges::count_if(Cases(), [](const auto& entry) {
        return entry.second.back != Back::leaves && entry.second.back != Back::gone;
    });
    EXPECT_EQ(walked, 3 * pressed);  // Every screen that stays open met the back key in each language.
    const auto leaving = Screens::Get<Panel_BackSele>();
    leaving->PanelOpen(true, true);
    Drive("wait 0.3\nkey Escape\nwait-scene loadingSelection 1");
}

}  // namespace

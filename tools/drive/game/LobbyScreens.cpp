/*
 * Pairs screen names with the code that opens them and tells which screens are open now. The
 * open-lobby-screens command takes each entry of the first list in turn, calls its opener, then
 * polls OpenScreens until that entry's name turns up. The names in the table must therefore equal
 * the type names in the Screens registry, letter for letter. Openers whose panel needs content put
 * it in place first, either as arguments or in the shared player data. The other two lists hold
 * names alone, with nothing to call.
 */
#include "drive/game/LobbyScreens.h"

#include <algorithm>

#include "playerdata/boxes/PD_UserDailyBox.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/progress/PD_LoginReward.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/dialogs/AccountDialogs.h"
#include "ui/framework/dialogs/AppDialogs.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/BoxOffers.h"
#include "ui/lobby/boxes/Panel_DailiBox.h"
#include "ui/lobby/boxes/Panel_FFDLoginReward.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/boxes/Panel_ShowBox.h"
#include "ui/lobby/boxes/PopWindow_GoldBox.h"
#include "ui/lobby/character/Panel_CharLevel.h"
#include "ui/lobby/character/UIChar.h"
#include "ui/lobby/home/Panel_LevelUp.h"
#include "ui/lobby/profile/Panel_Account.h"
#include "ui/lobby/profile/Panel_PlayerData.h"
#include "ui/lobby/profile/Panel_PlayerName.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/skins/UISkin.h"
#include "ui/lobby/social/boards/Panel_LeaderBoard.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/bulletin/Panel_FaceImage.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/help/Panel_NewPlay.h"
#include "ui/lobby/social/mail/Panel_Mail.h"
#include "ui/match/tutorial/Panel_ToBeginer.h"
#include "ui/rooms/Panel_GameMode.h"

namespace {

// Repeats one clip, Coin with 25, count times: SomeGoods(9) gives Panel_OpenBox nine equal goods.
// The count must not be negative, as it turns into the vector's unsigned size.
std::vector<BoxClipInfo> SomeGoods(int count) {
    return std::vector<BoxClipInfo>(count, BoxClipInfo{BoxClipInfo::Currency, BoxClipInfo::Coin, 25});
}

// A panel that shows what it has without being told more.
template <class Panel>
void Plain() {
    // Being a template without parameters, each Plain<Panel> is an ordinary function whose address
    // fits LobbyScreen::open.
    Screens::Get<Panel>()->PanelOpen(true, true);
}

}  // namespace

const std::vector<LobbyScreen>& LobbyScreens() {
    // Built at the first call and kept until the program ends, so the reference and the names stay
    // valid. The order here is the order in which the screens are opened. The lambdas must capture
    // nothing, or they would not convert to the plain function pointer that LobbyScreen holds. A
    // misspelt name still opens its panel, but the wait for it runs out after 5 seconds and the
    // script fails.
    static const std::vector<LobbyScreen> screens{
        {"UIChar", [] { UISelection::Instance()->UI_Char()->ModuleShow(CharType::hen, false); }},
        {"UISkin", [] { UISelection::Instance()->UI_Skin()->OpenFor(CharType::hen); }},
        {"Panel_IAPStore", [] { UISelection::Instance()->OpenStore(0); }},
        {"Panel_Social",
         [] {
             const auto social = Screens::Get<Panel_Social>();
             social->PanelOpen(true, true);
             // Picks the label outright once the panel is open, so that the run does not depend on
             // the one it would show by itself.
             social->Btn_OnSwitchLabel(Panel_Social::frdPanelID);
         }},
        {"Panel_Mail", [] { Screens::Get<Panel_Mail>()->PanelShow(); }},
        {"Panel_Season",
         [] {
             // NoCamp stands for a player who has chosen no side for the season.
             Screens::Get<SeasonUI::Panel_Season>()->OpenWith({1, Season::NoCamp});
         }},
        {"Panel_Help", [] { Screens::Get<Panel_Help>()->PanelShow(true, Panel_Help::GroupType::sele); }},
        {"Panel_NewPlay", [] { Screens::Get<Panel_NewPlay>()->PanelShow(CharGroupType::ck); }},
        {"Panel_Bulletin", [] { Screens::Get<Panel_Bulletin>()->ShowBulletin(Panel_Bulletin::ShowMode::normal); }},
        {"Panel_FaceImage",
         [] { Screens::Get<Panel_FaceImage>()->PanelShow(Sprite::Parse("AssetData/ShareImage/Android")); }},
        {"Panel_OpenBox", [] { Screens::Get<Panel_OpenBox>()->OpenBox(1, SomeGoods(9)); }},
        {"Panel_ShowBox", [] { Screens::Get<Panel_ShowBox>()->ShowBox(SomeGoods(5), "Goods", false, false); }},
        {"PopWindow_GoldBox",
         [] {
             // The box goes into the shared player data before the window is presented, so this
             // opener changes more than the screen.
             PlayerData::PD_UserGoldBox::Instance()->CreatGoldBox({}, true);
             Screens::Get<PopWindow_GoldBox>()->Present(0);
         }},
        // A box earned, which the player takes with the panel's button.
        {"Panel_DailiBox",
         [] {
             PlayerData::PD_UserDailyBox::Instance()->AddDailiBox("", 0, {});
             Screens::Get<Panel_DailiBox>()->Begin("");
         }},
        {"Panel_FFDLoginReward",
         [] {
             const auto gifts = Screens::Get<Panel_FFDLoginReward>();
             // PanelOpen is told nothing of the gifts, so the group gets its data beforehand; that
             // is why Plain does not do for this panel.
             gifts->rewardItemGroup->SetUserData(PlayerData::PD_LoginReward::Instance()->FFDData(), {});
             gifts->PanelOpen(true, true);
         }},
        {"Panel_PlayerName", [] { Screens::Get<Panel_PlayerName>()->PanelShow(false); }},
        {"Panel_LevelUp", [] { Screens::Get<Panel_LevelUp>()->PanelShow(2); }},
        {"Panel_ToBeginer", Plain<Panel_ToBeginer>},
        {"Panel_Account", Plain<Panel_Account>},
        {"Panel_AccountChance", Plain<Panel_AccountChance>},
        {"Panel_PlayerData", Plain<Panel_PlayerData>},
        {"Panel_CharLevel", Plain<Panel_CharLevel>},
        {"Panel_LeaderBoard", Plain<Panel_LeaderBoard>},
        {"Panel_AdThree", Plain<Panel_AdThree>},
        {"Panel_ShareBox", Plain<Panel_ShareBox>},
        {"Panel_GetBox", Plain<Panel_GetBox>},
        {"Panel_GameMode", Plain<Panel_GameMode>},
        {"Panel_SelectGroup", Plain<Panel_SelectGroup>},
        {"Panel_ScreenSize", Plain<Panel_ScreenSize>},
        {"Panel_AndroidQuit", Plain<Panel_AndroidQuit>},
        {"Panel_BackSele", Plain<Panel_BackSele>},
    };
    return screens;
}

// A name from here cannot be left out of a run either: "open-lobby-screens 2 Panel_Match" fails
// with "Panel_Match is no screen of the lobby", because only the names in LobbyScreens() are
// accepted.
const std::vector<std::string_view>& ScreensOfTheServer() {
    static const std::vector<std::string_view> names{
        // Notices of the server, the network and the device's permissions.
        "Panel_AndroidPer", "Panel_Version", "Panel_Cheak", "Panel_NetError", "Panel_NetRelink", "Panel_NetNo",
        // Matchmaking, rooms and the season's tally, which the match server and the backend lead.
        "Panel_Match", "UIMatch", "Panel_RoomLock", "Panel_CustomRoom", "Panel_RoomList", "SeasonTallyupPanel",
        // The home page itself.
        "UIPlayerMain"};
    return names;
}

// The open-lobby-screens command refuses to run unless the scene is "selection", so these have no
// opener.
const std::vector<std::string_view>& ScreensOfOtherScenes() {
    static const std::vector<std::string_view> names{
        "Panel_GuestLogin", "Panel_ThreeLogin", "Panel_AccBind",  // The title's sign-in.
        "MinerPanel",       "CharPanel",        "CollectPanel",   // The lab.
        "Panel_End",        "Panel_Report",     "Panel_ToWatch", "Panel_EscTime", "Panel_ToLate"};  // The match.
    return names;
}

// Goes through the whole registry rather than the lists above, so the home page can be in the
// result too. The names are copies in registry order, true only for the moment of the call; a
// caller that waits for a screen has to ask again.
std::vector<std::string> OpenScreens() {
    std::vector<std::string> open;
    for (const Screens::Entry& entry : Screens::All()) {
        const Ref<Component> screen = Screens::Find(entry);
        // Find may give nothing for an entry, so that test has to come before the screen is used.
        if (screen && screen.As<UIScreen>()->IsOpen()) open.emplace_back(entry.type->Name());
    }
    return open;
}

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "data/GManager.h"
#include "data/config/InGameConfig.h"
#include "match/world/driver/G_LevelControl.h"
#include "playerdata/boxes/PD_UserGoldBox.h"
#include "playerdata/inventory/PD_PowerClip.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "playerdata/social/MadeUpPlayers.h"
#include "playerdata/social/PD_FriendReq.h"
#include "support/LayoutCheck.h"
#include "support/MatchTest.h"
#include "ui/framework/Screens.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/PopWindow_Comfire.h"
#include "ui/lobby/LobbyTest.h"
#include "ui/lobby/WalkLanguages.h"
#include "ui/lobby/boxes/Panel_GoldBox.h"
#include "ui/lobby/home/UIPlayerMain.h"
#include "ui/lobby/profile/Panel_Account.h"
#include "ui/lobby/profile/Panel_Option.h"
#include "ui/lobby/profile/Panel_PDLoginDelete.h"
#include "ui/lobby/profile/Panel_PDPickers.h"
#include "ui/lobby/profile/Panel_PlayerData.h"
#include "ui/lobby/season/MatchPanel.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/lobby/season/RankedRoom.h"
#include "ui/lobby/season/SettlePanel.h"
#include "ui/lobby/social/bulletin/Panel_Bulletin.h"
#include "ui/lobby/social/friends/Panel_Social.h"
#include "ui/lobby/social/friends/SocialTabs.h"
#include "ui/lobby/social/help/Panel_Help.h"
#include "ui/lobby/social/tasks/Panel_BWeekTask.h"
#include "ui/lobby/store/BudgetsPanel.h"
#include "ui/lobby/store/Panel_IAPStore.h"
#include "ui/lobby/store/RecyclePanel.h"
#include "ui/rooms/Panel_End.h"

namespace {

using Language = DataLang::LangType;
using PlayerData::FriendInfo;
using namespace SeasonUI;

// A dialog as it stands once opened: what of it must be shown, and the screen whose layout is checked with it.
struct Opened {
    Ref<SceneObject> shown;
    Ref<SceneObject> within;
};

enum class Where { lobby, match };

// A dialog that is a part of a screen, not a screen of the registry, opened from its host as the game opens it and
// with what it shows filled in.
struct Dialog {
    std::string_view name;  // Names its pictures.
    std::function<Opened()> open;
    std::function<void()> leave;  // Closes it and ends what the opening began; the screens are closed after it.
    Where where = Where::lobby;
    float settle = 0.5f;  // Seconds for it to come in.
};

// Plays a few lines of the test's script while a dialog is being opened: waits and taps.
std::function<void(std::string_view)> drive;

Ref<UISelection> Lobby() {
    return UISelection::Instance();
}

// Names of the most letters that the game takes, in narrow and in wide letters.
constexpr std::string_view LongName = "Featherstone", WideName = "鸡舍里最勇敢的那只小母鸡";

FriendInfo SomePlayer(std::string account, bool online, std::string_view name = LongName) {
    FriendInfo player;
    player.account = std::move(account);
    player.name = name;
    player.online = online;
    player.gender = 1;
    return player;
}

// The ranked standing that the offline holder serves.
void Standing(int group, int division, int starInDiv, int honour) {
    InGameConfig::Config().testSeasonInfo = {
        .group = group, .divsionID = division, .starInDiv = starInDiv, .honorPt = honour};
    PlayerData::PD_UserSeasonData::Instance()->Reset(nullptr);
}

// The profile's tabs, in the order of their buttons.
constexpr int CardTab = 0, OptionTab = 2;

Ref<Panel_PlayerData> Profile(int tab) {
    Lobby()->UI_PlayerMain()->Btn_PlayerData();
    const Ref<Panel_PlayerData> profile = Screens::Get<Panel_PlayerData>();
    profile->Tg_Title(tab);
    return profile;
}

Ref<Panel_Social> Social(int tab) {
    Lobby()->UI_PlayerMain()->Btn_FrdInfo();
    const Ref<Panel_Social> social = Screens::Get<Panel_Social>();
    social->Btn_OnSwitchLabel(tab);
    return social;
}

// The strangers tab with two players that a search found.
Ref<Panel_Social> Found() {
    const Ref<Panel_Social> social = Social(Panel_Social::strangerPanelID);
    drive("wait 0.3");  // The players recommended come first.
    social->strangerPanel->SetStrangerItemUI({SomePlayer("21", true), SomePlayer("22", false, WideName)});
    return social;
}

Opened AccountDialog(Panel_PDLoginDelete::PanelType type) {
    Lobby()->UI_PlayerMain()->Btn_Account();
    const Ref<Panel_Account> account = Lobby()->PanelAccount();
    account->dialogs->PanelOpen(type);
    return {account->dialogs->dialogs[static_cast<size_t>(type)], account->object};
}

void CloseAccountDialog() {
    Lobby()->PanelAccount()->dialogs->Btn_PanelClose();
}

Opened StoreTab(Panel_IAPStore::Tab tab) {
    Lobby()->UI_PlayerMain()->Btn_Shop();
    const Ref<Panel_IAPStore> store = Screens::Get<Panel_IAPStore>();
    store->SwitchChildPanel(tab);
    const Ref<Component> panel = tab == Panel_IAPStore::Tab::recycle ? Ref<Component>(store->recyclePanel)
                                 : tab == Panel_IAPStore::Tab::skins ? Ref<Component>(store->skinsPanel)
                                                                     : Ref<Component>(store->exchangePanel);
    return {panel->object, store->object};
}

Ref<Panel_Bulletin> Bulletin() {
    return Screens::Get<Panel_Bulletin>();
}

std::vector<Dialog> ProfileDialogs() {
    using LoginDialog = Panel_PDLoginDelete::PanelType;
    return {
        // The profile's pickers and its settings, with the language question that a choice of language asks.
        {"Panel_PDAvatar",
         [] {
             PlayerData::Manager::Instance()->LocalDataAdd(
                 {{BoxClipInfo::Skin, static_cast<int16_t>(SkinType::body), 1}});
             const auto profile = Profile(CardTab);
             profile->Btn_OpenAvatar();
             return Opened{profile->object->Require<Panel_PDAvatar>()->list, profile->object};
         },
         [] { Screens::Get<Panel_PlayerData>()->object->Require<Panel_PDAvatar>()->Btn_AvatarClose(); }},
        {"Panel_PDSex",
         [] {
             const auto profile = Profile(CardTab);
             profile->Btn_OpenSex();
             return Opened{profile->object->Require<Panel_PDSex>()->list, profile->object};
         },
         [] { Screens::Get<Panel_PlayerData>()->object->Require<Panel_PDSex>()->Btn_SexClose(); }},
        {"Panel_Option",
         [] {
             const auto profile = Profile(OptionTab);
             return Opened{profile->PanelOption()->page, profile->object};
         }},
        {"Panel_Option-language",
         [] {
             const auto profile = Profile(OptionTab);
             const Ref<Panel_Option> option = profile->PanelOption();
             // The next of the three languages is offered, and the question asked in it.
             option->OnLangChacne((static_cast<int>(DataLang::Instance().lang) + 1) % 3);
             return Opened{option->langPanel, profile->object};
         },
         [] { Screens::Get<Panel_PlayerData>()->PanelOption()->Btn_CloseLangPanel(); }},
        // The account page's three questions: signing out, a bound sign-in, and one that another account uses.
        {"Panel_PDLoginDelete-sign-out", [] { return AccountDialog(LoginDialog::delete_); }, CloseAccountDialog},
        {"Panel_PDLoginDelete-bound", [] { return AccountDialog(LoginDialog::bindOk); }, CloseAccountDialog},
        {"Panel_PDLoginDelete-taken", [] { return AccountDialog(LoginDialog::isHave); }, CloseAccountDialog},
    };
}

std::vector<Dialog> SocialDialogs() {
    return {
        // The friends screen's tabs, each with players in it, and the question before a friend is deleted.
        {"Panel_Friend",
         [] {
             const auto social = Social(Panel_Social::frdPanelID);
             return Opened{social->friendPanel->object, social->object};
         }},
        {"Panel_FrdReq",
         [] {
             const auto social = Social(Panel_Social::frdReqPanelID);
             // Once the list is in, the first requester's is pushed again under a wide name.
             drive("wait 0.3");
             PlayerData::PD_FriendReq::Instance()->UpdateDicStore("0", SomePlayer("0", true, WideName));
             return Opened{social->freReqPanel->object, social->object};
         }},
        {"Panel_Stranger",
         [] {
             const auto social = Found();
             return Opened{social->strangerPanel->object, social->object};
         }},
        // Offline the strangers' add buttons do nothing, so the question to delete is the one that comes up here.
        {"PopWindow_Comfire",
         [] {
             const auto social = Social(Panel_Social::frdPanelID);
             drive("wait 0.3\ntap Friend1/Btn_Delete");
             return Opened{PopWindow_Comfire::GetWindow()->object, social->object};
         },
         [] { PopWindow_Comfire::GetWindow()->Btn_Comfire(false); }},
        // The bulletin's week tasks, and its help on the day's boxes.
        {"Panel_BWeekTask",
         [] {
             Lobby()->UI_PlayerMain()->Btn_WeekTask();
             return Opened{Bulletin()->weekTask->object, Bulletin()->object};
         },
         {},
         Where::lobby,
         1},
        {"Panel_Help1",
         [] {
             Lobby()->UI_PlayerMain()->Btn_Bulletin();
             Bulletin()->Btn_DayBoxHelp();
             return Opened{Bulletin()->help->show, Bulletin()->object};
         },
         [] { Bulletin()->help->Btn_PanelClose(); }},
    };
}

std::vector<Dialog> HomeStoreAndSeasonDialogs() {
    return {
        // The home screen's chests: one unlocking, one waiting for its turn.
        {"Panel_GoldBox",
         [] {
             const auto chests = PlayerData::PD_UserGoldBox::Instance();
             chests->CreatGoldBox({}, true);
             chests->CreatGoldBox({}, false);
             chests->UnlockBox(0, {});
             Lobby()->OpenHome();
             return Opened{Panel_GoldBox::Instance()->object, Lobby()->UI_PlayerMain()->object};
         }},
        // The store's tabs of goods, and the recycling of three spare clips.
        {"BudgetsPanel-exchange", [] { return StoreTab(Panel_IAPStore::Tab::exchange); }},
        {"BudgetsPanel-skins", [] { return StoreTab(Panel_IAPStore::Tab::skins); }},
        {"RecyclePanel",
         [] {
             const auto clips = PlayerData::Manager::Instance()->PowerClip();
             for (int index = 0; index < 3; ++index) {
                 const auto& clip = clips->GetAllPowerClip()[index];
                 clips->SetPowerClip(clip.itemId, clip.levelMax, index + 1, true);
             }
             return StoreTab(Panel_IAPStore::Tab::recycle);
         }},
        // The ranked room of a beginner of the hunters, searching.
        {"MatchPanel",
         [] {
             Standing(Season::CampZarn, 2, 1, 30);
             InGameConfig::Config().localRankGame = true;
             const Ref<Panel_Season> season = Screens::Get<Panel_Season>();
             season->CustomRoom_onCreatRankRoomEvent(RankRoomZarn, 1);
             drive("wait 0.5");
             season->RoomPage()->Btn_BeginGame();
             return Opened{season->RoomPage()->matchWindow, season->object};
         },
         [] {
             Screens::Get<Panel_Season>()->RoomPage()->Btn_InterruptMatch();
             InGameConfig::Config().localRankGame = false;
         }},
        // What a ranked match changed, told over the result once the player leaves it as its button does: here a
        // promotion, checked as its story begins with the points.
        {"SettlePanel",
         [] {
             Standing(Season::CampCK, 3, 3, 0);
             GameData::GManager::Instance().roomType = GameRoomType::vs;
             const auto end = Scene::Find<Panel_End>();
             end->ShowEnd(MatchOverType::local, {1, true, 1, false, {10, 20, 5}, {40, 30, 0}, 0},
                          G_LevelControl::Instance()->TakeResultBoard());
             end->Btn_Back();
             const auto settle = end->object->Parent()->Child("PanelSettle")->Require<SettlePanel>();
             return Opened{settle->object, settle->object};
         },
         {},
         Where::match,
         0.5f},
    };
}

const std::vector<Dialog>& Dialogs() {
    static const std::vector<Dialog> dialogs = [] {
        std::vector<Dialog> all;
        for (auto part : {ProfileDialogs(), SocialDialogs(), HomeStoreAndSeasonDialogs()})
            std::ranges::move(part, std::back_inserter(all));
        return all;
    }();
    return dialogs;
}

// Each dialog of that scene in each language, in the three shapes of window; `enter` readies the scene anew.
template <class Test>
void Walk(Test& test, Where where, const std::function<void()>& enter) {
    drive = [&test](std::string_view script) { test.Drive(script); };
    for (const Language language : WalkLanguages) {
        DataLang::SetLanguage(language);
        enter();
        for (const Dialog& dialog : Dialogs()) {
            if (dialog.where != where) continue;
            SCOPED_TRACE(fmt::format("{} in language {}", dialog.name, LanguageCode(language)));
            const auto [shown, within] = dialog.open();
            test.Drive(fmt::format("wait {}", dialog.settle));
            ASSERT_TRUE(shown && shown->ActiveInHierarchy());
            EXPECT_TRUE(LayoutIsSound(within, fmt::format("dialog-{}-{}", LanguageCode(language), dialog.name)));
            if (dialog.leave) dialog.leave();
            UIControl::Instance()->CloseAllUIOpen();
        }
    }
    drive = nullptr;
}

// The friends' tabs are walked with made-up players in them, as a developer sees them offline.
class DialogWalk : public LobbyTest {
public:
    DialogWalk() { PlayerData::ListMadeUpPlayers(true); }
    using LobbyTest::Drive;
};

TEST_F(DialogWalk, EveryDialogOfTheLobbyLaysOutInEachLanguageAndShape) {
    Walk(*this, Where::lobby, [this] { EnterAsRegular(); });
}

class MatchDialogWalk : public MatchTest {
public:
    MatchDialogWalk() { WriteAsset("Scenes/loadingSelection.xml", "<Scene/>"); }
    using MatchTest::Drive;
};

TEST_F(MatchDialogWalk, EveryDialogOverAMatchLaysOutInEachLanguageAndShape) {
    Walk(*this, Where::match, [this] { StartMatch({{CharType::hen}, {CharType::scout}, {CharType::cure}}); });
}

}  // namespace

#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/guide/GuideMode.h"
#include "engine/scene/Component.h"
#include "sdk/engage/AdFinishResult.h"
#include "services/AnalyticsHub.h"
#include "services/ZarnADType.h"

// The names in the enumerations here are sent as they stand.

enum class APPStartEvents {
    APPStart_CheckVersion,
    APPStart_StartGetServerStatus,
    APPStart_StartGetServerStatusSuccess,
    APPStart_StartDownloadSaveData,
    APPStart_DownloadSaveDataSuccess,
    APPStart_StartInitIAP,
    APPStart_InitIAPSuccess,
    Login_GetReward,
    Announcement_Get,
};
ENUM_NAMES(APPStartEvents, APPStart_CheckVersion, APPStart_StartGetServerStatus, APPStart_StartGetServerStatusSuccess,
           APPStart_StartDownloadSaveData, APPStart_DownloadSaveDataSuccess, APPStart_StartInitIAP,
           APPStart_InitIAPSuccess, Login_GetReward, Announcement_Get)

enum class AppLoginEvents { APPStart_StartLogin, APPStart_LoginSuccess };
ENUM_NAMES(AppLoginEvents, APPStart_StartLogin, APPStart_LoginSuccess)

// A quick match or a custom room: the numbers of GameRoomType.
enum class MatchEntryType { 快速匹配, 自定义房间 };
ENUM_NAMES(MatchEntryType, 快速匹配, 自定义房间)

enum class BoxSource { Coin, AD, Foder };
ENUM_NAMES(BoxSource, Coin, AD, Foder)

// The live room.
enum class OutPageType { 直播间 };
ENUM_NAMES(OutPageType, 直播间)

struct MatchStateInfo {
    MatchEntryType entry{};
    CharGroupType charGroup{};
    CharType charType{};
};

// Skins are given as their numbers in decimal.
struct ChickenGuise {
    CharType type{};
    std::string skin;
    std::string footPrint;
};

struct ZarnGuise {
    std::string skin;
    std::string weapon;
};

// The one place that names the game's analytics events. It starts the hub's SDKs; events before that are dropped.
class Analytics_Zarn : public Component {
public:
    struct APPStartEvent {
        APPStartEvents eventName{};
        std::string label{};
    };

    struct APPLoginEvent {
        AppLoginEvents eventName{};
        std::string channel = "unknown";
    };

    enum class ServerStatus { closed, open, developer };
    NESTED_ENUM_NAMES(ServerStatus, closed, open, developer)

    // The steps of the lobby guides.
    enum class SelectionGuideEvent {
        // First entry, name chosen, quick match, start.
        首次进入,
        改名完成,
        点击快速匹配,
        点击开始游戏,
        // First chest, character menu, power clip upgraded, power clip equipped.
        点击解锁档案袋,
        点击角色菜单,
        点击防火羽毛升级,
        装备防火羽毛,
        // Second chest, the hen's rank-up button, rank-up done.
        点击解锁公文包,
        点击母鸡进阶按键,
        进阶完成,
        // Avatar, level road, skill claimed, skill list opened, skill equipped.
        引导点击玩家头像,
        点击成长之路,
        点击领取自定义技能,
        引导自定义技能装备,
        点击装备自定义技能,
        // Friends menu.
        引导点击好友菜单,
        nCnt,
    };

    static Analytics_Zarn& Instance();
    // Raised once, possibly inside the first call of Instance.
    static Event<bool>& OnInitEvent();
    bool IsInited() const { return isInited; }

    // Start-up, the tutorial and the guides.
    void Analytics_OnAppStartEvent(const APPStartEvent& step);
    void Analytics_OnAppLoginEvent(const APPLoginEvent& step);
    void Analytics_LoginEvent(const std::string& name);  // Nothing for an empty name.
    void Analytics_Tutorial(int step);
    void Analytics_SelectionGuide(SelectionGuideEvent step);  // Throws std::out_of_range for one that is no step.

    // For the layers above to call when they raise the event of the same name.
    void TutorialChildBase_OnStartEvent(const std::string& beginEventName) { Analytics_LoginEvent(beginEventName); }
    void TutorialChildBase_OnDoneEvent(const std::string& doneEventName) { Analytics_LoginEvent(doneEventName); }
    void TutorialManagerV2_OnSkipTutorialEvent(int partId);  // Once an installation for each part.
    void GuideItem_OnGuideDoneEvent(GuideMode mode);
    void PD_UserDailyBox_OnDailiBoxAwardEvent(int openedCount);
    void PD_LoginReward_OnFFDLoginAwardEvent(int day);
    void PD_UserSumLevel_OnLevelUpEvent(const std::vector<int>& levels);
    void PD_UserSumLevel_OnGotLvUpAwardEvent(int level);
    void PD_FriendReq_OnApplyFrdReqEvent();

    // Matches.
    void Analytics_OnQuickMatch();
    void Analytics_OnQuickMatchSuccess();
    void Analytics_CreatCustomRoom();
    void Analytics_CustomRoom();
    void Analytics_OnMatchStart(const MatchStateInfo& match);
    void Analytics_StartBattle(int side, int charType);
    void Analytics_IsSingle(bool isSingle);
    void Analytics_Guise_Chicken(const ChickenGuise& guise);  // Both throw FormatError for a skin that is no number.
    void Analytics_Guise_Zarn(const ZarnGuise& guise);
    void Analytics_EndBattle_Chicken(CharType type, bool isSingle, int runCount, bool isWin);
    void Analytics_EndBattle_Person(bool isSingle, int killCount, bool isWin);
    void Analytics_OpenMic(bool isOn);
    void Analytics_OpenSpeeker(bool isOn);

    // Ads.
    void Analytics_ShowADBtn(ZarnADType placement);
    void Analytics_ClickADBtn(ZarnADType placement);
    void Analytics_AD(ZarnADType placement);
    void Analytics_AdVideoShowing(const std::string& adType);
    void Analytics_ADFinishState(const std::optional<Zuv::AdFinishResult>& result, bool isReady);
    void Analytics_ADAward(ZarnADType placement);

    // The lobby.
    void Analytics_CharLevelUpInfo();
    void Analytics_CharSkillInfo();
    void Analytics_CharReportInfo();
    void Analytics_GetStagelInfo();
    void Analytics_AddFriend();
    void Analytics_OpenChest(int chest);
    void Analytics_OnBoxGet(BoxSource source);
    void Analytics_OnBoxAccount(int boxType);
    void Analytics_OnOutPageClick(OutPageType page);
    void Analytics_OnItemLevelUp(int itemId, int level);
    void Analytics_OnUnlockSkin(SkinType type, int skinId);
    void Analytics_OnCharacterUnlock(CharType type);
    void Analytics_UIPlyaerLvUp(int level);

    COMPONENT(Analytics_Zarn, Component)

protected:
    void OnCreate() override;

private:
    Routine InitCor();
    void Send(std::string action, std::string label = {}, int value = 1, AnalyticsEvent::Data data = {}) const;
    void SendGameEnd(std::string side, bool isSingle) const;

    bool isInited = false;
    std::set<std::string> reportedSDKs;
};

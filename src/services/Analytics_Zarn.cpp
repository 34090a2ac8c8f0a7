/*
 * Turns game happenings into analytics events, nearly all of them an action with a label, a number
 * or a small data table, under one category. OnCreate starts a routine that initialises the SDKs
 * and waits for their reports for a limited time; then it opens the gate that Send checks, raises
 * OnInitEvent and sends the first two steps. Events that come before that are dropped, not queued.
 */
#include "services/Analytics_Zarn.h"

#include <array>

#include "engine/core/Strings.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"

namespace {

constexpr const char* Category = "Zarn";
constexpr const char* UnawaitedSDK = "RangersAppLogGASDKInfo";
// The first screen waits for the SDKs, so one that never reports must not keep the player out.
constexpr float LongestStartSeconds = 10;

constexpr const char* SentSkipsKey = "FTUELog";
// Indexed by the tutorial part, so part 0 sends the first name and part 1 the second.
constexpr std::array SkipActions{"FTUE_5_Skip1", "FTUE_10_Skip2"};
// Indexed by SelectionGuideEvent, so the order must follow that enum. The assertion below compares
// the counts alone and does not notice two swapped names.
constexpr std::array GuideActions{"SysGuide_1_1", "SysGuide_1_2", "SysGuide_1_3", "SysGuide_1_4", "SysGuide_2_1",
                                  "SysGuide_2_2", "SysGuide_2_3", "SysGuide_2_4", "SysGuide_3_1", "SysGuide_3_2",
                                  "SysGuide_3_3", "SysGuide_4_1", "SysGuide_4_2", "SysGuide_4_3", "SysGuide_4_4",
                                  "SysGuide_4_5", "SysGuide_5_1"};
static_assert(Count(GuideActions) == static_cast<int>(Analytics_Zarn::SelectionGuideEvent::nCnt));

constexpr int ReportedBoxTypes = 7;
// Joins type and skin id in one number: type 2 with skin 15 gives 2015. Ids must stay below 1000,
// or they run into the next type's range.
constexpr int SkinLabelsPerType = 1000;

std::string StartAction(NamedEnum auto step) {
    // The enum names begin with "APPStart" but the events with "AppStart": APPStart_LoginSuccess
    // is sent as AppStart_LoginSuccess.
    return Replace(EnumName(step), "APPStart", "AppStart");
}

// Keeps single and net results apart as separate keys: "IsWin" becomes "Single_IsWin" or
// "Net_IsWin".
std::string MatchKey(bool isSingle, std::string_view name) {
    return (isSingle ? "Single_" : "Net_") + std::string{name};
}

const char* SwitchLabel(bool isOn) {
    return isOn ? "开" : "关";
}

}  // namespace

DEFINE_COMPONENT(Analytics_Zarn)

Analytics_Zarn& Analytics_Zarn::Instance() {
    return *Scene::FindOrCreate<Analytics_Zarn>("UmengAnalytics_Zarn");
}

Event<bool>& Analytics_Zarn::OnInitEvent() {
    // Held apart from the component, so a listener can subscribe before the component exists.
    static AppStatic<Event<bool>> event;
    return *event;
}

void Analytics_Zarn::OnCreate() {
    // The pattern keeps the action alone, so an event is named "Mode_Start" without its category.
    // It is set before the routine starts the SDKs.
    AnalyticsHub::Instance().setEventFmt("{1}");
    StartRoutine(InitCor());
}

Routine Analytics_Zarn::InitCor() {
    std::set<std::string> awaited = AnalyticsHub::Instance().GetAllIntegratedSDKs();
    Log::Info("Analytics SDKs: {}", awaited.size());
    awaited.erase(UnawaitedSDK);

    AnalyticsHub::Instance().InitSDKs({this, [this](const std::string& sdk, bool isOk) {
                                           Log::Info("GASDK Inited:{} {}", sdk, ToText(isOk));
                                           // A failed start is recorded too, since a report of
                                           // either kind is an answer. A set counts a repeated
                                           // report once.
                                           reportedSDKs.insert(sdk);
                                       }});
    const float deadline = Time::SinceStart() + LongestStartSeconds;
    while (reportedSDKs.size() < awaited.size() && Time::SinceStart() < deadline) co_await NextFrame{};

    // Set before the event is raised, so that listeners can send at once; the two steps below
    // would also be dropped otherwise. This happens even when the deadline has passed with SDKs
    // still silent.
    isInited = true;
    OnInitEvent()(true);
    Analytics_OnAppStartEvent({APPStartEvents::APPStart_CheckVersion, "T02"});
    Analytics_OnAppLoginEvent({AppLoginEvents::APPStart_LoginSuccess, "T01"});
}

void Analytics_Zarn::Send(std::string action, std::string label, int value, AnalyticsEvent::Data data) const {
    if (isInited)
        AnalyticsHub::Instance().LogEvent({Category, std::move(action), std::move(label), value, std::move(data)});
}

void Analytics_Zarn::Analytics_OnAppStartEvent(const APPStartEvent& step) {
    Send(StartAction(step.eventName), step.label);
}

void Analytics_Zarn::Analytics_OnAppLoginEvent(const APPLoginEvent& step) {
    // The channel takes the place that the label has in a start step.
    Send(StartAction(step.eventName), step.channel);
}

void Analytics_Zarn::Analytics_LoginEvent(const std::string& name) {
    if (!name.empty()) Send(name);
}

void Analytics_Zarn::Analytics_SelectionGuide(SelectionGuideEvent step) {
    // The gate is tested here as well, so the table is not read for an event that would be
    // dropped. at throws std::out_of_range for a value past the last step, nCnt included.
    if (isInited) Send(GuideActions.at(static_cast<size_t>(step)));
}

// Sends each skip once, remembered in the preferences across runs. Parts without a name in
// SkipActions are ignored. The gate comes first, so a skip that could not be sent is not marked as
// sent.
void Analytics_Zarn::TutorialManagerV2_OnSkipTutorialEvent(int partId) {
    if (!isInited || !HasIndex(SkipActions, partId)) return;
    const std::string sent = Prefs::GetString(SentSkipsKey);
    if (Contains(sent, SkipActions[partId])) return;
    // The names are appended without a separator and looked up as substrings, giving
    // "FTUE_5_Skip1FTUE_10_Skip2" after both. A new name must not be part of another one or of two
    // joined.
    Prefs::SetString(SentSkipsKey, sent + SkipActions[partId]);
    Send(SkipActions[partId]);
}

void Analytics_Zarn::GuideItem_OnGuideDoneEvent(GuideMode mode) {
    if (mode == GuideMode::CharacterLevelInfo) Send("FTUE_14_UnlockCharacter");
}

void Analytics_Zarn::PD_UserSumLevel_OnLevelUpEvent(const std::vector<int>& levels) {
    // One event per level, so a jump over levels 4 and 5 sends two.
    for (const int level : levels) Send("Player_Level", ToText(level));
}

// One match start gives three events: StartBattle with the numbers of side and character, then the
// mode and the role by name.
void Analytics_Zarn::Analytics_OnMatchStart(const MatchStateInfo& match) {
    Analytics_StartBattle(static_cast<int>(match.charGroup), static_cast<int>(match.charType));
    Send("Mode_Start", EnumName(match.entry));
    Send("Role_Start", EnumName(match.charType));
}

void Analytics_Zarn::Analytics_StartBattle(int side, int charType) {
    Send("StartBattle", {}, 0, {{"Forces", side}, {"CharType", charType}});
}

void Analytics_Zarn::Analytics_IsSingle(bool isSingle) {
    // The number runs opposite to the flag: 0 for a single match, 1 for a net match.
    Send("IsSingle", ToText(isSingle), isSingle ? 0 : 1);
}

void Analytics_Zarn::Analytics_Guise_Chicken(const ChickenGuise& guise) {
    // Leaves before the skin text is parsed, which would otherwise happen even for an event that
    // Send drops.
    if (!isInited) return;
    Send("Guise_Chicken", {}, 0, {{"Skin", Parse<int>(guise.skin)}, {"CharType", static_cast<int>(guise.type)}});
}

void Analytics_Zarn::Analytics_Guise_Zarn(const ZarnGuise& guise) {
    if (!isInited) return;
    Send("Guise_Zarn", {}, 0, {{"Skin", Parse<int>(guise.skin)}, {"Weapon", Parse<int>(guise.weapon)}});
}

void Analytics_Zarn::Analytics_EndBattle_Chicken(CharType type, bool isSingle, int runCount, bool isWin) {
    Send("EndBattle_Chicken", {}, 0,
         {{MatchKey(isSingle, "IsWin"), isWin},
          {MatchKey(isSingle, "RunCount"), runCount},
          {MatchKey(isSingle, "Type"), static_cast<int>(type)}});
    // Follows the detailed event with the GameEnd event that both sides share, so matches can be
    // counted without regard to the side.
    SendGameEnd("CK", isSingle);
}

void Analytics_Zarn::Analytics_EndBattle_Person(bool isSingle, int killCount, bool isWin) {
    Send("EndBattle_Zarn", {}, 0, {{MatchKey(isSingle, "IsWin"), isWin}, {MatchKey(isSingle, "KillCount"), killCount}});
    SendGameEnd("Zarn", isSingle);
}

void Analytics_Zarn::SendGameEnd(std::string side, bool isSingle) const {
    Send("GameEnd", {}, 0, {{"角色阵营", std::move(side)}, {"联机状态", std::string{isSingle ? "offline" : "online"}}});
}

void Analytics_Zarn::Analytics_AD(ZarnADType placement) {
    const int number = static_cast<int>(placement);
    Send("Zarn_AD", ToText(number), number);
}

// Not ready wins over any result: the event then carries the result's ad type, or a fixed label
// for an unknown channel when there is none. Ready without a result sends nothing.
void Analytics_Zarn::Analytics_ADFinishState(const std::optional<Zuv::AdFinishResult>& result, bool isReady) {
    if (!isReady) {
        Send("Ad_NotReady", result ? result->AdType : "未知渠道");
    } else if (result) {
        Send(result->IsSuccess ? "Ad_AdSuccess" : "Ad_AdFaild", result->AdType);
    }
}

void Analytics_Zarn::Analytics_OnBoxAccount(int boxType) {
    // With the limit of 7, box types 0 to 6 are sent and 7 and above are left out.
    if (boxType < ReportedBoxTypes) Send("Bag_Account", ToText(boxType));
}

void Analytics_Zarn::Analytics_OnUnlockSkin(SkinType type, int skinId) {
    const std::string label = ToText(static_cast<int>(type) * SkinLabelsPerType + skinId);
    if (type == SkinType::body) Send("Outlook_Unlock", label);
    // Feet and weapons share one event; the thousands of the label tell them apart. Types other
    // than these and the body send nothing.
    if (type == SkinType::foot || type == SkinType::weapon) Send("Weapon_Unlock", label);
}

void Analytics_Zarn::Analytics_Tutorial(int step) {
    Send("TutorialStep", ToText(step));
}

void Analytics_Zarn::PD_UserDailyBox_OnDailiBoxAwardEvent(int openedCount) {
    Send("GiftDaily_Get", ToText(openedCount));
}

void Analytics_Zarn::PD_LoginReward_OnFFDLoginAwardEvent(int day) {
    Send("GiftNew_Get", ToText(day));
}

void Analytics_Zarn::PD_UserSumLevel_OnGotLvUpAwardEvent(int level) {
    Send("GrowGift_Get", ToText(level));
}

void Analytics_Zarn::PD_FriendReq_OnApplyFrdReqEvent() {
    Send("Friend_Accept");
}

void Analytics_Zarn::Analytics_OnQuickMatch() {
    Send("Game_try");
}

void Analytics_Zarn::Analytics_OnQuickMatchSuccess() {
    Send("Game_Ready");
}

void Analytics_Zarn::Analytics_CreatCustomRoom() {
    Send("CreatCustomRoom");
}

void Analytics_Zarn::Analytics_CustomRoom() {
    Send("CustomRoom");
}

void Analytics_Zarn::Analytics_OpenMic(bool isOn) {
    Send("Microphone", SwitchLabel(isOn));
}

void Analytics_Zarn::Analytics_OpenSpeeker(bool isOn) {
    Send("Speeker", SwitchLabel(isOn));
}

void Analytics_Zarn::Analytics_ShowADBtn(ZarnADType placement) {
    // The placement goes by its enum name here, as in the click and award events, while Zarn_AD
    // carries its number. Renaming an enumerator changes these labels.
    Send("Ad_BtnShow", EnumName(placement));
}

void Analytics_Zarn::Analytics_ClickADBtn(ZarnADType placement) {
    Send("Ad_BtnClick", EnumName(placement));
}

void Analytics_Zarn::Analytics_AdVideoShowing(const std::string& adType) {
    Send("Ad_AdShow", adType);
}

void Analytics_Zarn::Analytics_ADAward(ZarnADType placement) {
    Send("Ad_WatchAd", EnumName(placement));
}

void Analytics_Zarn::Analytics_CharLevelUpInfo() {
    Send("CharLevelUpInfo");
}

void Analytics_Zarn::Analytics_CharSkillInfo() {
    Send("CharSkillInfo");
}

void Analytics_Zarn::Analytics_CharReportInfo() {
    Send("CharReportInfo");
}

void Analytics_Zarn::Analytics_GetStagelInfo() {
    Send("GetStagelInfo");
}

void Analytics_Zarn::Analytics_AddFriend() {
    Send("AddFriend");
}

void Analytics_Zarn::Analytics_OpenChest(int chest) {
    Send("OpenChest", ToText(chest));
}

void Analytics_Zarn::Analytics_OnBoxGet(BoxSource source) {
    Send("Box_Get", EnumName(source));
}

void Analytics_Zarn::Analytics_OnOutPageClick(OutPageType page) {
    Send("OutPage_Click", EnumName(page));
}

void Analytics_Zarn::Analytics_OnItemLevelUp(int itemId, int level) {
    // Item and level share one label: item 12 at level 3 gives "12_3".
    Send("Tool_Level", Format("{0}_{1}", itemId, level));
}

void Analytics_Zarn::Analytics_OnCharacterUnlock(CharType type) {
    // Sent as a number, whereas Role_Start gives the same enum by name.
    Send("Character_Unlock", ToText(static_cast<int>(type)));
}

void Analytics_Zarn::Analytics_UIPlyaerLvUp(int level) {
    Send("UI_PlayerLvUp", ToText(level));
}

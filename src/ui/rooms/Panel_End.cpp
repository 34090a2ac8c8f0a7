#include "ui/rooms/Panel_End.h"

#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "data/text/TextLocaliza.h"
#include "engine/core/Strings.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Controls.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/driver/G_LevelEvent.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/boxes/PD_ADBox.h"
#include "playerdata/social/PD_FriendInfo.h"
#include "services/Analytics_Zarn.h"
#include "services/ZarnZuvManager.h"
#include "ui/framework/UICoin.h"
#include "ui/framework/UIControl.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/rooms/MatchResult.h"
#include "ui/rooms/NameLabel.h"
#include "ui/rooms/match/MatchRoster.h"

DEFINE_COMPONENT(Panel_End, Btn_Back, Btn_ShowCoinAd, Btn_RealBack, Btn_PFriendAdd, Btn_Report)

namespace {

using GameData::GManager;
using AdResult = std::optional<Zuv::AdFinishResult>;

constexpr int WonText = 23, LostText = 24, CaughtText = 25, EscapedText = 26, SavedText = 30;  // level
constexpr int ReportedText = 77, FriendAskedText = 88;                                         // publicT

struct Verdict {
    int picture;
    const char* words;
};
constexpr Verdict Victory{0, "string_result_victory"}, Defeat{1, "string_result_defeat"};
constexpr Verdict Escaped{9, "string_result_escaped"}, Cooked{25, "string_result_cooked"};

constexpr float TitleDelay = 0.5f, DataDelay = 2, BackButtonDelay = 0.1f, AdCoinsDelay = 3;
constexpr float TitleStartY = 100, TitleEndY = 375;
constexpr float LongPause = 15;  // After a longer one the links may be dead, so the game starts afresh.

bool IsRun(GameRunType type) {
    return GManager::Instance().runType == type;
}

Ref<UICoin> CoinBar() {
    return UIControl::Instance()->UI_Coin();
}

Ref<SceneObject> AddRow(Ref<SceneObject> rowTemplate) {
    const Ref<SceneObject> row = Instantiate(rowTemplate, rowTemplate->Parent());
    row->name = Format("Row{0}", row->SiblingIndex());
    row->SetActive(true);
    return row;
}

}  // namespace

void Panel_End::OnCreate() {
    title = Show()->Child("Title");
    part1 = Show()->Child("Part1");
    part2 = Show()->Child("Part2");
}

void Panel_End::OnFirstFrame() {
    CoinBar()->SetCoinShow(true);
    CoinBar()->SetAddShow(false);
    CoinBar()->SetCoinNotUp(false);
}

void Panel_End::OnStep() {
    if (!isOpen) return;
    FitToCanvas();
    if (titleMove) title->SetAnchoredPosition({0, (title->AnchoredPosition().y + TitleEndY) / 2});
}

void Panel_End::FitToCanvas() {
    const Vec2 room = object->Size() / Show()->Size();
    Show()->SetLocalScale(std::min(room.x, room.y));
}

void Panel_End::ShowEnd(MatchOverType type, ClientEndInfo endInfo) {
    if (std::exchange(isEnd, true)) return;
    levelCon = G_LevelControl::Instance();
    object->SetAsLastSibling();
    overType = type;
    myEndInfo = endInfo;
    if (const auto ranked = MatchResult::Book(type, endInfo, levelCon->levelEvent->MVP_GetMyPoint())) {
        levelCon->myEndVSInfo = *ranked;
    }
    const bool isFriendly = IsRun(GameRunType::net) && GManager::Instance().roomType == GameRoomType::room;
    part1->Child("Data/RoomNoScore")->SetActive(isFriendly);
    levelCon->ClientClose();
    StartRoutine("EndDelayForEffect", EndDelayForEffect());
}

// ---- Showing the result. ----

Routine Panel_End::EndDelayForEffect() {
    co_await Seconds{TitleDelay};
    FitToCanvas();
    PanelOpen(true, true);
    ShowTitle();
    StartRoutine("ShowTestCharAd", ShowTestCharAd());
}

void Panel_End::ShowTitle() {
    Verdict verdict = myEndInfo.meIsOut ? Escaped : myEndInfo.isWin ? Victory : Defeat;
    if (overType == MatchOverType::ckEarly) verdict = levelCon->ownerCtrl->cIsOut ? Escaped : Cooked;
    const bool isWin = MatchResult::IsPersonalWin(myEndInfo);
    title->Child<Image>("Image")->sprite = spr_title.at(isWin ? 0 : 1);
    title->Child("Rays")->SetActive(isWin);
    title->Child<Image>("Icon")->sprite = DataLang::Instance().GetLangImgOne(verdict.picture);
    title->Child<Text>("Text")->SetText(TextLocaliza::GetLocalizaText(verdict.words));
    title->SetAnchoredPosition({0, TitleStartY});
}

Routine Panel_End::ShowTestCharAd() {
    ZarnZuvManager& ads = ZarnZuvManager::Instance();
    const bool owesVideo = GManager::Instance().testCharType == TestCharType::video;
    title->Child("Info_Video")->SetActive(owesVideo && ads.isVideoReady());
    co_await Seconds{DataDelay};

    GManager::Instance().testCharType = TestCharType::no;
    if (!owesVideo || !ads.isVideoReady()) co_return ShowGameData();
    const auto onWatched = [this](const AdResult&, bool) {
        if (!IsRun(GameRunType::learn)) Analytics_Zarn::Instance().Analytics_ADAward(ZarnADType::角色试玩);
        ShowGameData();
    };
    ads.WatchAD({this, onWatched}, ZarnADType::角色试玩);
}

void Panel_End::ShowGameData() {
    CoinBar()->SetCoinNotUp(true);
    part1->SetActive(true);
    titleMove = true;
    title->Child("Info_Video")->SetActive(false);
    ShowCoins();
    ShowPlayers();
    part1->Child("Gaming")->SetActive(overType == MatchOverType::ckEarly);
    part1->Child("Data")->SetActive(overType != MatchOverType::ckEarly);
    StartRoutine("ShowCoinFlyAndBackButton", ShowCoinFlyAndBackButton());
}

void Panel_End::ShowCoins() {
    const auto addLine = [this](const std::string& name, int coins) {
        const Ref<SceneObject> row = AddRow(part1->Child("Data/ListScore/sOne"));
        row->Child<Text>("Name")->SetText(name);
        row->Child<Text>("Coin")->SetText(ToText(coins));
    };
    const auto [forOutcome, forChickens, forEscape] = myEndInfo.coin;
    addLine(Lang(LangGroup::level, MatchResult::IsPersonalWin(myEndInfo) ? WonText : LostText), forOutcome);
    addLine(Lang(LangGroup::level, myEndInfo.group == MatchRoster::HunterGroup ? CaughtText : SavedText), forChickens);
    if (forEscape != 0) addLine(Lang(LangGroup::level, EscapedText), forEscape);

    const int paid = MatchResult::PaidCoins(overType, myEndInfo);
    if (const int rest = paid - MatchResult::TotalCoins(myEndInfo); rest != 0) {
        addLine(TextLocaliza::GetLocalizaText(rest > 0 ? "string_result_starter_bonus" : "string_result_starter_cap"),
                rest);
    }
    part1->Child<Text>("Data/Coin")->SetText(ToText(paid));
}

void Panel_End::ShowPlayers() {
    const Ref<CharacterCtrl> best = levelCon->levelEvent->MVP_GetEnd().ctrl;
    const Ref<CharacterCtrl> mvp = overType == MatchOverType::ckEarly ? nullptr : best;
    AddPlayerRow(*levelCon->ownerCtrl, levelCon->ownerCtrl == mvp)->Child("Me")->SetActive(true);

    for (const Ref<CharacterCtrl> other : levelCon->otherCtrl) {
        if (!other) continue;
        const Ref<SceneObject> row = AddPlayerRow(*other, other == mvp);
        const FriendAddInfo entry{other->pName, other->NetID, row->Child("Btn_Add"), row->Child("Btn_Report")};
        // Offline there is nobody to send a request to, so the button would only promise one.
        const bool isOnline = IsRun(GameRunType::net);
        entry.obj->SetActive(isOnline && !PlayerData::PD_FriendInfo::Instance()->UserFrdList().Contains(entry.pid));
        entry.report->SetActive(OnReport.HasListeners());
        list_pFriendAdd.push_back(entry);
    }
}

Ref<SceneObject> Panel_End::AddPlayerRow(const CharacterCtrl& player, bool isMvp) {
    const Ref<SceneObject> row = AddRow(part1->Child("Players/ListPlayer/pOne"));
    row->Child<Image>("Char")->sprite = DataChar::Instance().GetCharInfoByType(player.charType).icon;
    row->Child("Hunter")->SetActive(!player.IsChicken());
    ShowPlayerName(*row->Child<Text>("Name"), player.pName);
    row->Child("MVP")->SetActive(isMvp);
    return row;
}

Routine Panel_End::ShowCoinFlyAndBackButton() {
    if (overType == MatchOverType::ckEarly) {
        CoinBar()->ShowCoinAdd(part1->Child("Data/Coin")->Position(), MatchResult::TotalCoins(myEndInfo));
    }
    co_await Seconds{BackButtonDelay};
    part1->Child("Btn_Back")->SetActive(true);
}

// ---- The other players. ----

void Panel_End::Btn_PFriendAdd() {
    const auto entry = std::ranges::find(list_pFriendAdd, Widgets::Selected(), &FriendAddInfo::obj);
    if (entry == list_pFriendAdd.end()) return;
    if (IsRun(GameRunType::net)) PlayerData::PD_FriendInfo::Instance()->FriendRequest(entry->playerName, {});
    entry->obj->Require<Button>()->interactable = false;
    Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::publicT, FriendAskedText));
}

void Panel_End::Btn_Report() {
    const auto entry = std::ranges::find(list_pFriendAdd, Widgets::Selected(), &FriendAddInfo::report);
    if (entry == list_pFriendAdd.end()) return;
    OnReport(static_cast<int>(entry - list_pFriendAdd.begin()), entry->playerName, entry->pid);
}

void Panel_End::SetReportOk(int index) {
    list_pFriendAdd.at(index).report->Require<Button>()->interactable = false;
    Panel_Delay::Instance()->ShowDelayResult(Lang(LangGroup::publicT, ReportedText));
}

// ---- Leaving. ----

void Panel_End::Btn_Back() {
    if (std::exchange(isLeaving, true)) return;
    if (GManager::Instance().roomType != GameRoomType::vs || !OnRankedResult.HasListeners()) return ToGameEndAD();
    CoinBar()->SetCoinNotUp(false);
    for (const Ref<SceneObject> part : {title, part1, part2}) part->SetActive(false);
    OnRankedResult(levelCon->myEndVSInfo, {this, &Panel_End::ToGameEndAD});
}

void Panel_End::ToGameEndAD() {
    const auto offers = PlayerData::Manager::Instance()->AdBox();
    if (!offers->CheakGameEndAd() || !ZarnZuvManager::Instance().isVideoReady()) return Btn_RealBack();
    CoinBar()->SetCoinNotUp(true);
    part1->Child("Btn_Back")->SetActive(false);
    part2->SetActive(true);
    part2->Child<Text>("Back/Coin")->SetText(ToText(AdCoins));
    Analytics_Zarn::Instance().Analytics_ShowADBtn(ZarnADType::gameEndCoin);
    offers->UpdateGameEndAdState();
}

void Panel_End::Btn_ShowCoinAd() {
    if (!ZarnZuvManager::Instance().isVideoReady() || IsRoutineRunning("AdBackDelay")) return;
    Panel_Delay::Instance()->PanelShow();
    const auto onWatched = [this](const AdResult& result, bool) {
        if (result && result->IsSuccess) GrantAdCoins();
        Panel_Delay::Instance()->ShowDelayResult("");
    };
    ZarnZuvManager::Instance().WatchAD({this, onWatched}, ZarnADType::gameEndCoin);
}

void Panel_End::GrantAdCoins() {
    PlayerData::LastData::Instance()->gameReward.adCoin = AdCoins;
    Analytics_Zarn::Instance().Analytics_ADAward(ZarnADType::gameEndCoin);
    CoinBar()->ShowCoinAdd(part2->Child("Back/Icon")->Position(), AdCoins);
    StartRoutine("AdBackDelay", AdBackDelay());
}

Routine Panel_End::AdBackDelay() {
    co_await Seconds{AdCoinsDelay};
    Btn_RealBack();
}

void Panel_End::Btn_RealBack() {
    GManager::Instance().lastScene = IsRun(GameRunType::learn) ? SceneType::start : SceneType::levelEnd;
    Scene::Load(levelCon->gamePassTime > LongPause ? "frist" : "loadingSelection");
}

/*
 * Takes a finished match from its booking to the return to the lobby. ShowEnd stores and books the
 * outcome once, and a chain of routines then opens the panel, shows the title, may play a video
 * owed for a trial character, and fills in coins and players. Btn_Back starts the way out: a
 * ranked result if someone presents it, then perhaps an offer of coins for a video, and at last
 * Btn_RealBack, which loads the next scene. The later steps read overType, myEndInfo and board, so
 * these must be set before the chain starts.
 */
#include "ui/rooms/Panel_End.h"

#include "data/GManager.h"
#include "data/tables/DataChar.h"
#include "data/text/DataLang.h"
#include "data/text/TextKeys.h"
#include "engine/core/Strings.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Image.h"
#include "match/MatchRoster.h"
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

DEFINE_SCREEN(Panel_End, Btn_Back, Btn_ShowCoinAd, Btn_RealBack, Btn_PFriendAdd, Btn_Report)
DEFINE_COMPONENT(EndScoreRow)
DEFINE_COMPONENT(EndPlayerRow)

namespace {

using GameData::GManager;
using AdResult = std::optional<Zuv::AdFinishResult>;

struct Verdict {
    int picture;
    TextKey words;
};
constexpr Verdict Victory{0, Txt::string_result_victory}, Defeat{1, Txt::string_result_defeat};
constexpr Verdict Escaped{9, Txt::string_result_escaped}, Cooked{25, Txt::string_result_cooked};

// An early end takes the player's own fate from the board, other ends take it from endInfo. Being
// out is asked before winning, so a player who escaped reads Escaped even with isWin false.
Verdict VerdictOf(MatchOverType type, const Panel_End::ClientEndInfo& endInfo, const ResultBoard& board) {
    if (type == MatchOverType::ckEarly) return board.meIsOut ? Escaped : Cooked;
    return endInfo.meIsOut ? Escaped : endInfo.isWin ? Victory : Defeat;
}

constexpr float TitleDelay = 0.5f, DataDelay = 2, BackButtonDelay = 0.1f, AdCoinsDelay = 3;
constexpr float TitleStartY = 100, TitleEndY = 375;
constexpr float LongPause = 15;  // After a longer one the links may be dead, so the game starts afresh.

bool IsRun(GameRunType type) {
    return GManager::Instance().runType == type;
}

Ref<UICoin> CoinBar() {
    return UIControl::Instance()->UI_Coin();
}

}  // namespace

void Panel_End::OnCreate() {
    scoreRows.NameRows("Row");
    playerRows.NameRows("Row");
    // The handlers count the other players from 0: row 1 becomes index 0, and the player's own row
    // 0 becomes -1, which they turn away.
    playerRows.Bind(&EndPlayerRow::btn_add, {this, [this](EndPlayerRow&, int row) { Btn_PFriendAdd(row - 1); }});
    playerRows.Bind(&EndPlayerRow::btn_report, {this, [this](EndPlayerRow&, int row) { Btn_Report(row - 1); }});
}

void Panel_End::OnFirstFrame() {
    CoinBar()->SetCoinShow(true);
    CoinBar()->SetAddShow(false);
    CoinBar()->SetCoinNotUp(false);
}

void Panel_End::OnStep() {
    if (!isOpen) return;
    FitToCanvas();
    // Each step covers half the way left to 375: from 100 the title goes to 237.5, then 306.25,
    // then about 340.6.
    if (titleMove) title->SetAnchoredPosition({0, (title->AnchoredPosition().y + TitleEndY) / 2});
}

// The smaller ratio wins, so that the content fits both ways: room for 0.5 of its width and 0.9 of
// its height gives a scale of 0.5.
void Panel_End::FitToCanvas() {
    const Vec2 room = object->Size() / Show()->Size();
    Show()->SetLocalScale(std::min(room.x, room.y));
}

void Panel_End::ShowEnd(MatchOverType type, ClientEndInfo endInfo, ResultBoard result) {
    if (std::exchange(isEnd, true)) return;
    board = std::move(result);
    object->SetAsLastSibling();
    overType = type;
    myEndInfo = endInfo;
    // Book answers just for an offline ranked match; otherwise the board keeps the ranked result
    // it came with, for Btn_Back to hand on.
    if (const auto ranked = MatchResult::Book(type, endInfo, board.myMvpPoint)) board.rankedResult = *ranked;
    const bool isFriendly = IsRun(GameRunType::net) && GManager::Instance().roomType == GameRoomType::room;
    roomNoScore->SetActive(isFriendly);
    if (board.closeLink) board.closeLink();
    PrepareResult();
    StartRoutine("EndDelayForEffect", EndDelayForEffect());
}

// The title, its words and the players' portraits are known from the end of the match on: they are drawn ahead over the
// pictures of the delays before they show, instead of all in the picture that first shows them.
void Panel_End::PrepareResult() {
    FitToCanvas();
    if (const Ref<Canvas> canvas = Widgets::RootCanvas(object))
        Widgets::PrepareToShow(this, object, canvas->ScaleFactor());
    Widgets::PrepareToShow(this, *titleImage, spr_title.at(MatchResult::IsPersonalWin(myEndInfo) ? 0 : 1));
    const Verdict verdict = VerdictOf(overType, myEndInfo, board);
    Widgets::PrepareToShow(this, *titleIcon, DataLang::Instance().GetLangImgOne(verdict.picture));
    Widgets::PrepareToShow(this, *titleText, Tr(verdict.words));
    // The rows are filled only in ShowPlayers, so the template's icon stands in for theirs.
    for (const ResultBoard::Player& player : board.players) {
        Widgets::PrepareToShow(this, *playerRow->charIcon,
                               DataChar::Instance().GetCharInfoByType(player.charType).icon);
    }
}

// ---- Showing the result. ----

Routine Panel_End::EndDelayForEffect() {
    co_await Seconds{TitleDelay};
    // OnStep passes over a closed panel, so the scale is brought up to date before it opens.
    FitToCanvas();
    PanelOpen(true, true);
    ShowTitle();
    StartRoutine("ShowTestCharAd", ShowTestCharAd());
}

void Panel_End::ShowTitle() {
    const Verdict verdict = VerdictOf(overType, myEndInfo, board);
    const bool isWin = MatchResult::IsPersonalWin(myEndInfo);
    titleImage->sprite = spr_title.at(isWin ? 0 : 1);
    titleRays->SetActive(isWin);
    titleIcon->sprite = DataLang::Instance().GetLangImgOne(verdict.picture);
    titleText->SetText(Tr(verdict.words));
    title->SetAnchoredPosition({0, TitleStartY});
}

// Both ways out lead to ShowGameData: directly when no video is owed or ready, else when the ad
// answers. Readiness is asked again after the wait, as it may have changed while the title stood.
Routine Panel_End::ShowTestCharAd() {
    ZarnZuvManager& ads = ZarnZuvManager::Instance();
    const bool owesVideo = GManager::Instance().testCharType == TestCharType::video;
    titleVideo->SetActive(owesVideo && ads.isVideoReady());
    co_await Seconds{DataDelay};

    // Cleared even if no video can be played, so the trial is settled with this match. The answer
    // needed below is already kept in owesVideo.
    GManager::Instance().testCharType = TestCharType::no;
    if (!owesVideo || !ads.isVideoReady()) co_return ShowGameData();
    // How the ad ended is not looked at: the result is shown even if the video failed.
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
    titleVideo->SetActive(false);
    ShowCoins();
    ShowPlayers();
    gaming->SetActive(overType == MatchOverType::ckEarly);
    data->SetActive(overType != MatchOverType::ckEarly);
    StartRoutine("ShowCoinFlyAndBackButton", ShowCoinFlyAndBackButton());
}

void Panel_End::ShowCoins() {
    std::vector<std::pair<std::string, int>> lines;
    const auto addLine = [&lines](std::string name, int coins) { lines.emplace_back(std::move(name), coins); };
    const auto [forOutcome, forChickens, forEscape] = myEndInfo.coin;
    addLine(Tr(MatchResult::IsPersonalWin(myEndInfo) ? Txt::level_23 : Txt::level_24), forOutcome);
    addLine(Tr(myEndInfo.group == MatchRoster::HunterGroup ? Txt::level_25 : Txt::level_30), forChickens);
    if (forEscape != 0) addLine(Tr(Txt::level_26), forEscape);

    // A gap between the coins earned and the coins paid gets a line of its own: 150 earned and 200
    // paid adds a bonus of 50, 150 earned and 100 paid a cap of -50. Equal sums add none.
    const int paid = MatchResult::PaidCoins(overType, myEndInfo);
    if (const int rest = paid - MatchResult::TotalCoins(myEndInfo); rest != 0) {
        addLine(Tr(rest > 0 ? Txt::string_result_starter_bonus : Txt::string_result_starter_cap), rest);
    }
    scoreRows.Fill(scoreRow, std::ssize(lines), [&](EndScoreRow& row, int index) {
        row.label->SetText(lines[index].first);
        row.coin->SetText(ToText(lines[index].second));
    });
    coinText->SetText(ToText(paid));
}

void Panel_End::ShowPlayers() {
    const bool noMvp = overType == MatchOverType::ckEarly;
    // Offline there is nobody to send a request to, so the button would only promise one.
    const bool isOnline = IsRun(GameRunType::net);
    playerRows.Fill(playerRow, std::ssize(board.players), [&](EndPlayerRow& row, int index) {
        const ResultBoard::Player& player = board.players[index];
        row.charIcon->sprite = DataChar::Instance().GetCharInfoByType(player.charType).icon;
        row.hunter->SetActive(!player.isChicken);
        ShowPlayerName(*row.label, player.name);
        row.mvp->SetActive(player.isBest && !noMvp);
        // The board must list the player first: this row gets no buttons, and the handlers count
        // the others from the row after it.
        const bool isMe = index == 0;
        row.me->SetActive(isMe);
        const bool isFriend = PlayerData::PD_FriendInfo::Instance()->UserFrdList().Contains(player.netId);
        row.btn_add->object->SetActive(!isMe && isOnline && !isFriend);
        row.btn_report->object->SetActive(!isMe && OnReport.HasListeners());
    });
}

Routine Panel_End::ShowCoinFlyAndBackButton() {
    if (overType == MatchOverType::ckEarly) {
        CoinBar()->ShowCoinAdd(coinText->object->Position(), MatchResult::TotalCoins(myEndInfo));
    }
    co_await Seconds{BackButtonDelay};
    btn_back->SetActive(true);
}

// ---- The other players. ----

// The other players are the rows after the player's own.
void Panel_End::Btn_PFriendAdd(int index) {
    const Ref<EndPlayerRow> row = playerRows.At(index + 1);
    // An index of -1 finds the player's own row, so the row's existence alone is not enough.
    if (index < 0 || !row) return;
    if (IsRun(GameRunType::net))
        PlayerData::PD_FriendInfo::Instance()->FriendRequest(board.players[index + 1].name, {});
    row->btn_add->interactable = false;
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_88));
}

void Panel_End::Btn_Report(int index) {
    if (index < 0 || !playerRows.At(index + 1)) return;
    const ResultBoard::Player& player = board.players[index + 1];
    OnReport(index, player.name, player.netId);
}

// Expects an index handed out by OnReport, for the row it names must exist. The button is disabled
// here and not on the press, so a report that is given up leaves it usable.
void Panel_End::SetReportOk(int index) {
    playerRows.At(index + 1)->btn_report->interactable = false;
    Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::publicT_77));
}

// ---- Leaving. ----

void Panel_End::Btn_Back() {
    // Never reset, so a second press cannot present the ranked result twice.
    if (std::exchange(isLeaving, true)) return;
    if (GManager::Instance().roomType != GameRoomType::vs || !OnRankedResult.HasListeners()) return ToGameEndAD();
    CoinBar()->SetCoinNotUp(false);
    // Clears the screen for the listener, which must call back for the way out to go on.
    for (const Ref<SceneObject> part : {title, part1, part2}) part->SetActive(false);
    OnRankedResult(board.rankedResult, {this, &Panel_End::ToGameEndAD});
}

void Panel_End::ToGameEndAD() {
    const auto offers = PlayerData::Manager::Instance()->AdBox();
    // Without an offer that is due and a video that is ready, the player leaves at once.
    if (!offers->CheakGameEndAd() || !ZarnZuvManager::Instance().isVideoReady()) return Btn_RealBack();
    CoinBar()->SetCoinNotUp(true);
    btn_back->SetActive(false);
    part2->SetActive(true);
    offerCoin->SetText(ToText(AdCoins));
    Analytics_Zarn::Instance().Analytics_ShowADBtn(ZarnADType::gameEndCoin);
    // Updated when the offer is shown, whether or not the video is then watched.
    offers->UpdateGameEndAdState();
}

void Panel_End::Btn_ShowCoinAd() {
    // After a reward the panel stays for AdCoinsDelay; a press in that time would otherwise earn
    // the coins again.
    if (!ZarnZuvManager::Instance().isVideoReady() || IsRoutineRunning("AdBackDelay")) return;
    const auto onWatched = [this](const AdResult& result, bool) {
        // An empty or failed result pays nothing and leaves the offer standing.
        if (result && result->IsSuccess) GrantAdCoins();
    };
    ZarnZuvManager::Instance().WatchAD(Busy<AdResult, bool>(btn_video, {this, onWatched}), ZarnADType::gameEndCoin);
}

void Panel_End::GrantAdCoins() {
    // Only noted here, since the record is settled after the map is left. It is set, not added to,
    // so the amount stays 2000.
    PlayerData::LastData::Instance()->gameReward.adCoin = AdCoins;
    Analytics_Zarn::Instance().Analytics_ADAward(ZarnADType::gameEndCoin);
    CoinBar()->ShowCoinAdd(offerIcon->Position(), AdCoins);
    StartRoutine("AdBackDelay", AdBackDelay());
}

Routine Panel_End::AdBackDelay() {
    co_await Seconds{AdCoinsDelay};
    Btn_RealBack();
}

void Panel_End::Btn_RealBack() {
    GManager::Instance().lastScene = IsRun(GameRunType::learn) ? SceneType::start : SceneType::levelEnd;
    // An unset pausedSeconds counts as no pause. Exactly 15 seconds is still short: only more
    // loads frist.
    const bool longPause = board.pausedSeconds && board.pausedSeconds() > LongPause;
    Scene::Load(longPause ? "frist" : "loadingSelection");
}

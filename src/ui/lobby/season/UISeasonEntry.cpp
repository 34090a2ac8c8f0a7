/*
 * Runs the ranked season's entry on the home page and the two-page tally-up of a finished season.
 * TryDone loads the season data, TakeRecord asks for a tally, TakeTally opens the tally-up panel
 * if there is one, and Done gives control back to the lobby. Each such run carries a number from
 * `attempts`, so a late answer or timer cannot end a newer run. Apart from this, OnStep renews the
 * lock and the opening hours from time to time, and OnClick checks them afresh. In the panel,
 * `rewardsBooked` keeps the rewards from being booked twice, whichever way the first page is left.
 */
#include "ui/lobby/season/UISeasonEntry.h"

#include "data/config/InGameConfig.h"
#include "data/tables/DataSeason.h"
#include "data/tables/DataUI.h"
#include "data/text/TextKeys.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Controls.h"
#include "engine/widgets/Text.h"
#include "playerdata/GuideHelper.h"
#include "playerdata/Manager.h"
#include "playerdata/Result.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "ui/framework/Screens.h"
#include "ui/framework/dialogs/Panel_Delay.h"
#include "ui/lobby/UISelection.h"
#include "ui/lobby/boxes/Panel_OpenBox.h"
#include "ui/lobby/guide/GuideItem.h"
#include "ui/lobby/season/Panel_Season.h"
#include "ui/rooms/Panel_GameMode.h"

namespace SeasonUI {

DEFINE_SCREEN(SeasonTallyupPanel, Btn_OnLastSeasonBtn, Btn_OnCurrentSeasonBtn)
DEFINE_COMPONENT(RewardRow)
DEFINE_COMPONENT(UISeasonEntry, OnClick)

using PlayerData::Manager;
using PlayerData::PD_UserSeasonData;

namespace {

// The time between two checks; the first one comes sooner, after the 2 seconds that `cOpenDT`
// starts with.
constexpr float OpeningCheckSeconds = 30;
// The wait for the data and the wait for the tally share this name, so one CancelCalls ends
// whichever is running.
constexpr const char* LoadTimer = "SeasonLoad";

// Looked up in the record's own season, since the tally-up names a division of the finished season
// as well as one of the new.
std::string DivisionName(const Season::UserDivisionInfo& record) {
    return Localised(PD_UserSeasonData::seasonBook()
                         .GetDivisionInfoByID(record.season, record.divisionID)
                         .GetRealDivisionName(record.group));
}

}  // namespace

// ---- The tally-up. ----

void SeasonTallyupPanel::SetContent(TallyUpInfo info, Callback<> act) {
    tallyInfo = std::move(info);
    completeAct = std::move(act);
    // The flag is lowered only here; until content is set it stays raised and nothing can be
    // booked.
    rewardsBooked = false;
    PrecessShowOriUDI();
}

void SeasonTallyupPanel::PrecessShowOriUDI() {
    const auto& backgrounds = DataSeason::Instance().tallyUpBGSprs;
    // A group without a background of its own keeps the picture already there.
    if (tallyInfo.oriDiv.group < backgrounds.size()) bgImg->sprite = backgrounds[tallyInfo.oriDiv.group];
    lastUdiUI->Refresh(tallyInfo.oriDiv);
    lastUdiUI->object->SetActive(true);
    lastSeasonTipText->object->SetActive(true);
    lastSeasonTipText->SetLiteral(Format(Tr(Txt::string_season_tallyup01), DivisionName(tallyInfo.oriDiv)));
    newUdiUI->object->SetActive(false);
    newSeasonTipText->object->SetActive(false);
    // This button is also the page marker: OnFirstPage reads whether it is active, so both pages
    // must switch it.
    lastSeasonBtnGO->object->SetActive(true);
    newSeasonBtnGO->object->SetActive(false);
    rewards.Fill(rewardTemplate, std::ssize(tallyInfo.bciList), [&](RewardRow& row, int index) {
        const DataUI::ClipInfo clip = DataUI::Instance().GetClipUIInfo(tallyInfo.bciList[index]);
        row.icon->sprite = clip.spr;
        // A clip titled "Gems" with the number "x50" reads "Gems x50"; without a number the title
        // stands alone, with no trailing space.
        row.title->SetLiteral(clip.num.empty() ? clip.title : clip.title + " " + clip.num);
    });
}

void SeasonTallyupPanel::Btn_OnLastSeasonBtn() {
    // The flag is raised before the reveal opens, so a second press goes straight to the second
    // page. With no rewards there is nothing to reveal and the page turns at once.
    if (std::exchange(rewardsBooked, true) || tallyInfo.bciList.empty()) return ProcessShowNewUDI();
    // The backend has paid already. The box reveal shows what came and lets the local purse learn of it, once; the
    // new season's page follows when it closes.
    if (const Ref<Panel_OpenBox> reveal = Panel_OpenBox::Instance()) {
        return reveal->OpenBox(0, tallyInfo.bciList, {this, [this] { ProcessShowNewUDI(); }});
    }
    // Reached only when there is no reveal panel, which would otherwise take care of the booking.
    Manager::Instance()->LocalDataAdd(tallyInfo.bciList);
    ProcessShowNewUDI();
}

// May run twice, for instance when the back key has turned the page and the reveal closes
// afterwards; it sets the same state again and books nothing.
void SeasonTallyupPanel::ProcessShowNewUDI() {
    newUdiUI->Refresh(tallyInfo.newDiv);
    lastSeasonTipText->object->SetActive(false);
    lastUdiUI->object->SetActive(false);
    rewards.Fill(rewardTemplate, 0, [](RewardRow&, int) {});
    newUdiUI->object->SetActive(true);
    newSeasonTipText->object->SetActive(true);
    newSeasonTipText->SetLiteral(Format(Tr(Txt::string_season_tallyup02), DivisionName(tallyInfo.newDiv)));
    lastSeasonBtnGO->object->SetActive(false);
    newSeasonBtnGO->object->SetActive(true);
}

void SeasonTallyupPanel::Btn_OnCurrentSeasonBtn() {
    OnComplete();
}

void SeasonTallyupPanel::Control_ExitShow() {
    // On the second page the back key does what the button does. On the first it only turns the
    // page, so the new season's standing is still shown.
    if (!OnFirstPage()) return Btn_OnCurrentSeasonBtn();
    // The back key skips the box reveal; the rewards are booked all the same, once.
    if (!std::exchange(rewardsBooked, true) && !tallyInfo.bciList.empty()) {
        Manager::Instance()->LocalDataAdd(tallyInfo.bciList);
    }
    ProcessShowNewUDI();
}

void SeasonTallyupPanel::OnComplete() {
    if (IsOpen()) PanelOpen(false, true);
    // The callback is taken out before it is run, so a second call finds an empty one, and the
    // callback itself may set new content. This counts on an empty Callback being callable.
    std::exchange(completeAct, {})();
}

// ---- The entry. ----

void UISeasonEntry::OnCreate() {
    // With the season switched off `pdSeason` stays null, so code that can still run must test the
    // switch or the pointer first.
    if (!InGameConfig::Config().seasonEnable) return object->SetActive(false);
    pdSeason = PD_UserSeasonData::Instance();
    const int season = PD_UserSeasonData::CurrentSeasonID();
    seasonBannerImg->sprite = DataSeason::Instance().GetSeasonSpr(season).entrySpr;
    seasonNameText->SetLiteral(Localised(Format("season_{0}", season)));
    // The lock is right from the first frame: a new player must not see the season open until the first check.
    if (lockImgGO) lockImgGO->SetActive(PlayerLevel() < LowestLevel);
    if (arenaOpenDTGO) arenaOpenDTGO->SetActive(false);
}

void UISeasonEntry::OnFirstFrame() {
    // The mode chooser's ranked card leads here.
    if (const auto lobby = UISelection::Instance(); lobby && lobby->PanelGameMode) {
        lobby->PanelGameMode->OnSeasonChosen.Add(this, &UISeasonEntry::OnClick);
    }
    PeresentSituation();
}

bool UISeasonEntry::IsOnline() {
    // Online means that a client object exists, not that the backend is answering.
    return Manager::Instance()->GetDBClient() != nullptr;
}

int UISeasonEntry::PlayerLevel() {
    return PlayerData::PD_UserSumLevel::Instance()->PlayerData().level;
}

void UISeasonEntry::OnStep() {
    if (!InGameConfig::Config().seasonEnable) return;
    cOpenDT -= Time::DeltaTime;
    if (cOpenDT > 0) return;
    cOpenDT = OpeningCheckSeconds;
    CheckOpening();
}

void UISeasonEntry::CheckOpening() {
    const bool locked = PlayerLevel() < LowestLevel;
    if (lockImgGO) lockImgGO->SetActive(locked);
    std::string hours;
    // Mind the name: IsRankGameOpen returns a window when ranked play is closed and nothing when
    // it is open. A locked player is not asked about, so the lock and the hours never show
    // together. A window from 18:00 to 22:00 reads "18:00-22:00".
    const auto closed = locked ? std::nullopt : pdSeason->IsRankGameOpen(hours);
    if (arenaOpenDTGO) arenaOpenDTGO->SetActive(closed.has_value());
    if (closed) {
        arenaOpenDTText->SetLiteral(
            Format(Localised(SeasonError::ArenaOpenIn), Format("{0:HH:mm}-{1:HH:mm}", closed->start, closed->end)));
    }
}

void UISeasonEntry::OnClick() {
    // The first obstacle found is the one told: connection, then level, then hours. All are
    // checked again here because the entry's own display can be up to 30 seconds old.
    if (!IsOnline()) return Panel_Delay::Instance()->ShowDelayResult(Tr(Txt::string_season_needserver));
    if (PlayerLevel() < LowestLevel) return Panel_Delay::Instance()->ShowDelayLocaliza(SeasonError::LowGrade);
    std::string hours;
    if (pdSeason->IsRankGameOpen(hours)) {
        // Carriage returns go first, or one could hide a line break at the end:
        // "10:00-12:00\r\n18:00-20:00\r\n" becomes two lines with no empty one after them.
        std::erase(hours, '\r');
        while (!hours.empty() && hours.back() == '\n') hours.pop_back();  // One window a line.
        return Panel_Delay::Instance()->ShowDelayResult(Format(Localised(SeasonError::ArenaClosed), hours));
    }
    Screens::Get<Panel_Season>()->PresentPanel();
}

void UISeasonEntry::PeresentSituation() {
    pdSeason->GetSeasonSituation({this, [this](WarSituation scores) {
                                      situationBar->Refresh(scores.HumanScore, scores.ChickenScore);
                                      situationBar->object->SetActive(InGameConfig::Config().seasonEnable);
                                  }});
}

void UISeasonEntry::SeasonGuide(Callback<> guideEndAct) {
    const auto judge = [this, guideEndAct](const PlayerData::PD_UserSumLevel::Record& record,
                                           const std::string& result) {
        std::string hours;
        const Season::UserDivisionInfo udi = pdSeason ? pdSeason->PlayerUDI() : Season::UserDivisionInfo{};
        // The order matters: the season switch is tested before `pdSeason` is used, as the pointer
        // is null when the season is off. The last line keeps the guide to players with no
        // division, no stars and no side.
        const bool show = result == PlayerData::Result::Ok && InGameConfig::Config().seasonEnable && IsOnline() &&
                          record.level >= LowestLevel && !pdSeason->IsRankGameOpen(hours) &&
                          !GuideHelper::Instance()->IsGuideComplete(GuideMode::SeasonEntry) && !guideItem &&
                          udi.divisionID == 0 && udi.star == 0 && !udi.IsSelectedGroup();
        if (!show) return guideEndAct();
        GuideData step{seasonNameText->object,
                       std::string{Tr(Txt::string_guide_season01, Txt::string_guide_season01_touch)}, [this] {
                           Screens::Get<Panel_Season>()->PresentPanel();
                           if (guideItem) guideItem->OnStepDone();
                       }};
        step.dialogAnchor = DialogAnchor::LeftBot;
        // The guide is recorded as complete and `guideItem` cleared before the callback runs, so
        // whatever follows sees GuideRunning() false and a later call does not show the guide
        // again.
        const auto ended = [this, guideEndAct](bool) {
            GuideHelper::Instance()->SetGuideState(GuideMode::SeasonEntry, true, true);
            guideItem = nullptr;
            guideEndAct();
        };
        guideItem = Guide::CreatGuide(GuideMode::SeasonEntry, ended, object->Root(), {step});
    };
    PlayerData::PD_UserSumLevel::Instance()->LoadUserData({this, judge}, false);
}

void UISeasonEntry::TryDone(Callback<> cb) {
    if (!InGameConfig::Config().seasonEnable) {
        object->SetActive(false);
        return cb();
    }
    if (lockImgGO) lockImgGO->SetActive(PlayerLevel() < LowestLevel);
    // Offline the whole-data load has nobody to ask, so there is nothing to wait for.
    if (!IsOnline()) return cb();
    // Passing the current number lets a callback that is still waiting run now, before it is
    // replaced; with none waiting this has no effect.
    Done(attempts);  // A step still waiting from before is over.
    completeAct = std::move(cb);
    // From here the answers of earlier runs are stale: if run 1 was waiting, this one is 2, and an
    // answer that carries 1 fails the test in TakeRecord.
    const int attempt = ++attempts;
    // Set before the load is asked for, so that TakeRecord finds a timer to cancel however soon it
    // is called.
    CallAfter(
        LoadSeconds, [this, attempt] { Done(attempt); }, LoadTimer);
    pdSeason->LoadWholeData({this, [this, attempt](Season::UserDivisionInfo record) { TakeRecord(attempt, record); }});
    PeresentSituation();
}

void UISeasonEntry::TakeRecord(int attempt, Season::UserDivisionInfo record) {
    // Both tests are needed: Done does not raise `attempts`, so a run that has timed out still has
    // the current number but no callback left.
    if (attempt != attempts || !completeAct) return;
    Log::Info("Loaded UDI: {}", record.ToString());
    // The tally gets a fresh wait of its own, so the lobby is held for at most 10 + 10 = 20
    // seconds before the tally-up page opens.
    CancelCalls(LoadTimer);
    // A backend that never settles does not hold the lobby up either.
    CallAfter(
        LoadSeconds, [this, attempt] { Done(attempt); }, LoadTimer);
    pdSeason->TryTallyupSeason({this, [this, attempt](int code, std::vector<BoxClipInfo> rewards,
                                                      Season::UserDivisionInfo before, Season::UserDivisionInfo after) {
                                    TakeTally(attempt, code, std::move(rewards), before, after);
                                }});
}

void UISeasonEntry::TakeTally(int attempt, int code, std::vector<BoxClipInfo> rewards, Season::UserDivisionInfo before,
                              Season::UserDivisionInfo after) {
    if (attempt != attempts || !completeAct) {
        // The lobby has gone on without the page, but the backend has paid: the purse learns of it now, not only at
        // the next sign-in.
        if (code != PD_UserSeasonData::NothingToTally) Manager::Instance()->LocalDataAdd(rewards);
        return;
    }
    // No timer runs while the page is open, as the player may read as long as they like; the
    // panel's callback then ends the run.
    CancelCalls(LoadTimer);
    if (code == PD_UserSeasonData::NothingToTally) return Done(attempt);
    const auto tally = Screens::Get<SeasonTallyupPanel>();
    tally->SetContent({before, after, std::move(rewards)}, {this, [this, attempt] { Done(attempt); }});
    tally->BeginPresent();
}

void UISeasonEntry::Done(int attempt) {
    // A number from an earlier run is ignored. The current one may arrive twice, and the second
    // time finds the callback already taken.
    if (attempt != attempts) return;
    CancelCalls(LoadTimer);
    std::exchange(completeAct, {})();
}

}  // namespace SeasonUI

/*
 * Plays what a ranked match changed as a timed queue of steps. BeginPresent keeps the match points
 * and starts a load of the season standing; the loaded record counts as the standing before the
 * match, and the rule book works the one after it out on a copy. The steps between the two go into
 * `queue`, which OnStep takes one at a time, each step setting the wait before the next.
 * `loadedData` lets through either the answer or the time-out, whichever is first, and `isDone`
 * lets the completion callback run once for a presentation.
 */
#include "ui/lobby/season/SettlePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/widgets/Text.h"
#include "match/world/sound/SoundManager.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "ui/rooms/Panel_End.h"

namespace SeasonUI {

DEFINE_COMPONENT(SettlePanel, OnComplete)

using PlayerData::PD_UserSeasonData;

namespace {

// The same sum feeds the rule book and the honour bar, so the two cannot drift apart: 10 for
// staying, 5 in play, no bonus and 20 for winning make 35.
int HonourOf(const MatchRsltInfo& info) {
    return info.hangUpPt + info.mvpPt + info.mulitCkRankCnt + info.winnerPt;
}

void Sound(Ref<SceneObject> target, DataSound::Ui clip) {
    SoundManager::Instance()->PlayUI(target, clip, false);
}

std::string Points(std::string_view key, int points) {
    return Format("{0} +{1}", Localised(key), points);
}

}  // namespace

void SettlePanel::OnCreate() {
    object->SetActive(false);
    for (const Ref<DivisionStarUI>& stars : {starUIDef, starUINum}) stars->Init();
    // The result screen beside it asks for the presentation when the player leaves a ranked match.
    const Ref<SceneObject> beside = object->Parent() ? object->Parent()->Find("PanelEnd") : nullptr;
    // Without a result screen beside it the panel subscribes to nothing and stays hidden until
    // BeginPresent is called directly.
    if (const Ref<Panel_End> end = beside ? beside->Get<Panel_End>() : nullptr) {
        end->OnRankedResult.Add(this, [this](const MatchRsltInfo& points, Callback<> done) {
            // The caller's callback is wrapped so that this panel is hidden before the result
            // screen goes on.
            BeginPresent(points, {this, [this, done] {
                                      object->SetActive(false);
                                      done();
                                  }});
        });
    }
}

void SettlePanel::BeginPresent(const MatchRsltInfo& rsltInfo, Callback<> done) {
    Log::Info("MatchRsltInfo: hangup={} mvp={} win={} bonus={}", rsltInfo.hangUpPt, rsltInfo.mvpPt, rsltInfo.winnerPt,
              rsltInfo.mulitCkRankCnt);
    object->SetActive(true);
    object->SetAsLastSibling();  // Over the result screen.
    completeCB = std::move(done);
    matchRsltInfo = rsltInfo;
    // The flags and the queue are reset before the load is started at the end, so an answer can
    // never meet the state of the match before.
    loadedData = false;
    isDone = false;
    queue.clear();
    mainShowGO->SetActive(false);
    waitText->object->SetActive(true);
    waitText->SetLiteral(Localised("string_season_settle_wait"));
    // A timer left from an earlier presentation would otherwise time out or finish this one early.
    CancelCalls("LoadTimeOut");
    CancelCalls("GoOn");
    CallAfter(
        LoadSeconds, [this] { OnLoadTimeOut(); }, "LoadTimeOut");
    PD_UserSeasonData::Instance()->LoadUserData({this, &SettlePanel::OnLoadedDivisionInfo}, false);
}

// The player is told, and the result screen goes on a little later unless the player goes on first.
void SettlePanel::OnLoadTimeOut() {
    // `exchange` returns the old value, so only the first of answer and time-out gets past this
    // test. OnComplete raises the flag too, which shuts out whatever comes after the player has
    // left.
    if (std::exchange(loadedData, true)) return;
    CancelCalls("LoadTimeOut");
    Log::Info("The ranked standing did not come");
    waitText->SetLiteral(Localised("string_season_settle_missing"));
    CallAfter(
        MissingSeconds, [this] { OnComplete(); }, "GoOn");
}

void SettlePanel::OnLoadedDivisionInfo(Season::UserDivisionInfo record) {
    // A load that the backend did not answer answers with an empty standing, which would tell a first match.
    if (!PD_UserSeasonData::Instance()->HasStanding()) return OnLoadTimeOut();
    if (std::exchange(loadedData, true)) return;
    CancelCalls("LoadTimeOut");
    waitText->object->SetActive(false);
    mainShowGO->SetActive(true);
    // Both start equal and OnMatchEnd then changes `newUdi` in place, which leaves `oriUdi` as the
    // point the steps start from.
    oriUdi = newUdi = record;
    const Season::SeasonBook& book = PD_UserSeasonData::seasonBook();
    const bool isWin = matchRsltInfo.isWin;
    book.OnMatchEnd(newUdi, isWin, HonourOf(matchRsltInfo), -1);
    groupScoreText->SetLiteral(Localised("string_season_groupPt") + (isWin ? " +1" : " +0"));
    for (const Ref<SceneObject>& effect :
         {divisionUpEffect, divisionDownEffect, divsionProtectEffect, divisionHonorStarEffect}) {
        if (effect) effect->SetActive(false);
    }
    honorDetailGO->SetActive(false);
    hangupTipGO->SetActive(false);

    std::vector<SettleStep> steps;
    // A star total of 0 marks a player without a standing yet; SettleSteps is used only for the
    // others.
    if (oriUdi.star != 0) {
        RefreshDivision(oriUdi, true);
        steps = SettleSteps(book, oriUdi, newUdi, isWin);
    } else {
        // A first ranked match starts from where the rule book puts a new player.
        oriUdi.divisionID = 1;
        oriUdi.star = 2;
        RefreshDivision(oriUdi, true);
        steps = {{AnimEvent::showPt, oriUdi.star}};
        // `newUdi` was worked out before `oriUdi` was moved to 2 stars, so it still tells the real
        // result. If a win leaves it at 3, the queue is the points and then one starUp to 3; after
        // a loss it is the points alone.
        if (isWin && newUdi.star > oriUdi.star) steps.push_back({AnimEvent::starUp, oriUdi.star + 1});
    }
    queue.assign(steps.begin(), steps.end());
    if (lastStepAt == 0) lastStepAt = Clock::Milliseconds();
}

// `nAnimCT` is the wait that the last step asked for. AnimMS is indexed by the step's kind, so a
// new AnimEvent needs its entry there, at the same position.
void SettlePanel::OnStep() {
    if (queue.empty() || !loadedData || Clock::Milliseconds() - lastStepAt <= nAnimCT) return;
    // Copied, because pop_front destroys the element that front() refers to.
    const SettleStep step = queue.front();
    queue.pop_front();
    Log::Info("Settle step {}", static_cast<int>(step.kind));
    lastStepAt = Clock::Milliseconds();
    nAnimCT = AnimMS[static_cast<size_t>(step.kind)];
    Run(step);
}

void SettlePanel::ShowEffect(Ref<SceneObject> effect) {
    if (!effect) return;
    // Switching it off first makes an effect that is still active from an earlier step go through
    // activation again.
    effect->SetActive(false);
    effect->SetActive(true);
}

void SettlePanel::Run(const SettleStep& step) {
    const Season::SeasonBook& book = PD_UserSeasonData::seasonBook();
    switch (step.kind) {
        case AnimEvent::starUp:
            starUIInstance->AddOneStar();
            Sound(starUIInstance->object, DataSound::Ui::rankStarGrow);
            break;
        case AnimEvent::starDown:
            starUIInstance->ReduceOneStar();
            Sound(starUIInstance->object, DataSound::Ui::rankStarReduce);
            break;
        case AnimEvent::divisionUp: {
            // The step carries the star total reached at this point, which need not be the final
            // one. The record shown is therefore the new standing with this step's star and the
            // division that star falls in. The honour bar is left alone, so its counting is not
            // interrupted.
            Season::UserDivisionInfo reached = newUdi;
            reached.star = static_cast<int16_t>(step.star);
            reached.divisionID = static_cast<int16_t>(book.GetDivisionInfoByStar(oriUdi.season, step.star).id);
            RefreshDivision(reached, false);
            ShowEffect(divisionUpEffect);
            Sound(object, DataSound::Ui::rankDivGrow);
            break;
        }
        case AnimEvent::divisionDown: {
            // The lower division's row as the record has it, which is not always full.
            Season::UserDivisionInfo reached = newUdi;
            reached.star = static_cast<int16_t>(step.star);
            reached.divisionID = static_cast<int16_t>(book.GetDivisionInfoByStar(oriUdi.season, step.star).id);
            RefreshDivision(reached, false);
            ShowEffect(divisionDownEffect);
            Sound(object, DataSound::Ui::rankDivReduce);
            break;
        }
        case AnimEvent::protectDiv:
            ShowEffect(divsionProtectEffect);
            // ShowPoints aimed the bar at the old honour plus everything earned; here the target
            // becomes what the rule book really left.
            hornorBarUI->ResetHornorPt(newUdi.honourPt);
            break;
        case AnimEvent::showPt: ShowPoints(); break;
        case AnimEvent::honorStar: {
            ShowEffect(divisionHonorStarEffect);
            const auto& division = book.GetDivisionInfoByID(PD_UserSeasonData::CurrentSeasonID(), oriUdi.divisionID);
            // The bar starts again from 0 and then counts to the honour left after the match.
            hornorBarUI->Refresh(0, division.gradePt, oriUdi.group);
            hornorBarUI->ResetHornorPt(newUdi.honourPt);
            break;
        }
        case AnimEvent::firstRefresh: RefreshDivision(oriUdi, true); break;
        case AnimEvent::number: break;
    }
}

void SettlePanel::ShowPoints() {
    const MatchRsltInfo& points = matchRsltInfo;
    // No points for staying means that the player counts as idle: the total reads +0 and a tip
    // replaces the detailed lines.
    const bool stayed = points.hangUpPt != 0;
    honorDetailGO->SetActive(stayed);
    hangupTipGO->SetActive(!stayed);
    totleHornorText->SetLiteral(Points("string_honorpt", stayed ? HonourOf(points) : 0));
    if (stayed) {
        hangUpPtText->SetLiteral(Points("string_honorpt_nohangup", points.hangUpPt));
        mvpPtText->SetLiteral(Points("string_honorpt_ingame", points.mvpPt));
        winnerPtText->SetLiteral(Points("string_honorpt_winner", points.winnerPt));
        const bool hasBonus = oriUdi.group == Season::CampZarn && points.mulitCkRankCnt != 0;
        mulitCkRankPtText->object->SetActive(hasBonus);
        if (hasBonus) mulitCkRankPtText->SetLiteral(Points("string_honorpt_lmbonus", points.mulitCkRankCnt));
    }
    // Only the target moves, and the bar counts there by itself: 40 before the match and 35 earned
    // give 75. The sum is not cut at the division's goal; a later protectDiv or honorStar step
    // sets the target anew.
    hornorBarUI->ResetHornorPt(oriUdi.honourPt + HonourOf(points));
}

void SettlePanel::RefreshDivision(const Season::UserDivisionInfo& record, bool withHonour) {
    const Season::SeasonBook& book = PD_UserSeasonData::seasonBook();
    const Season::DivisionInfo& division =
        book.GetDivisionInfoByID(PD_UserSeasonData::CurrentSeasonID(), record.divisionID);
    Log::Info("Settle shows {}", record.ToString());
    divisionUI->Refresh(record.divisionID, record.group, division.GetRealDivisionName(record.group));
    if (withHonour) hornorBarUI->Refresh(record.honourPt, division.gradePt, record.group);
    // A division with another above it uses `starUIDef`, the last one `starUINum`. The display
    // used before is hidden when the two differ, or both would be seen at once.
    const Ref<DivisionStarUI> shown = division.nextDivision ? starUIDef : starUINum;
    if (starUIInstance && starUIInstance != shown) starUIInstance->object->SetActive(false);
    starUIInstance = shown;
    starUIInstance->Refresh(true, StarsIn(division), LitStars(division, record.star));
}

void SettlePanel::OnComplete() {
    Log::Info("Settle complete");
    // The finish button and the GoOn timer both end here. The flag is raised before the callback
    // runs, so a second call does nothing; it also starts out raised, so a call before the first
    // presentation does nothing either.
    if (std::exchange(isDone, true)) return;
    CancelCalls("LoadTimeOut");
    CancelCalls("GoOn");
    loadedData = true;
    completeCB();
}

}  // namespace SeasonUI

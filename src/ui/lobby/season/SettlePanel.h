#pragma once

#include <deque>

#include "match/MatchEvents.h"
#include "ui/lobby/season/SeasonSteps.h"
#include "ui/lobby/season/SeasonWidgets.h"

class Panel_End;

namespace SeasonUI {

// What one ranked match changed for the player, told step by step over the result screen: the honour earned, the
// side's score, then each star won or lost and each division crossed, from the standing before the match to the one
// after it. The result screen beside it hands over its ranked result when the player leaves it.
class SettlePanel : public Component {
public:
    static constexpr float LoadSeconds = 8;
    // How long the word that the standing did not come stays before the result screen goes on by itself.
    static constexpr float MissingSeconds = 4;

    // `completeCB` runs once, when the player is done, or a while after saying that the standing did not come. The
    // finish button works throughout.
    void BeginPresent(const MatchRsltInfo& rsltInfo, Callback<> completeCB);
    void OnComplete();

    bool IsPresenting() const { return loadedData && !queue.empty(); }
    const std::deque<SettleStep>& Queue() const { return queue; }
    const Season::UserDivisionInfo& Before() const { return oriUdi; }
    const Season::UserDivisionInfo& After() const { return newUdi; }
    Ref<DivisionStarUI> Stars() const { return starUIInstance; }

    Ref<SceneObject> mainShowGO, honorDetailGO, hangupTipGO;
    // Says that the standing is being fetched, or that it did not come.
    Part<Text> waitText;
    Part<DivisionUI> divisionUI;
    Part<HornorPtUI> hornorBarUI;
    Part<Text> totleHornorText, hangUpPtText, mvpPtText, winnerPtText, mulitCkRankPtText, groupScoreText;
    Part<DivisionStarUI> starUIDef, starUINum;
    Ref<SceneObject> divisionUpEffect, divisionDownEffect, divsionProtectEffect, divisionHonorStarEffect;
    COMPONENT(SettlePanel, Component, mainShowGO, honorDetailGO, hangupTipGO, waitText, divisionUI, hornorBarUI,
              totleHornorText, hangUpPtText, mvpPtText, winnerPtText, mulitCkRankPtText, groupScoreText, starUIDef,
              starUINum, divisionUpEffect, divisionDownEffect, divsionProtectEffect, divisionHonorStarEffect)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void OnLoadedDivisionInfo(Season::UserDivisionInfo record);
    void OnLoadTimeOut();
    void Run(const SettleStep& step);
    void ShowPoints();
    // The badge, the stars and, unless only the icon, the honour bar of a record at a star total.
    void RefreshDivision(const Season::UserDivisionInfo& record, bool withHonour);
    void ShowEffect(Ref<SceneObject> effect);

    Callback<> completeCB;
    MatchRsltInfo matchRsltInfo;
    Season::UserDivisionInfo oriUdi, newUdi;
    bool loadedData = false;
    bool isDone = true;
    std::deque<SettleStep> queue;
    int64_t lastStepAt = 0;
    int64_t nAnimCT = FirstStepMS;
    Ref<DivisionStarUI> starUIInstance;
};

}  // namespace SeasonUI

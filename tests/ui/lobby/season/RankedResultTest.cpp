/*
 * Opens the result of a ranked match with a hand-built outcome and follows the player from there
 * through the season settlement to the next scene. The season record is set before the match
 * starts, and the settlement then takes its queue of steps on a timer. The waits sample the screen
 * between two steps, so their lengths and order matter.
 */
#include "data/GManager.h"
#include "data/config/InGameConfig.h"
#include "match/world/driver/G_LevelControl.h"
#include "playerdata/progress/PD_UserSeasonData.h"
#include "support/LayoutCheck.h"
#include "support/MatchTest.h"
#include "ui/lobby/season/SettlePanel.h"
#include "ui/rooms/Panel_End.h"

namespace {

using GameData::GManager;
using namespace SeasonUI;

class RankedResult : public MatchTest {
protected:
    RankedResult() { WriteAsset("Scenes/loadingSelection.xml", "<Scene/>"); }
};

TEST_F(RankedResult, LeavingTheResultOfARankedMatchTellsThePromotionStepByStep) {
    // Chickens, at the top of division 3 (stars 9 to 12).
    auto& test = InGameConfig::Config().testSeasonInfo;
    // Three lit stars in division 3 make star 12. The win shows star 13 first, an empty row in
    // division 4, and then star 14 with one star lit.
    test = {.group = Season::CampCK, .divsionID = 3, .starInDiv = 3, .honorPt = 0};
    PlayerData::PD_UserSeasonData::Instance()->Reset(nullptr);

    StartMatch({{CharType::hen}, {CharType::scout}, {CharType::cure}});
    GManager::Instance().roomType = GameRoomType::vs;
    const auto end = Scene::Find<Panel_End>();
    end->ShowEnd(MatchOverType::local, {1, true, 1, false, {10, 20, 5}, {40, 30, 0}, 0},
                 G_LevelControl::Instance()->TakeResultBoard());
    const auto settle = end->object->Parent()->Child("PanelSettle")->Get<SettlePanel>();
    ASSERT_TRUE(settle);
    EXPECT_FALSE(settle->object->ActiveSelf()) << "shown before the player leaves the result";

    Drive("wait 3\ntap Part1/Btn_Back\nwait 0.05");
    ASSERT_TRUE(settle->object->ActiveInHierarchy());
    // Only 0.05 seconds have passed since the tap, so no step has left the queue and the old, full
    // row is still lit.
    ASSERT_EQ(settle->Queue().size(), 3u);
    EXPECT_EQ(settle->Queue()[1].kind, AnimEvent::divisionUp);
    EXPECT_EQ(settle->Stars()->Lit(), 3);
    Drive("wait 0.2");  // The points.
    EXPECT_TRUE(Scene::Find("PanelSettle/Show/Main/Detail")->ActiveSelf());
    Drive("wait 0.3");  // The promotion: an empty row of the next division.
    EXPECT_EQ(settle->Stars()->Lit(), 0);
    EXPECT_TRUE(Scene::Find("PanelSettle/Show/Main/Effects/Up")->ActiveSelf());
    Drive("wait 1.6");
    EXPECT_EQ(settle->Stars()->Lit(), 1);
    EXPECT_TRUE(settle->Queue().empty());
    EXPECT_EQ(settle->After().divisionID, 4);
    EXPECT_TRUE(LayoutIsSound(settle->object, "season-settle-after-match"));

    Drive("tap PanelSettle/Show/Btn_Complete\nwait-scene loadingSelection 2");  // The result screen goes on.
}

}  // namespace

/*
 * Sets up a tutorial match and runs its steps one at a time. Init hands the level its gear count,
 * start places and hiding boxes, and hooks in the callback that fills the line-up. The director
 * later calls Begin, which copies the step list into a queue. Each frame the running step is
 * updated and, once it says it is done, replaced by the next. An empty queue ends the stage and
 * tells the director.
 */
#include "ui/match/tutorial/TutorialFatherCtrl.h"

#include "data/tables/DataChar.h"
#include "data/tables/DataSkin.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/world/driver/G_LevelControl.h"
#include "offline/host/LocalServer.h"
#include "ui/match/HudParts.h"
#include "ui/match/tutorial/TutorialManagerV2.h"
#include "ui/match/tutorial/TutorialUI.h"
#include "ui/match/tutorial/steps/TutorialChild_Btn.h"
#include "ui/match/tutorial/steps/TutorialChild_Distance.h"
#include "ui/match/tutorial/steps/TutorialChild_Handle.h"

using GameData::GManager;

namespace {

// The player comes first.
constexpr std::array ChickenLineUp{CharType::cure, CharType::person, CharType::scout};
constexpr std::array HunterLineUp{CharType::person, CharType::cure, CharType::scout};

GManager::PlayerInfo PlayerOf(CharType type) {
    const auto [side, indexInSide] = DataChar::Instance().GetGroupAndIndex(type);
    return {.playerName = Hud::CharacterName(type),
            .group = static_cast<int>(side),
            .charType = indexInSide,
            .skin = DataSkin::Instance().GetSkinDefult(type)};
}

}  // namespace

DEFINE_COMPONENT(TutorialFatherCtrl)

void TutorialFatherCtrl::OnCreate() {
    GManager::Instance().runType = GameRunType::learn;
}

void TutorialFatherCtrl::Init() {
    G_LevelControl& level = *G_LevelControl::Instance();
    level.needGearOpen = mechineCount;
    level.TestOwnerChar = ownerChar;
    level.Require<LocalServer>()->SetLearnV3(charPos);
    level.OnTutorialLineUp.Add(this, &TutorialFatherCtrl::SetCharType);
    AICtrlData::G_AI_MapDate::GetSingle().CleanAll();
    for (const Ref<SceneObject> place : hidingBoxes)
        level.CreateOneBox(place->Position(), place->Rotation(), Count(level.list_box));
}

void TutorialFatherCtrl::SetCharType() {
    auto& players = GManager::Instance().list_players;
    // Cleared first, so that a second call does not double the line-up.
    players.clear();
    for (const CharType type : ownerGroup == CharGroupType::ck ? ChickenLineUp : HunterLineUp)
        players.push_back(PlayerOf(type));
}

void TutorialFatherCtrl::Begin(Ref<TutorialManagerV2> director) {
    tutoriaManager = director;
    childSteps.assign(childStepList.begin(), childStepList.end());
    NextStep();
}

void TutorialFatherCtrl::OnStep() {
    if (currentStep && !isDone) currentStep->Update();
    // Update may end the stage through StepDone, so isDone is read again. After a jump the
    // interrupted step stays in place, but is neither updated nor replaced here.
    if (currentStep && !isDone) NextStep();
}

void TutorialFatherCtrl::NextStep() {
    if (currentStep) {
        if (!currentStep->ChickDone()) return;
        // Dropping the step ends its subscriptions, so a late event reaches nobody.
        std::exchange(currentStep, nullptr)->Done();
    }
    // With two steps, Begin starts the first, its success starts the second, and the success of
    // that one ends the stage here.
    if (childSteps.empty()) return StepDone(false);
    currentStep = GetCurrentData(childSteps.front());
    childSteps.pop_front();
    currentStep->Start();
}

std::unique_ptr<TutorialChildBase> TutorialFatherCtrl::GetCurrentData(const TutorialChildData& data) {
    if (data.type == TutorialType::Tutorial_Btn) return std::make_unique<TutorialChild_Btn>(data, this);
    if (data.type == TutorialType::Tutorial_Distance) return std::make_unique<TutorialChild_Distance>(data, this);
    // Any other type becomes a handle step, so a new type needs its own line above.
    return std::make_unique<TutorialChild_Handle>(data, this);
}

void TutorialFatherCtrl::StepDone(bool jump) {
    // Must be set before the director is told, because FatherNextStep does nothing while it is
    // false.
    isDone = true;
    if (!jump) return tutoriaManager->FatherNextStep();

    const TutorialUI& ui = *TutorialUI::Instance();
    // This hides the description too, so it has to come before Show. The director moves on only
    // when the text is clicked, and then calls Done, which drops the listener.
    ui.HideAll();
    ui.UI_DescriptRemind.SetDescript(TutorialStep::Farewell);
    ui.UI_DescriptRemind.BingClick({tutoriaManager, [this] { tutoriaManager->FatherNextStep(); }});
    ui.UI_DescriptRemind.Show();
}

void TutorialFatherCtrl::Done() {
    TutorialUI::Instance()->UI_DescriptRemind.RemoveAction();
}

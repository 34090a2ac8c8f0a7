/*
 * Directs the tutorial level from its first frame to its end. It hides the objects the tutorial
 * does not want, waits for the match to be ready and starts the stage; on request it gives the
 * companions their brains. A finished stage and a skip both go through FatherNextStep, which
 * cleans up, records the tutorial as finished and shows the final panel.
 */
#include "ui/match/tutorial/TutorialManagerV2.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/sound/SoundManager.h"
#include "services/Analytics_Zarn.h"
#include "ui/match/tutorial/TutorialFatherCtrl.h"
#include "ui/match/tutorial/TutorialUI.h"
#include "ui/match/tutorial/Tutorial_AI.h"

namespace {

// Among the driver's other characters.
constexpr int HunterSeat = 0, ChickenSeat = 1;

template <class Brain>
Ref<Brain> GiveBrain(int seat, Tutorial_AI_Mode mode) {
    // A brain already on the character is reused: its player and mode are set anew, and the rest
    // of its state is left alone.
    const G_LevelControl& level = *G_LevelControl::Instance();
    const Ref<Brain> brain = level.otherCtrl.at(seat)->object->GetOrAdd<Brain>();
    brain->userChar = level.ownerCtrl;
    brain->SetAi_Mode(mode);
    return brain;
}

}  // namespace

DEFINE_COMPONENT(TutorialManagerV2, SkipFather, TotorialOver, ButtenVoice)

void TutorialManagerV2::OnFirstFrame() {
    for (const Ref<SceneObject> unwanted : HideObjs) {
        if (unwanted) unwanted->SetActive(false);
    }
    StartRoutine(BeginWithTheMatch());
}

Routine TutorialManagerV2::BeginWithTheMatch() {
    // Asked again and again until the level is initialised; the stage and its first step do not
    // start before that.
    co_await Until{[] { return G_LevelControl::Instance()->IsInit(); }};
    currentFather->Begin(this);
}

Ref<Tutorial_AI_Chincken> TutorialManagerV2::CreatHookAI(bool isHook) {
    hookAI = GiveBrain<Tutorial_AI_Chincken>(ChickenSeat, Tutorial_AI_Mode::被挂起);
    if (isHook) hookAI->Require<CharacterCtrl>()->RunLearnHook();
    return hookAI;
}

Ref<Tutorial_AI_Person> TutorialManagerV2::CreatPersonAI() {
    return aiPerson = GiveBrain<Tutorial_AI_Person>(HunterSeat, Tutorial_AI_Mode::待机);
}

void TutorialManagerV2::FatherNextStep() {
    // A call that comes before the stage is done has no effect. SkipFather therefore sets isDone
    // itself before it comes here.
    if (!currentFather->isDone) return;
    currentFather->Done();
    Lesson::MarkFinished();
    TutorialUI::Instance()->HideAll();
    if (finishPanel) finishPanel->SetActive(true);
}

void TutorialManagerV2::SkipFather() {
    Analytics_Zarn::Instance().TutorialManagerV2_OnSkipTutorialEvent(currentFather->fatherID);
    currentFather->isDone = true;
    FatherNextStep();
}

void TutorialManagerV2::TotorialOver() {
    Scene::Load(loadingSelection);
}

void TutorialManagerV2::ButtenVoice() {
    SoundManager::Instance()->PlayUI(object, DataSound::Ui::button, false);
}

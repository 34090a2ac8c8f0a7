#pragma once

#include "engine/scene/Scene.h"
#include "ui/match/tutorial/Lesson.h"

class Tutorial_AI_Chincken;
class Tutorial_AI_Person;
class TutorialFatherCtrl;

// The director of the tutorial level: it starts the stage, gives the two companions their brains, and ends the level.
class TutorialManagerV2 : public Component {
public:
    static Ref<TutorialManagerV2> Instance() { return Scene::FindCached<TutorialManagerV2>(); }

    Ref<TutorialFatherCtrl> currentFather;
    std::vector<Ref<SceneObject>> HideObjs;  // What a match has and the tutorial has not.
    Ref<SceneObject> finishPanel;            // Shown when the stage is done; its button leaves the level.
    std::string loadingSelection = Lesson::LobbyLoader;

    Ref<Tutorial_AI_Person> aiPerson;
    Ref<Tutorial_AI_Chincken> hookAI;

    // A companion that already has its brain keeps it, and starts over.
    Ref<Tutorial_AI_Chincken> CreatHookAI(bool isHook);
    Ref<Tutorial_AI_Person> CreatPersonAI();

    void FatherNextStep();
    void SkipFather();
    void TotorialOver();
    void ButtenVoice();

    COMPONENT(TutorialManagerV2, Component, currentFather, HideObjs, finishPanel, loadingSelection)

protected:
    void OnFirstFrame() override;

private:
    Routine BeginWithTheMatch();
};

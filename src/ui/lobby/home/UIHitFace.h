#pragma once

#include <string>

#include "engine/scene/Scene.h"

class UIPlayerMain;
class UISelection;

// Offers the lobby's entry pop-ups, one after another, each time the scene opens. It sits beside UIPlayerMain.
class UIHitFace : public Component {
public:
    // Empty outside the lobby.
    static Ref<UIHitFace> Instance() { return Scene::FindCached<UIHitFace>(); }

    void Init(Ref<UIPlayerMain> main);
    bool IsHitFaceTime() const { return isHitFaceTime; }
    int HitFaceStep() const { return hitFaceStep; }
    // A pop-up is done. Harmless once the sequence is over, and while a lobby guide runs, which resumes the sequence
    // itself when it ends.
    void HitFaceNext();
    // The daily boxes have finished.
    void DailiBoxComplete(Ref<class Panel_DailiBox> panel);

protected:
    void OnStep() override;

private:
    // Each step calls HitFaceNext itself, or opens something that will.
    void CheckVersion();
    void AskForName();
    void ShowFaceImage();
    void ShowBulletin();
    void OfferTutorial();
    void ShowPurchases();
    void ShowLevelUp();
    void OfferDailyBoxes();
    void OfferLoginReward();
    void PresentGoldBox();
    void OfferThreeAd();
    void OfferShareBox();
    void TallySeason();
    void RunGuides();
    void Finish();
    // A done signal for the step now running only, so that a pop-up closed again later moves nothing on.
    Callback<> StepDone();

    void AskVersion(bool mayRelink);
    void TakeVersion(const std::string& answer, bool mayRelink);

    Ref<UISelection> selection;
    Ref<UIPlayerMain> ui_playerMain;  // Empty before Init.
    bool isHitFaceTime = true;
    bool hitFaceOne = false;  // A step is waiting for its pop-up.
    int hitFaceStep = 0;
    bool adThreeIsOpened = false;

public:
    bool passBeginer = false;  // Set in the scene: the entry offers no lobby guide.
    COMPONENT(UIHitFace, Component, passBeginer)
};

#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;
class G_AI_GroupMgr;

// A circle in a lesson that gives a hint to a player who stands in it, or sends the player back out.
class G_AI_AreaInfoCtrl : public Component {
public:
    static constexpr int PushBackArea = 0, HintArea = 1;

    Ref<CharacterCtrl> MainCharacter;  // By default the local player's.
    int AreaType = HintArea;
    float Radiu = 1000;
    std::array<int, 2> RelateGuideStep{};  // It is live from the first step until the second begins.
    int InfoID = 0;                        // Unique in the scene.
    int TestID = 0;                        // Its text in the group `beginer`.
    Ref<SceneObject> RelateCursor;         // Shown with the hint.
    Ref<G_AI_AreaInfoCtrl> hole;           // A smaller area within this one that has its own hint.
    bool UseDebugText = false;             // Keeps `test_text` as the scene gives it.
    std::string test_text;

    COMPONENT(G_AI_AreaInfoCtrl, Component, MainCharacter, AreaType, Radiu, RelateGuideStep, InfoID, TestID,
              RelateCursor, hole, UseDebugText, test_text)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    bool HoldsPlayer(float radiusFactor = 1) const;
    void ShowHint(bool isShown);
    void PushBack(bool isLive);

    Ref<G_AI_GroupMgr> pAI_GroupMgr;
    bool IsLockMCharacter = false;
    Vec3 DirCtrl;
};

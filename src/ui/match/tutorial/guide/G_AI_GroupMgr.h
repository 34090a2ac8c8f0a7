#pragma once

#include "offline/bots/BotDirector.h"

class CharacterCtrl;
class G_CameraCtrl;
class G_GuideShowInfoCtrl;
class G_LevelControl;

// Turns an offline match into a lesson by scripting its bots, its camera and its controls. It says nothing itself: the
// hint areas of the scene follow its step. Its object is tagged "AIGroup".
class G_AI_GroupMgr : public BotDirector {
public:
    static constexpr int HunterLesson = 0, EscaperLesson = 1;
    static constexpr int FirstFrameOrder = 1;  // After the driver has set the match up.

    // The hint areas name these by number.
    struct EscaperStep {
        enum { SetUp, OpenGear, WatchCapture, LookBack, Rescue, Heal, Escape, Celebrate, Leave };
    };
    struct HunterStep {
        enum { SetUp, OpenMap, CloseMap, Seek, Approach, Strike, Hook, Reveal, Farewell, Over };
    };

    int Mode = HunterLesson;
    bool bEnable = false;       // Also outside the guided match.
    bool IsGuardLevel = false;  // The escaper lesson begins at once, with a pile of bombs.
    Ref<SceneObject> CamMovePos;
    Ref<SceneObject> MarkPoint;  // Kept on the marked bot, for hints to point at.
    Ref<G_GuideShowInfoCtrl> GuideInfoMgr;
    Ref<G_AI_CharactorCtrl> MarkAI;  // The chicken that the lesson is about.

    static Ref<G_AI_GroupMgr> Find();
    int GuideStep() const { return nStep; }
    void SkipGuideLevel();

    COMPONENT(G_AI_GroupMgr, BotDirector, Mode, bEnable, IsGuardLevel, CamMovePos, MarkPoint, GuideInfoMgr)

protected:
    void OnFirstFrame() override;
    void OnStep() override;

private:
    Ref<G_AI_CharactorCtrl> NearestFreeChicken() const;
    CharacterCtrl& Marked() const;
    void ReleaseMark();
    void FreezeAll(bool freeze);
    void WatchTeamMate();

    // Each of these runs a step for one frame, and answers whether it is complete.
    bool RunEscaperStep();
    bool CastRoles();
    bool AwaitGear();
    bool ShowCapture();
    bool ReturnCamera();
    bool AwaitRescue();
    bool AwaitCure();
    bool AwaitEscape();
    bool Celebrate();
    void TellOfDroppedBomb();
    bool GlideCamera(Vec3 target);

    void KeepBaitOut();
    bool RunHunterStep();
    void ClearTheField();
    void BringOthersBack();

    Ref<G_LevelControl> pLvMgr;
    Ref<CharacterCtrl> PlayerCtrl;
    Ref<G_CameraCtrl> MainCameCtrlScript;
    float InitCT = 2.5f;  // Until the first step.
    float DelayCT = 0, SwitchSceneCT = 0;
    Vec3 CamOldPos;
    bool SendBoom = false;
    bool carriesBomb = false;         // As the player did at the last step.
    std::vector<Vec3> tmpDefaultPos;  // Where the chickens stood, in the bot map's order.
};

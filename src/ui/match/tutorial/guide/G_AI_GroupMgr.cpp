/*
 * Runs the guided lessons as numbered steps. OnStep asks the current step whether it is complete
 * and, if so, raises nStep by one, so at most one step passes each frame. The escaper lesson
 * stages a companion's capture for the camera, then waits for the player to rescue, heal and
 * escape. The hunter lesson keeps one chicken out as bait while the player learns to find, strike
 * and hook it. MarkAI is the bot in focus throughout, and DelayCT is a timer that several steps
 * use.
 */
#include "ui/match/tutorial/guide/G_AI_GroupMgr.h"

#include "data/text/TextKeys.h"
#include "engine/scene/Scene.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "match/world/objects/G_SceneGear.h"
#include "offline/bots/G_AI_CharactorCtrl.h"
#include "ui/match/UILevel.h"
#include "ui/match/tutorial/Lesson.h"
#include "ui/match/tutorial/guide/G_GuideShowInfoCtrl.h"
#include "ui/rooms/overlays/Panel_EscTime.h"

using AICtrlData::G_AI_MapDate;
using Lesson::Control;

namespace {

// Places in the guide level.
constexpr Vec3 BombPile{67, 0, 57}, CapturePlace{70, 0, 47};
constexpr Vec3 HunterRetreat{52, 0, -2}, HunterHideaway{15, 0, -35};

constexpr float CameraGlide = 0.08f;  // Of the remaining way, each frame.
constexpr float CameraArrival = 1;
constexpr float CaptureViewTime = 2, CelebrationTime = 3;
constexpr int WastedBombHint = 52;  // A bomb dropped away from the gear.
constexpr float WastedBombSeconds = 5;
constexpr float HunterOutOfSight = 30;
constexpr float CompanionLeash = 7.5f;

constexpr Vec3 OffStage{9000, -9000, 5000};
constexpr float BaitInSight = 15, BaitNear = 8;
constexpr float RevealPatience = 8, FarewellTime = 3.5f;
constexpr float SkillInUse = 0.01f;

bool HasPassed(float& timer, float seconds) {
    // The timer is never zeroed here, so the answer stays true until the caller resets it.
    return (timer += Time::DeltaTime) > seconds;
}

}  // namespace

DEFINE_COMPONENT(G_AI_GroupMgr, SkipGuideLevel)

Ref<G_AI_GroupMgr> G_AI_GroupMgr::Find() {
    // Null when the scene has no such group, so callers have to check.
    const Ref<SceneObject> group = Scene::FindWithTag("AIGroup");
    return group ? group->Get<G_AI_GroupMgr>() : nullptr;
}

void G_AI_GroupMgr::OnFirstFrame() {
    // Outside a guide game, and unless bEnable is set, the manager and its hint box switch off
    // before any lock or lookup is made.
    if (!GameData::GManager::Instance().isGuideGame && !bEnable) {
        if (GuideInfoMgr) GuideInfoMgr->object->SetActive(false);
        return SetEnabled(false);
    }
    pLvMgr = G_LevelControl::Instance();
    PlayerCtrl = pLvMgr->ownerCtrl;
    MainCameCtrlScript = Scene::Find<G_CameraCtrl>();
    // The hunter lesson gives this button back once the bait is hooked.
    Lesson::Lock({Control::right3});

    if (!IsGuardLevel || Mode != EscaperLesson) return;
    pLvMgr->Net_BoomGroupInit(0, BombPile, 0);
    InitCT = 0;
    Lesson::Report("FTUE_1_DialogStart");
}

void G_AI_GroupMgr::SkipGuideLevel() {
    Lesson::MarkFinished();
    Lesson::Report("FTUE_10_Skip2");
    Scene::Load(Lesson::LobbyLoader);
}

void G_AI_GroupMgr::OnStep() {
    // The frame that uses up the delay still returns, so the steps begin one frame later.
    if (InitCT > 0) {
        InitCT -= Time::DeltaTime;
        return;
    }
    if (!PlayerCtrl) return;
    // The hunter lesson's hints and rings would stand over the result screen.
    if (Mode != EscaperLesson && pLvMgr->gameState == G_LevelControl::GameState::over) return object->SetActive(false);

    if (Mode == EscaperLesson) {
        if (PlayerCtrl->IsChicken() && RunEscaperStep()) ++nStep;
    } else if (PlayerCtrl->IsChicken()) {
        WatchTeamMate();
    } else {
        KeepBaitOut();
        if (RunHunterStep()) ++nStep;
    }
    if (MarkPoint && MarkAI) MarkPoint->SetPosition(Marked().Position());
}

// The first wins a tie.
Ref<G_AI_CharactorCtrl> G_AI_GroupMgr::NearestFreeChicken() const {
    Ref<G_AI_CharactorCtrl> nearest;
    float best = INFINITY;
    for (const Ref<G_AI_CharactorCtrl> bot : AIList) {
        const int action = bot->CurrentAction();
        if (bot->IsZarn || bot->HP() <= 0 || action == EscaperAction::Flee || action == EscaperAction::Rescue) continue;
        const float distance = Distance(bot->object->Position(), PlayerCtrl->Position());
        if (distance >= best) continue;
        nearest = bot;
        best = distance;
    }
    // Null when each bot is the hunter, down, fleeing or rescuing; the callers then try again next
    // frame.
    return nearest;
}

CharacterCtrl& G_AI_GroupMgr::Marked() const {
    // Needs a chosen MarkAI, so test that first where it may be null.
    return *MarkAI->CurrentCharCtrl();
}

void G_AI_GroupMgr::ReleaseMark() {
    // The field is emptied before the bot is let go, and a later frame picks a new one. MarkAI
    // must not be null here.
    std::exchange(MarkAI, nullptr)->EnableGroupCtrl(false);
}

void G_AI_GroupMgr::FreezeAll(bool freeze) {
    for (const Ref<G_AI_CharactorCtrl> bot : AIList) bot->IsFreeze = freeze;
}

void G_AI_GroupMgr::WatchTeamMate() {
    if (!MarkAI) {
        MarkAI = NearestFreeChicken();
    } else if (MarkAI->HP() <= 0 || MarkAI->CurrentAction() == EscaperAction::Flee) {
        ReleaseMark();
    }
}

// ---- The escaper lesson. ----

bool G_AI_GroupMgr::RunEscaperStep() {
    // The latch is touched only while a bomb is carried, so the first one is reported and later
    // ones are not.
    if (PlayerCtrl->childBoom && !std::exchange(SendBoom, true)) Lesson::Report("FTUE_3_ChangeMode");
    // The exchange yields last frame's value and stores this frame's. True followed by false means
    // that the bomb has just left the player's hands.
    if (std::exchange(carriesBomb, bool{PlayerCtrl->childBoom}) && !carriesBomb) TellOfDroppedBomb();
    switch (nStep) {
        case EscaperStep::SetUp: return CastRoles();
        case EscaperStep::OpenGear: return AwaitGear();
        case EscaperStep::WatchCapture: return ShowCapture();
        case EscaperStep::LookBack: return ReturnCamera();
        case EscaperStep::Rescue: return AwaitRescue();
        case EscaperStep::Heal: return AwaitCure();
        case EscaperStep::Escape: return AwaitEscape();
        case EscaperStep::Celebrate: return Celebrate();
        default: Scene::Load(Lesson::LobbyLoader); return false;
    }
}

bool G_AI_GroupMgr::CastRoles() {
    // If a side has several bots, the last in the list takes the role. Should a role or the camera
    // be lacking, the step is tried again next frame.
    for (const Ref<G_AI_CharactorCtrl> bot : AIList) (bot->IsZarn ? MarkZarn : MarkAI) = bot;
    if (!MarkZarn || !MarkAI || !MainCameCtrlScript) return false;
    FreezeAll(true);
    std::erase(G_AI_MapDate::GetSingle().mChicken, PlayerCtrl);  // The hunter will not see the player.
    return true;
}

bool G_AI_GroupMgr::AwaitGear() {
    if (!G_AI_MapDate::GetSingle().CheckAllGenerator()) return false;
    FreezeAll(false);
    Lesson::Report("FTUE_4_Success");
    // The companion is steered to the capture place with the hunter's character as its partner,
    // both having just been unfrozen.
    MarkAI->EnableGroupCtrl(true, EscaperAction::Wander);
    MarkAI->SetGroupCtrlInfo(MarkZarn->CurrentCharCtrl());
    MarkAI->InsertTarPos(CapturePlace);

    MainCameCtrlScript->CameraMode = G_CameraCtrl::Scripted;
    // Saved before the first glide, because ReturnCamera flies back to this place.
    CamOldPos = MainCameCtrlScript->object->Position();
    // Stays locked through the capture view until ReturnCamera lifts it, so a new way out of these
    // steps must lift it too.
    Lesson::Lock({Control::left});
    return true;
}

bool G_AI_GroupMgr::ShowCapture() {
    // Whether the camera has arrived is ignored: the capture itself ends the step.
    if (CamMovePos) GlideCamera(CamMovePos->Position());
    return Marked().beHonged;
}

bool G_AI_GroupMgr::ReturnCamera() {
    // The view is held for CaptureViewTime before the glide begins, as the second test is not
    // reached until then. The timer is left as it is, so it stays passed during the glide.
    if (!HasPassed(DelayCT, CaptureViewTime) || !GlideCamera(CamOldPos)) return false;
    MainCameCtrlScript->CameraMode = G_CameraCtrl::Following;
    MarkZarn->SetActionCode(HunterAction::Scripted);
    MarkZarn->InsertTarPos(HunterRetreat);
    Lesson::Unlock({Control::left});
    return true;
}

// Answers whether it is there.
bool G_AI_GroupMgr::GlideCamera(Vec3 target) {
    SceneObject& camera = *MainCameCtrlScript->object;
    const Vec3 next = Lerp(camera.Position(), target, CameraGlide);
    // The glide covers 8 percent of what remains, so 100 units shrink to 92, then 84.64, and would
    // never reach zero. Once the next place is closer than CameraArrival, the camera is put
    // exactly on the target.
    const bool arrives = Distance(next, target) < CameraArrival;
    camera.SetPosition(arrives ? target : next);
    return arrives;
}

bool G_AI_GroupMgr::AwaitRescue() {
    const CharacterCtrl& hunter = *MarkZarn->CurrentCharCtrl();
    // He walks off first and is moved only when far enough from the companion. The hideaway is
    // about 99 units from CapturePlace, so with the companion hooked near there the warp repeats
    // each frame and holds him away until the rescue.
    if (Distance(hunter.Position(), Marked().Position()) > HunterOutOfSight)
        hunter.CurrentNavAgent()->Warp(HunterHideaway);
    if (Marked().beHonged) return false;
    MarkAI->EnableGroupCtrl(false);
    // Kept still from here on, so that the player can heal it; AwaitCure lifts this.
    MarkAI->IsFreeze = true;
    Lesson::Report("FTUE_6_DialogStart2");
    return true;
}

bool G_AI_GroupMgr::AwaitCure() {
    // With full health at 2, a companion at 1 stays frozen, and the frame that finds it at 2 both
    // frees it and ends the step.
    MarkAI->IsFreeze = MarkAI->HP() < Lesson::FullHealth;
    if (MarkAI->IsFreeze) return false;
    Lesson::Report("FTUE_7_SaveSuccess");
    return true;
}

// The lesson is won when the player's own chicken is out: Pip may lead the way through the gate, and "Free!" waits
// for the player.
bool G_AI_GroupMgr::AwaitEscape() {
    if (PlayerCtrl->cIsOut) {
        Lesson::Report("FTUE_8_ChangeMode2");
        return true;
    }
    // The companion waits when the player falls more than CompanionLeash behind and goes on when
    // the player catches up. Once it is out, its agent is left alone.
    if (!Marked().cIsOut)
        Marked().CurrentNavAgent()->isStopped = Distance(Marked().Position(), PlayerCtrl->Position()) > CompanionLeash;
    return false;
}

// Only a bomb put down within a gear's ring works on it; one dropped anywhere else is gone.
void G_AI_GroupMgr::TellOfDroppedBomb() {
    const auto& gears = pLvMgr->list_gear;
    const bool isAtGear =
        std::ranges::any_of(gears, [](const auto& slot) { return slot.hp > 0 && slot.gear->localPlayerIsIn; });
    // The hint belongs to the gear step alone; in later steps a dropped bomb passes without a
    // word.
    if (isAtGear || !GuideInfoMgr || nStep != EscaperStep::OpenGear) return;
    GuideInfoMgr->InstertInfo2List(Lesson::Hint(WastedBombHint), WastedBombHint);
    CallAfter(
        WastedBombSeconds, [this] { GuideInfoMgr->RemoveInfoFromList(WastedBombHint); }, "WastedBomb");
}

bool G_AI_GroupMgr::Celebrate() {
    // Zero only before the timer's first addition, so the announcement is made once. Without a HUD
    // it is left out and the step still runs its time.
    if (SwitchSceneCT == 0) {
        if (const Ref<UILevel> hud = UILevel::Instance()) hud->panelEscTime->Announce(Tr(Txt::string_tutorial_done));
    }
    if (!HasPassed(SwitchSceneCT, CelebrationTime)) return false;
    Lesson::MarkFinished();
    return true;
}

// ---- The hunter lesson. ----

// One chicken at a time teases the player, also after the last step.
void G_AI_GroupMgr::KeepBaitOut() {
    if (!MarkAI) {
        if (!(MarkAI = NearestFreeChicken())) return;
        MarkAI->EnableGroupCtrl(true, EscaperAction::Guided);
        MarkAI->SetGroupCtrlInfo(PlayerCtrl);
        return;
    }
    // Until Reveal the bait is kept even when hooked, because the Hook step has yet to read it. In
    // Reveal being hooked frees it, and after that fleeing does; the next frame looks for another.
    const bool isCaught = nStep == HunterStep::Reveal && Marked().beHonged;
    const bool hasFled = nStep > HunterStep::Reveal && MarkAI->CurrentAction() == EscaperAction::Flee;
    if (isCaught || hasFled) ReleaseMark();
}

bool G_AI_GroupMgr::RunHunterStep() {
    // The steps up to Hook read the bait, so they wait for one. Later steps do not, and go on
    // while it is being replaced.
    if (nStep <= HunterStep::Hook && !(MarkAI && MainCameCtrlScript)) return false;
    // A player who is ahead of the hints skips them.
    const auto isDown = [this] { return MarkAI->HP() <= 0; };
    const auto isWithin = [this](float range) { return Distance(Marked().Position(), PlayerCtrl->Position()) < range; };

    switch (nStep) {
        case HunterStep::SetUp: ClearTheField(); return true;
        // A bait that is already down satisfies this and each step through Strike, one a frame.
        case HunterStep::OpenMap: return MainCameCtrlScript->IsInMapView() || isDown();
        case HunterStep::CloseMap: return !MainCameCtrlScript->IsInMapView() || isDown();
        case HunterStep::Seek: return isWithin(BaitInSight) || isDown();
        case HunterStep::Approach: return isWithin(BaitNear) || isDown();
        case HunterStep::Strike: return isDown();
        case HunterStep::Hook:
            if (!Marked().beHonged) return false;
            BringOthersBack();
            Lesson::Unlock({Control::right3});
            return true;
        case HunterStep::Reveal:
            // Either the wait or the use of the skill ends the step. The timer is tested first, so
            // it runs in each frame.
            if (!HasPassed(DelayCT, RevealPatience) && PlayerCtrl->skill3Time <= SkillInUse) return false;
            // Farewell counts on the same timer; left at 8 seconds, it would already be past its
            // 3.5.
            DelayCT = 0;
            return true;
        case HunterStep::Farewell: return HasPassed(DelayCT, FarewellTime);
        // Past the last step the count stands still, while KeepBaitOut goes on working.
        default: return false;
    }
}

void G_AI_GroupMgr::ClearTheField() {
    for (const Ref<CharacterCtrl> chicken : G_AI_MapDate::GetSingle().mChicken) {
        // Saved for the bait too, before it is skipped, so that the places match the chickens by
        // index. With the bait at 1, the chicken at 2 still finds its own place at 2.
        tmpDefaultPos.push_back(chicken->Position());
        if (chicken == MarkAI->CurrentCharCtrl()) continue;
        chicken->CurrentNavAgent()->isStopped = true;
        chicken->CurrentNavAgent()->Warp(OffStage);
    }
}

void G_AI_GroupMgr::BringOthersBack() {
    const auto& chickens = G_AI_MapDate::GetSingle().mChicken;
    for (int index = 0; index < Count(chickens); ++index) {
        if (chickens[index] == MarkAI->CurrentCharCtrl()) continue;
        // Relies on mChicken having the order it had in ClearTheField, and no more entries than
        // were saved. Each chicken is back in its place before its agent may move again.
        chickens[index]->CurrentNavAgent()->Warp(tmpDefaultPos.at(index));
        chickens[index]->CurrentNavAgent()->isStopped = false;
    }
}

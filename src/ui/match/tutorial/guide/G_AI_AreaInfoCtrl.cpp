/*
 * Watches whether the player stands in a circle during a span of guide steps. A hint area adds or
 * removes its text in the guide's box to match; a push-back area takes over the player's direction
 * until the player is clear of it. Both read the step and the box from the group manager, and do
 * nothing without them.
 */
#include "ui/match/tutorial/guide/G_AI_AreaInfoCtrl.h"

#include "match/MatchHud.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/driver/G_LevelControl.h"
#include "ui/match/tutorial/Lesson.h"
#include "ui/match/tutorial/guide/G_AI_GroupMgr.h"
#include "ui/match/tutorial/guide/G_GuideShowInfoCtrl.h"

namespace {
constexpr float ReleaseFactor = 1.25f;  // Of the radius.
}

DEFINE_COMPONENT(G_AI_AreaInfoCtrl)

void G_AI_AreaInfoCtrl::OnFirstFrame() {
    pAI_GroupMgr = G_AI_GroupMgr::Find();
    if (!MainCharacter) MainCharacter = G_LevelControl::Instance()->ownerCtrl;
    if (!UseDebugText) test_text = Lesson::Hint(TestID);
}

void G_AI_AreaInfoCtrl::OnStep() {
    if (!pAI_GroupMgr || !pAI_GroupMgr->GuideInfoMgr || !MainCharacter) return;
    const auto [first, end] = RelateGuideStep;
    if (pAI_GroupMgr->GuideStep() < first) return;

    // Later steps still come through, with isLive false, which removes a shown hint and frees a
    // held player. With steps {2, 5} the area is live in 2, 3 and 4.
    const bool isLive = pAI_GroupMgr->GuideStep() < end;
    AreaType == HintArea ? ShowHint(isLive && HoldsPlayer()) : PushBack(isLive);
}

bool G_AI_AreaInfoCtrl::HoldsPlayer(float radiusFactor) const {
    // The hole goes first, so the two areas never both claim the player.
    if (hole && hole->HoldsPlayer()) return false;
    return Distance(MainCharacter->Position(), object->Position()) < Radiu * radiusFactor;
}

void G_AI_AreaInfoCtrl::ShowHint(bool isShown) {
    G_GuideShowInfoCtrl& box = *pAI_GroupMgr->GuideInfoMgr;
    isShown ? box.AddInfo2list(test_text, InfoID) : box.RemoveInfoFromList(InfoID);
    if (RelateCursor) RelateCursor->SetActive(isShown);
}

void G_AI_AreaInfoCtrl::PushBack(bool isLive) {
    if (!IsLockMCharacter && isLive && HoldsPlayer()) {
        IsLockMCharacter = true;
        // One who did not walk in has no way to retrace.
        DirCtrl = -WithY(MainCharacter->InputDir, 0);
        if (DirCtrl == Vec3{}) DirCtrl = WithY(MainCharacter->Position() - object->Position(), 0);
        if (DirCtrl == Vec3{}) DirCtrl = -MainCharacter->object->Forward();
        Lesson::Lock({Lesson::Control::left});
        pAI_GroupMgr->GuideInfoMgr->InstertInfo2List(test_text, InfoID);
    }
    if (!IsLockMCharacter) return;

    // The wider circle keeps a player on the rim from being caught and freed in turn: with a
    // radius of 8, one is caught inside 8 and let go at 10.
    IsLockMCharacter = isLive && HoldsPlayer(ReleaseFactor);
    MainCharacter->Hud().inputDir = IsLockMCharacter ? Vec2{DirCtrl.x, DirCtrl.z} : Vec2{};
    if (!IsLockMCharacter) Lesson::Unlock({Lesson::Control::left});
}

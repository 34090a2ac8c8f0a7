/*
 * Sums a push away from each nearby character and sends it to the plant's material as the lean.
 * The push is rebuilt from zero on each turn, so a plant left alone straightens up.
 */
#include "match/world/grass/G_HighGrassCtrl.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "match/botmap/G_AI_MapDate.h"
#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_CameraCtrl.h"

using AICtrlData::G_AI_MapDate;

namespace {
constexpr int FrameSlots = 3;
}

DEFINE_COMPONENT(G_HighGrassCtrl)

void G_HighGrassCtrl::OnFirstFrame() {
    // The running index modulo three spreads the plants over the frames, so that they don't all
    // work in the same one.
    ID = G_AI_MapDate::GetSingle().GetHideGressIdx() % FrameSlots;
    mMRender = Is2D ? Ref<Renderer>{Require<SpriteRenderer>()} : Require<Renderer>();
    mCamCtrl = Scene::FindCached<G_CameraCtrl>();
}

void G_HighGrassCtrl::OnStep() {
    if (Time::FrameCount() % FrameSlots != ID) return;
    CheckPlayerDis();
    SetHitDir();
    if (mCamCtrl) mMRender->SetEnabled(!mCamCtrl->IsInMapView());
}

void G_HighGrassCtrl::CheckPlayerDis() {
    HitDir = {};
    const Vec3 place = object->Position();
    const G_AI_MapDate& botMap = G_AI_MapDate::GetSingle();
    for (const auto* side : {&botMap.mChicken, &botMap.mZarns}) {
        for (const Ref<CharacterCtrl> character : *side) {
            if (!character) continue;
            const Vec3 away = place - character->Position();
            // The nearer the character, the stronger the push: with CheckDis 2, one at 0.5 adds
            // 1.5 and one at 1.8 adds 0.2.
            if (Length(away) < CheckDis) HitDir += WithY(Normalized(away), 0) * (CheckDis - Length(away));
        }
    }
}

void G_HighGrassCtrl::SetHitDir() {
    // The material is written only when the lean has changed.
    if (std::exchange(LastDir, HitDir) != HitDir) mMRender->material.SetVector("_MoveDir", {HitDir, 0});
}

/*
 * Creates a chicken's effects and keeps its trails in step with what is wanted and whether it is
 * seen. OnCreate makes those common to all chickens, while Init adds those that depend on type and
 * foot skin. The setters for footprints and feathers only record a wish, and RunTrails combines it
 * with the grass state.
 */
#include "match/world/body/Fx_CKBody.h"

#include "data/tables/DataSkin.h"
#include "engine/anim/ParticleSystem.h"
#include "match/MatchLayers.h"

using EffectCK = DataEffect::EffectCK;

DEFINE_COMPONENT(Fx_CKBody)

void Fx_CKBody::Create(Effect& slot, EffectCK type, float height) {
    Mount(slot, DataEffect::Instance().CreateCKEffectToChild(object, type, false), height);
}

void Fx_CKBody::OnCreate() {
    Create(efx_featherDrop, EffectCK::feather, 1);
    Create(efx_beHit, EffectCK::beHit);
    Create(efx_beHitByTrap, EffectCK::beHitByTrap);
    Create(efx_beScout, EffectCK::beScout, -1);
    Create(efx_beFound, EffectCK::beFound);
    Create(efx_beCure, EffectCK::beCure);
    Create(efx_dead, EffectCK::dead);

    // Kept as an object and not in a slot, since it is switched by activity instead of being
    // played.
    efx_landBlood = DataEffect::Instance().CreateCKEffectToChild(object, EffectCK::line, false);
    if (efx_landBlood) efx_landBlood->SetLocalPosition(Axis::Up * 0.3f);
    ShowLandBlood(false);
}

void Fx_CKBody::Init(CharType type, int footSkin) {
    Mount(efx_foot, Instantiate(DataSkin::Instance().GetSkinObj(SkinType::foot, footSkin), object), 0.5f);
    Create(efx_help, type == CharType::cure ? EffectCK::cureHelp : EffectCK::help, 1);
    CreateSkillEffects(type, efx_ckSkill1, efx_ckSkill1b);
    // Mount leaves the new footprints stopped; this starts them if they are wanted.
    RunTrails();
}

// Serves both the chicken's own skill and a copied one, each with its own pair of slots. Only the
// engineer fills the second.
void Fx_CKBody::CreateSkillEffects(CharType type, Effect& first, Effect& second) {
    if (type == CharType::cure) Create(first, EffectCK::cureCure);
    if (type == CharType::scout) Create(first, EffectCK::scoutScout, 1);
    if (type == CharType::engineer) {
        Create(first, EffectCK::engineerCharge, 1);
        Create(second, EffectCK::engineerLaunch);
    }
}

// New footprints point the way the chicken faces.
void Fx_CKBody::OnStep() {
    if (!efx_foot) return;
    const Vec3 facing = object->Forward();
    // The yaw in radians: facing +z gives 0, facing +x gives half of pi.
    efx_foot->startRotation = std::atan2(facing.x, facing.z);
}

void Fx_CKBody::ShowBeFoundFx(bool show) {
    // Asking again during a flash changes nothing, so the two seconds are not restarted.
    if (!efx_beFound || efx_beFound->IsPlaying() == show) return;
    show ? FlashBeFound() : efx_beFound->Stop();
}

void Fx_CKBody::SetCopyEfx(CharType type) {
    // Effects are rebuilt only when the copied type changes, not at each use.
    if (std::exchange(copyChar, type) != type) CreateSkillEffects(type, efx_ckCopy, efx_ckCopyb);
}

void Fx_CKBody::ShowSkillCopyFx(CharType type, bool show) {
    SetCopyEfx(type);
    Show(efx_ckCopy, show);
}

void Fx_CKBody::ShowSkillCopybFx(CharType type, bool show) {
    SetCopyEfx(type);
    Show(efx_ckCopyb, show);
}

void Fx_CKBody::ShowFoot(bool show) {
    fShow = show;
    RunTrails();
}

void Fx_CKBody::ShowFeatherDrop(bool show) {
    fdShow = show;
    RunTrails();
}

void Fx_CKBody::ShowLandBlood(bool show) {
    if (efx_landBlood) efx_landBlood->SetActive(show);
}

void Fx_CKBody::SetChildType(int layer) {
    const bool isSeen = layer != MatchLayer::HiddenInGrass;
    // Only entering or leaving the grass matters here; a change between two other layers returns
    // early.
    if (std::exchange(layerShow, isSeen) == isSeen) return;
    RunTrails();
    if (efx_landBlood) efx_landBlood->SetLayerRecursively(layer);
}

void Fx_CKBody::RunTrails() {
    for (const auto& [trail, isWanted] : {std::pair{efx_foot, fShow}, std::pair{efx_featherDrop, fdShow}}) {
        const bool runs = isWanted && layerShow;
        // A trail already in the right state is left alone, as Show would restart it.
        if (trail && trail->IsPlaying() != runs) Show(trail, runs);
    }
}

/*
 * Declares a chicken's effect rig, which plays single effects on demand and steers lasting trails
 * by stored wishes. Init must follow creation to fill the slots for footprints, help and skills;
 * until then, showing those does nothing.
 */
#pragma once

#include "data/GameEnums.h"
#include "data/tables/DataEffect.h"
#include "match/world/body/BodyEffects.h"

// A chicken's effects: hits, cures, skills, and the trails that give it away.
class Fx_CKBody : public BodyEffects {
public:
    Effect efx_foot;

    void Init(CharType type, int footSkin);

    void ShowBeHitFx() { Show(efx_beHit, true); }
    void ShowBeHitByTrapFx() { Show(efx_beHitByTrap, true); }
    void ShowDeadFx() { Show(efx_dead, true); }
    // Showing lasts for one timed flash; false ends it early.
    void ShowBeFoundFx(bool show);
    void ShowBeCureFx(bool show) { Show(efx_beCure, show); }
    void ShowHelpFx(bool show) { Show(efx_help, show); }
    void ShowSkill1Fx(bool show) { Show(efx_ckSkill1, show); }
    void ShowSkill1bFx(bool show) { Show(efx_ckSkill1b, show); }
    void ShowSkillCopyFx(CharType type, bool show);
    void ShowSkillCopybFx(CharType type, bool show);

    // The trails that are wanted run only while the chicken is not hidden in grass.
    void ShowFoot(bool show);
    void ShowFeatherDrop(bool show);
    void ShowLandBlood(bool show);
    void SetChildType(int layer);

    COMPONENT(Fx_CKBody, BodyEffects)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Create(Effect& slot, DataEffect::EffectCK type, float height = 0);
    void CreateSkillEffects(CharType type, Effect& first, Effect& second);
    void SetCopyEfx(CharType type);
    void RunTrails();

    Effect efx_featherDrop, efx_beHit, efx_beHitByTrap, efx_beCure, efx_dead, efx_help;
    // A copied skill has slots of its own, so it never replaces the effects of the chicken's own
    // skill.
    Effect efx_ckSkill1, efx_ckSkill1b, efx_ckCopy, efx_ckCopyb;
    Ref<SceneObject> efx_landBlood;
    // A wish outlives the grass: feathers wanted before hiding stop inside and start again outside
    // without a new call.
    bool fShow = true, fdShow = false, layerShow = true;
    CharType copyChar = CharType::no;
};

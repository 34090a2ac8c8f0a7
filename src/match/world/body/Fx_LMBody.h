#pragma once

#include "data/GameEnums.h"
#include "data/tables/DataEffect.h"
#include "match/world/body/BodyEffects.h"

class CharacterCtrl;

// The hunter's effects, and the shooter's aiming line: the child "ShooterLine" with "Line", "Point" and "View".
class Fx_LMBody : public BodyEffects {
public:
    float talentLineSpeedUp = 1;  // How fast the shooter's view widens.

    void Init(CharType type, Ref<CharacterCtrl> hunter);

    void ShowWeaponFx() { Show(efx_weapon, true); }
    void ShowSkill1Fx(bool show) { Show(efx_lmSkill1, show); }
    void ShowSkill2Fx(bool show) { Show(efx_lmSkill2, show); }
    void ShowBeFoundFx(bool show) { show ? FlashBeFound() : Show(efx_beFound, false); }

    void SetShooterInit(float range, bool isOwner);
    // While he aims, his dog lends him no sight.
    void ShowShooterLine(bool show);
    void HideShooterLineOnly();
    Vec3 GetShooterPoint() const;

    COMPONENT(Fx_LMBody, BodyEffects)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Create(Effect& slot, DataEffect::EffectLM type, float height = 0);

    Effect efx_weapon, efx_lmSkill1, efx_lmSkill2;
    Ref<SceneObject> obj_lmShooterLine;
    Ref<CharacterCtrl> myCtrl;
    bool sLineInit = false, sLineShow = false;
    float viewFloat = 0;  // The scale of the view.
};

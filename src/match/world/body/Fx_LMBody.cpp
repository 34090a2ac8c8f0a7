/*
 * Creates the hunter's effects and runs the shooter's aiming line. Init must come before the line
 * is shown, because showing it looks up the hunter's dog. For the owner, each showing starts the
 * view narrow and OnStep widens it to full scale.
 */
#include "match/world/body/Fx_LMBody.h"

#include "match/characters/CharacterCtrl.h"
#include "match/world/camera/G_LVBright.h"
#include "match/world/summons/G_Dog.h"

using EffectLM = DataEffect::EffectLM;

namespace {
constexpr float LineStart = 3;  // Ahead of the shooter.
constexpr float FirstViewScale = 0.1f;
constexpr float ViewGrowth = 0.5f;  // A second.
}  // namespace

DEFINE_COMPONENT(Fx_LMBody)

void Fx_LMBody::Create(Effect& slot, EffectLM type, float height) {
    Mount(slot, DataEffect::Instance().CreateLMEffectToChild(object, type, false), height);
}

void Fx_LMBody::OnCreate() {
    Create(efx_beScout, EffectLM::beScout);
    Create(efx_beFound, EffectLM::beFound, 3);
    obj_lmShooterLine = Child("ShooterLine");
    obj_lmShooterLine->SetActive(false);
}

void Fx_LMBody::Init(CharType type, Ref<CharacterCtrl> hunter) {
    myCtrl = hunter;
    if (type == CharType::hunter) {
        Create(efx_weapon, EffectLM::lm1Weapon);
        Create(efx_lmSkill1, EffectLM::lm1UseTrap, 1);
        Create(efx_lmSkill2, EffectLM::lm1UseBird, 1);
    } else {
        Create(efx_weapon, EffectLM::lm0Weapon);
        // Every type but the hunter shares this set; the repairman differs in the first skill
        // alone.
        Create(efx_lmSkill1, type == CharType::repairman ? EffectLM::lm4Rush : EffectLM::lm0Rush);
        Create(efx_lmSkill2, EffectLM::lm0Scout, 1);
    }
}

void Fx_LMBody::SetShooterInit(float range, bool isOwner) {
    const Ref<SceneObject> line = obj_lmShooterLine->Child("Line");
    // The line runs from LineStart to the range: for a range of 15 its middle is at 9 and its
    // length is 12, so it covers 3 to 15.
    line->SetLocalPosition({0.15f, 0, (range + LineStart) / 2});
    line->SetLocalScale({0.05f, range - LineStart, 1});
    obj_lmShooterLine->Child("Point")->SetLocalPosition({0, 0, range});
    obj_lmShooterLine->Child("View")->SetActive(isOwner);
    if (!isOwner) return;
    ShowShooterLine(true);
    obj_lmShooterLine->Child<G_LVBright>("View")->SetRadius(range);
    ShowShooterLine(false);
    // Set for the owner alone, so the view never grows on other rigs.
    sLineInit = true;
}

void Fx_LMBody::ShowShooterLine(bool show) {
    if (show) {
        // HideShooterLineOnly may have switched this child off, and activating the parent would
        // not bring it back.
        obj_lmShooterLine->Child("Line")->SetActive(true);
        viewFloat = FirstViewScale;
        if (myCtrl->myDog) myCtrl->myDog->ScaleDogVission(0);
    }
    obj_lmShooterLine->SetActive(show);
    sLineShow = show;
}

void Fx_LMBody::HideShooterLineOnly() {
    // The parent stays active, so the view remains at the width it has reached.
    obj_lmShooterLine->Child("Line")->SetActive(false);
    if (myCtrl->myDog) myCtrl->myDog->ScaleDogVission(1);
    sLineShow = false;
}

Vec3 Fx_LMBody::GetShooterPoint() const {
    return obj_lmShooterLine->Child("Point")->Position();
}

void Fx_LMBody::OnStep() {
    if (!sLineInit || !sLineShow || viewFloat >= 1) return;
    // From 0.1 at half a unit a second, full width takes 1.8 seconds; a talent factor of 2 halves
    // that.
    viewFloat += Time::DeltaTime * ViewGrowth * talentLineSpeedUp;
    obj_lmShooterLine->Child("View")->SetLocalScale(viewFloat);
}

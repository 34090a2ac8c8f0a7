/*
 * Shows one of three models for the state of the gear, with a light and an effect while somebody
 * works on it. OnCreate must find the children and build the effect first, because the later
 * methods use them unchecked. State changes pass through Show, which also ends the work display on
 * destruction.
 */
#include "match/world/objects/G_SceneGear.h"

#include "data/tables/DataEffect.h"
#include "engine/anim/ParticleSystem.h"

DEFINE_COMPONENT(G_SceneGear)

void G_SceneGear::OnCreate() {
    for (int state = 0; state < Count(list_Model); ++state)
        list_Model[state] = Child(fmt::format("Show/State{}", state));
    obj_light = Child("Light");
    fx_opening = DataEffect::Instance()
                     .CreateSceneEffectToChild(object, DataEffect::EffectScene::gearBeHit, false)
                     ->Require<ParticleSystem>();
    ShowWork(false);
    // gearState begins as no, so this counts as a change and really sets the models.
    Show(GearState::start);
}

void G_SceneGear::OnStep() {
    if (gearState != GearState::destroy) CheakLocalPlayerIsIn();
}

void G_SceneGear::SetGearState(float hp) {
    // The limits belong to the lower state: 50.5 is start, 50 is half and 0 is destroy.
    Show(hp <= 0 ? GearState::destroy : hp <= 50 ? GearState::half : GearState::start);
}

void G_SceneGear::SetToDestroy() {
    // If SetGearState has already shown the gear as destroyed, there is no burst.
    if (gearState == GearState::destroy) return;
    Show(GearState::destroy);
    DataEffect::Instance().CreateSceneEffect(object, DataEffect::EffectScene::gearBomb, true);
}

void G_SceneGear::ShowLight(int openers) {
    if (gearState != GearState::destroy) ShowWork(openers > 0);
}

void G_SceneGear::Show(GearState state) {
    // exchange stores the new state and returns the old one, so a repeated state ends here.
    if (std::exchange(gearState, state) == state) return;
    for (int index = 0; index < Count(list_Model); ++index)
        list_Model[index]->SetActive(index == static_cast<int>(state));
    if (state != GearState::destroy) return;
    ShowWork(false);
    localPlayerIsIn = false;
}

void G_SceneGear::ShowWork(bool show) {
    obj_light->SetActive(show);
    show ? fx_opening->Play() : fx_opening->Stop();
}

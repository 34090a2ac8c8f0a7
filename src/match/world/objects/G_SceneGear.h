#pragma once

#include <array>

#include "match/world/objects/G_SceneBase.h"

class ParticleSystem;

// One of the gears that the chickens must open. Children: "Show/State0" to "Show/State2", and "Light".
class G_SceneGear : public G_SceneBase {
public:
    enum class GearState { start, half, destroy, no };

    G_SceneGear() { cheakDis = 5; }

    GearState gearState = GearState::no;

    void SetGearState(float hp);
    // Bursts, unless it is open already.
    void SetToDestroy();
    void ShowLight(int openers);

    COMPONENT(G_SceneGear, G_SceneBase)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    void Show(GearState state);
    void ShowWork(bool show);

    std::array<Ref<SceneObject>, 3> list_Model;  // By state.
    Ref<SceneObject> obj_light;
    Ref<ParticleSystem> fx_opening;
};

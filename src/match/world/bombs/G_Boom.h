#pragma once

#include "engine/scene/Component.h"

// A bomb that a chicken carries or has dropped. Dropped, it goes off when the hunter comes near, or after a second.
class G_Boom : public Component {
public:
    enum class BoomState { get, drop, exp };

    BoomState state = BoomState::get;
    int id = -1;  // Given by the authority when it is dropped.
    float cheakDis = 5;

    void Init();
    void BoomToDrop(int boomId, Vec3 position);
    void BoomToExp() { state = BoomState::exp; }

    COMPONENT(G_Boom, Component)

protected:
    void OnStep() override;

private:
    void CheakExpGear();

    float dropCheakTime = 0;
    int gearId = -1;  // The gear that it will damage.
};

#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;

// Turns the HUD's two sticks into the direction of the local player's character.
class InputCtrl : public Component {
public:
    Ref<CharacterCtrl> RelateMC;

    COMPONENT(InputCtrl, Component)

protected:
    void OnStep() override;

private:
    Vec3 MoveDirection(Vec2 stick);
    Vec3 SteerRush(Vec2 stick);
};

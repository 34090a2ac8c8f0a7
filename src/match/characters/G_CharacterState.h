#pragma once

#include "engine/scene/Component.h"

class CharacterCtrl;

// A character's health, and its leaving the match by death or escape.
class G_CharacterState : public Component {
public:
    float HP = 2;  // Of a chicken: 2 whole, 1 wounded, 0 down.
    bool isDead = false;

    void SetHP(float hp);
    void CkDead();
    // Stops the character for good. What is seen of it stays where it ended.
    void IsOver();

    COMPONENT(G_CharacterState, Component, HP)

protected:
    void OnCreate() override;
    void OnStep() override;

private:
    Ref<CharacterCtrl> RelateMC;
};

#pragma once

#include "match/characters/skills/Char_Skill38.h"
#include "match/characters/skills/Char_Skill39.h"
#include "match/characters/skills/Char_Skill40.h"

// Holds the muscle chicken's three skills.
class Char_CKMuscle : public Component {
public:
    Ref<Char_Skill38> skill1;  // The taunt.
    Ref<Char_Skill39> skill2;  // The aura.
    Ref<Char_Skill40> skill3;  // The run at no health.

    void Init(Ref<CharacterCtrl> muscle);
    void Char_Update();
    bool HasRunTimeLeft() const { return skill3->runByHP0Time > 0; }

    COMPONENT(Char_CKMuscle, Component)
};

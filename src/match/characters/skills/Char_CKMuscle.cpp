/*
 * Adds three skill components to one character and passes each update on to them in a fixed order.
 */
#include "match/characters/skills/Char_CKMuscle.h"

DEFINE_COMPONENT(Char_CKMuscle)

void Char_CKMuscle::Init(Ref<CharacterCtrl> muscle) {
    // A set skill1 means Init has already run, so repeats add nothing.
    if (skill1) return;
    skill1 = object->Add<Char_Skill38>();
    skill2 = object->Add<Char_Skill39>();
    skill3 = object->Add<Char_Skill40>();
    skill1->Skill_Init(muscle, 1, nullptr);
    skill2->Skill_Init(muscle, Char_SkillBase::NoSlot, nullptr);
    skill3->Skill_Init(muscle, 3, nullptr);
}

void Char_CKMuscle::Char_Update() {
    if (!skill1) return;
    skill1->Skill_Update();
    skill2->Skill_Update();
    skill3->Skill_Update();
}

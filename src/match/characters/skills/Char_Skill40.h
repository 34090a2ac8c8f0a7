#pragma once

#include "data/tables/DataUI.h"
#include "match/characters/skills/Char_SkillBase.h"

class ParticleSystem;

// The last run: from level 4, a chicken knocked to no health runs on for a few seconds, then lies down and gets up by
// itself, unless it is hooked first.
class Char_Skill40 : public Char_SkillBase {
public:
    enum class MuRunHP0Type { no, run, dead };

    struct UseInfo : ISkillInfo {
        explicit UseInfo(float sTime) : sTime(sTime) {}
        float sTime;  // Milliseconds on the match clock.
    };
    struct SkillInfo : ISkillInfo {
        float runByHP0TimeMax = 0, hpTo1TimeMax = 0;
    };

    MuRunHP0Type runByHP0State = MuRunHP0Type::no;
    float runByHP0TimeMax = 5, runByHP0Time = 0;  // While any is left, the chicken does not crawl.
    float hpTo1TimeMax = 10, hpTo1Time = 10;
    float runSpeedMul = 1.5f;

    int GetID() const override { return 40; }
    void Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg) override;
    bool Skill_Cheak() const override;
    void Skill_Start(const ISkillInfo*) override;
    void Skill_Use(const ISkillInfo* arg) override;
    void Skill_Update() override;
    void Skill_Break() override;
    std::unique_ptr<ISkillInfo> Skill_Info() const override;

    COMPONENT(Char_Skill40, Char_SkillBase)

private:
    void Enter(MuRunHP0Type state);

    int runSpeedMulIndex = -1;
    Ref<SceneObject> uiEventBar_skill;
    Ref<ParticleSystem> ps_runHP0;
};

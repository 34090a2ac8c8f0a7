/*
 * Keeps the state of a timed skill: whether it may start, whether it is running, and how long it
 * has left.
 */
#pragma once

#include "match/characters/skills/Char_SkillBase.h"

class ParticleSystem;

// The taunt: for a few seconds the hunter must follow this chicken, which runs faster meanwhile.
class Char_Skill38 : public Char_SkillBase {
public:
    struct UseInfo : ISkillInfo {
        explicit UseInfo(uint32_t sTime) : sTime(sTime) {}
        uint32_t sTime;
    };

    // Refreshed in Skill_Update only where the chicken is played; elsewhere it stays false.
    bool canRidiLM = false;
    bool isRidiLM = false;
    float ridiLMTimeMax = 3, ridiLMTime = 3;
    float ridiUpSpeedMul = 1.3f;

    int GetID() const override { return 38; }
    void Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg) override;
    void Skill_Start(const ISkillInfo*) override;
    void Skill_Use(const ISkillInfo* arg) override;
    void Skill_Update() override;

    COMPONENT(Char_Skill38, Char_SkillBase)

private:
    bool SeesHunter() const;
    void ShowEffect(bool show);

    // Identifies the speed bonus, which has no end of its own and must be removed by this id.
    int ridiUpSpeedId = -1;
    Ref<ParticleSystem> ps_ridi;
};

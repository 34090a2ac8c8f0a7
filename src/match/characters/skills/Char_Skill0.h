#pragma once

#include <array>

#include "match/characters/skills/Char_SkillBase.h"

// The hunter's attack as a skill object. No character carries one at present: the controller has its own.
class Char_Skill0 : public Char_SkillBase {
public:
    enum class HitTargetType { ck, obs, box, no };
    enum class HitStep { no, start, hit, delay, end };

    struct InitInfo : ISkillInfo {
        float hitDis = 3.5f;
        int hitAngle = 90;
        float hitCKDelay = 4, hitOtherDelay = 4;
    };
    struct UseInfo : ISkillInfo {
        HitTargetType type = HitTargetType::no;
        Ref<CharacterCtrl> ckCtrl;
        int index = 0;  // Of the obstacle or box.
        int num = 0;    // The chicken's new health.
    };
    struct HitTargetInfo {
        HitTargetType type = HitTargetType::no;
        Ref<SceneObject> obj;
    };

    HitStep hitStep = HitStep::no;

    int GetID() const override { return 0; }
    void Skill_Init(Ref<CharacterCtrl> character, int slot, const ISkillInfo* arg) override;
    void Skill_Start(const ISkillInfo*) override;
    void Skill_Use(const ISkillInfo* arg) override;
    void Skill_Update() override;
    void Skill_Break() override;
    // The nearest target in the sector.
    HitTargetInfo CheakHit(float reach, int halfAngle) const;

    COMPONENT(Char_Skill0, Char_SkillBase)

private:
    HitTargetType Classify(const SceneObject& candidate) const;
    float AnnounceHit();
    void Impact() const;

    InitInfo tuning;
    UseInfo hitInfo;
    std::array<float, 4> hitStepCD{};  // The length of each step.
    float hitDelayTime = 0;
    int hitSpeedMulIndex = -1;
};

#pragma once

#include "match/characters/skills/Char_SkillBase.h"

class ParticleSystem;

// Skill objects for actions that the controller also has built in. No character carries one at present.

// The hunter grabs a downed chicken.
class Char_Skill1 : public Char_SkillBase {
public:
    struct UseInfo : ISkillInfo {
        Ref<CharacterCtrl> ckCtrl;
    };

    float cookDis = 4;
    float cookCD = 2;  // How long he stands still.

    int GetID() const override { return 1; }
    void Skill_Start(const ISkillInfo*) override;
    void Skill_Use(const ISkillInfo* arg) override;
    void Skill_Update() override;
    std::vector<Ref<CharacterCtrl>> GetCanCookCK(float reach) const;
    // Of those, the one that he faces most directly.
    Ref<CharacterCtrl> GetCookCK(float reach) const;

    COMPONENT(Char_Skill1, Char_SkillBase)

private:
    float cookTime = 0;
};

// Shows the chickens on the map.
class Char_Skill2 : public Char_SkillBase {
public:
    struct UseInfo : ISkillInfo {
        float leftTime = 0;
    };

    int GetID() const override { return 2; }
    void Skill_Start(const ISkillInfo*) override;
    void Skill_Use(const ISkillInfo* arg) override;

    COMPONENT(Char_Skill2, Char_SkillBase)
};

// The hunter's burst of speed.
class Char_Skill3 : public Char_SkillBase {
public:
    struct UseInfo : ISkillInfo {
        bool isOpen = false;
    };

    float rushCd = 1;  // Its length.
    float speedAdd = 8;
    bool isRush = false;

    int GetID() const override { return 3; }
    void Skill_Start(const ISkillInfo*) override;
    void Skill_Use(const ISkillInfo* arg) override;
    void Skill_Update() override;
    void Skill_Break() override;

    COMPONENT(Char_Skill3, Char_SkillBase)

private:
    float rushTime = 0;
    int saSpeedMulIndex = -1;
    Ref<ParticleSystem> ps_rush;
};

// A chicken's first button.
class Char_Skill4 : public Char_SkillBase {
public:
    enum class SkillType { normal, outDog };
    enum class HitTargetType { gear, repair, ash, no };

    struct HitTargetInfo {
        HitTargetType type = HitTargetType::no;
        int index = 0;
    };
    struct StartInfo : ISkillInfo {
        bool isHit = false;
    };

    SkillType skillState = SkillType::normal;

    int GetID() const override { return 4; }
    bool Skill_Cheak() const override;
    void Skill_Start(const ISkillInfo* arg) override;
    HitTargetInfo CheakHit() const;

    COMPONENT(Char_Skill4, Char_SkillBase)
};

// Finds a team-mate to rescue.
class Char_Skill5 : public Char_SkillBase {
public:
    int GetID() const override { return 5; }
    Ref<CharacterCtrl> CheakHelpCk() const;

    COMPONENT(Char_Skill5, Char_SkillBase)
};

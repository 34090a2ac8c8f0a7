#pragma once

#include "match/characters/skills/Char_SkillBase.h"

// The aura: from level 2, while the hunter is near, the chickens around this one are faster. No server takes its
// requests, so it acts only offline.
class Char_Skill39 : public Char_SkillBase {
public:
    using Chickens = std::vector<Ref<CharacterCtrl>>;

    struct UseInfo : ISkillInfo {
        UseInfo(Chickens chickens, bool isUse) : list_ck(std::move(chickens)), isUse(isUse) {}
        Chickens list_ck;
        bool isUse;
    };

    float smUpNum = 0.3f;  // The gain in speed.
    float smUpDis = 10;
    bool smUpOpen = false;

    int GetID() const override { return 39; }
    void Skill_Use(const ISkillInfo* arg) override;
    void Skill_Update() override;
    bool GetSMUpUse(Ref<CharacterCtrl> chicken) const;

    COMPONENT(Char_Skill39, Char_SkillBase)

private:
    struct SMUpInfo {
        bool isUse = false;
        int64_t netTime = -2;  // When it was last asked about, on the match clock.
    };

    float smUpChanceDelay = 0;
    OrderedMap<Ref<CharacterCtrl>, SMUpInfo> list_SMUp;
};

#pragma once

#include <vector>

#include "data/GameEnums.h"
#include "engine/render/Sprite.h"

// Skills and talents. `name` and `info` are indexes into the charT texts.
class DataSkill {
public:
    struct SkillInfo {
        SkillType type = SkillType::normal;
        Sprite icon;
        int name = 0;
        int info = 0;
        float cd = 0;  // Seconds.
        FIELDS(SkillInfo, type, icon, name, info, cd)
    };

    struct TalentInfo {
        int group = 0;  // The frame: an index into DataUI::list_talentBack.
        Sprite icon;
        int name = 0;
        int info = 0;  // A format that takes the level's value.
        bool isPer = false;
        std::vector<float> power;  // One value a level, from level 1.
        FIELDS(TalentInfo, group, icon, name, info, isPer, power)
    };

    static const DataSkill& Instance();

    // An index outside the list gives the first record.
    const SkillInfo& GetSkillInfoByIndex(int index) const;
    const TalentInfo& GetTalentInfoByIndex(int index) const;

    std::vector<SkillInfo> skillList;
    std::vector<TalentInfo> list_talent;
    FIELDS(DataSkill, skillList, list_talent)
};

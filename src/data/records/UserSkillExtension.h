#pragma once

#include <string>

#include "data/books/UserSumSkill.h"
#include "engine/render/Sprite.h"

// One summoner-skill tree as the screens show it, with its texts in the current language.
struct SkillTreeDetailInfo {
    Sprite icon;
    std::string name;
    std::string des;
    std::string modify;  // What the next level changes.
    std::string enableCondition;
    int castCoin = 0;  // The price of the next level.
    int castRuby = 0;
    int currentLv = 0;  // 0 while not learned.
    int maxLv = 0;
    int nextSkillID = SummonerSkill::NoSkill;
    int charType = 0;  // The side: a CharGroupType.
    bool isLernd = false;
};

namespace UserSkillExtension {

// Throws std::out_of_range for an unknown tree.
SkillTreeDetailInfo GetSkillTreeDetailInfo(const SummonerSkill::UserSumSkill& user, int treeID);

}  // namespace UserSkillExtension

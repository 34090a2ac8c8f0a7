/*
 * Looks up the display record of a skill tree by tree id or skill id, and builds a tree's text
 * keys from its id.
 */
#include "data/tables/DataSumSkill.h"

#include "data/tables/Table.h"

std::string DataSumSkill::SumSkillTreeInfo::skillName() const {
    return Format("string_skillTree_name_{0:00}", treeID);
}

std::string DataSumSkill::SumSkillTreeInfo::skillDes() const {
    return Format("string_skillTree_des_{0:00}", treeID);
}

std::string DataSumSkill::SumSkillTreeInfo::skillCondition() const {
    return Format("string_skillTree_condition_{0:00}", treeID);
}

const DataSumSkill& DataSumSkill::Instance() {
    return Table::CachedRecord<DataSumSkill>("AssetData/DataSumSkill");
}

const DataSumSkill::SumSkillTreeInfo* DataSumSkill::GetSkillTreeInfoByID(int treeID) const {
    // The position must equal the treeID that the record gets in the header.
    const SumSkillTreeInfo* const trees[]{&skill00Info, &skill01Info, &skill02Info,
                                          &skill03Info, &skill04Info, &skill05Info};
    return HasIndex(trees, treeID) ? trees[treeID] : nullptr;
}

const DataSumSkill::SumSkillTreeInfo* DataSumSkill::GetSkillTreeInfoBySkillID(int skillID) const {
    constexpr int SkillsPerTree = 3;
    // Three skills in a row share a tree: 7 / 3 gives tree 2, and 18 gives 6, which is null.
    // Negative ids are caught first, since -1 / 3 truncates to 0 and would find tree 0.
    return skillID < 0 ? nullptr : GetSkillTreeInfoByID(skillID / SkillsPerTree);
}

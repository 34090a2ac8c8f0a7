/*
 * Serves the cached skills and talents by position in their lists, so reordering the records
 * changes what an index means.
 */
#include "data/tables/DataSkill.h"

#include "data/tables/Table.h"

const DataSkill& DataSkill::Instance() {
    return Table::CachedRecord<DataSkill>("AssetData/DataSkill");
}

const DataSkill::SkillInfo& DataSkill::GetSkillInfoByIndex(int index) const {
    return Table::AtOrFirst(skillList, index);
}

const DataSkill::TalentInfo& DataSkill::GetTalentInfoByIndex(int index) const {
    return Table::AtOrFirst(list_talent, index);
}

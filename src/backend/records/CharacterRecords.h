#pragma once

#include "backend/records/BaseInfo.h"
#include "engine/core/Containers.h"

struct SkinInfo : BaseInfo<SkinInfo> {
    int32_t PID = 0;
    int16_t CharID = 0;
    int16_t SkinType = 0;
    int16_t SkinIndex = 0;
    bool Selected = false;
    FIELDS(SkinInfo, PID, CharID, SkinType, SkinIndex, Selected)
};

// The skins that one character wears, by kind.
struct CharEquipSkinInfo {
    int16_t CharID = 0;
    std::vector<int16_t> SkinTypes;
    FIELDS(CharEquipSkinInfo, CharID, SkinTypes)
};

// A skin announced to the other players of a match.
struct SkinInfoInGame {
    friend bool operator==(const SkinInfoInGame&, const SkinInfoInGame&) = default;

    int16_t CharID = 0;
    int16_t SkinType = 0;
    int16_t SkinIndex = 0;
};

// The progress of one character.
struct CharAdvInfo : BaseInfo<CharAdvInfo> {
    static constexpr size_t TalentCount = 10;

    int32_t PId = 0;
    int32_t CharID = 0;
    int32_t Exp = 0;
    int32_t SkillID = 0;
    int64_t Talent = 0;                     // The talents in use, as a mask.
    Bytes All_Talent = Bytes(TalentCount);  // One level a byte.
    FIELDS(CharAdvInfo, PId, CharID, Exp, SkillID, Talent, All_Talent)
};

using TalentMap = OrderedMap<int32_t, int32_t>;

// Each of the mask's five low bytes is a key (high four bits) and its value. The first byte with a key wins.
TalentMap TalentsOfMask(int64_t mask);

struct CharTalentInfo {
    int32_t CharID = 0;
    TalentMap ActivitedTalent;
    TalentMap AllTalents;  // The level of each talent, by index.
    FIELDS(CharTalentInfo, CharID, ActivitedTalent, AllTalents)
};

struct ItemInfo : BaseInfo<ItemInfo> {
    int32_t PID = 0;
    int32_t ItemId = 0;
    int32_t Qty = 0;
    FIELDS(ItemInfo, PID, ItemId, Qty)
};

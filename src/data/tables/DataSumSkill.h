/*
 * Describes the icons, effects and animation clips of the skill trees, loaded as one cached
 * record. The tree records share a base with the id and the icon, so the lookups can return a base
 * pointer whatever the tree's own type is. Ids come from the constructors and the rest from the
 * data file.
 */
#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "engine/anim/AnimationClip.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

// How the six trees of summoner skills look.
class DataSumSkill {
public:
    struct BodyAnimClip {
        int bodySkin = 0;
        AnimationClip animClip;
        FIELDS(BodyAnimClip, bodySkin, animClip)
    };

    struct CharAnimClip {
        CharType charType = CharType::person;
        AnimationClip animClip;
        FIELDS(CharAnimClip, charType, animClip)
    };

    struct SumSkillTreeInfo {
        explicit SumSkillTreeInfo(int treeID) : treeID(treeID) {}

        // Keys for TextLocaliza.
        std::string skillName() const;
        std::string skillDes() const;
        std::string skillCondition() const;

        // Left out of the FIELDS lists, because the constructor sets it.
        int treeID;
        Sprite icon;
    };

    // A skill that the character stands still to cast.
    struct SpellInfo : SumSkillTreeInfo {
        using SumSkillTreeInfo::SumSkillTreeInfo;
        Prefab fx_Spell_GO;
        std::vector<BodyAnimClip> spellClipBySkin;
        std::vector<CharAnimClip> spellClipByChar;
        FIELDS(SpellInfo, icon, fx_Spell_GO, spellClipBySkin, spellClipByChar)
    };

    struct SpeedUpInfo : SumSkillTreeInfo {
        using SumSkillTreeInfo::SumSkillTreeInfo;
        Prefab fx_spdUp_GO;
        FIELDS(SpeedUpInfo, icon, fx_spdUp_GO)
    };

    struct GearRepair : SumSkillTreeInfo {
        using SumSkillTreeInfo::SumSkillTreeInfo;
        std::vector<BodyAnimClip> castClipBySkin;
        std::vector<CharAnimClip> castClipByChar;
        FIELDS(GearRepair, icon, castClipBySkin, castClipByChar)
    };

    using CKHealth = SpellInfo;
    using CKScout = SpellInfo;
    using LMScout = SpellInfo;
    using CKSpdUp = SpeedUpInfo;
    using LMSpdUp = SpeedUpInfo;

    // The record is shared and read-only. Pointers from the lookups point into it, so callers must
    // not delete them.
    static const DataSumSkill& Instance();

    // Null for an unknown id.
    const SumSkillTreeInfo* GetSkillTreeInfoByID(int treeID) const;
    const SumSkillTreeInfo* GetSkillTreeInfoBySkillID(int skillID) const;

    // The number passed here must match the record's place in the lookup array, and the text keys
    // are built from it.
    CKHealth skill00Info{0};
    CKScout skill01Info{1};
    CKSpdUp skill02Info{2};
    LMScout skill03Info{3};
    LMSpdUp skill04Info{4};
    GearRepair skill05Info{5};
    FIELDS(DataSumSkill, skill00Info, skill01Info, skill02Info, skill03Info, skill04Info, skill05Info)
};

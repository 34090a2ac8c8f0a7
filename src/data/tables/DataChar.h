#pragma once

#include <string>
#include <vector>

#include "data/GameEnums.h"
#include "data/tables/DataSkill.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"

// The characters, and what the hunters summon.
class DataChar {
public:
    // What the stored record and the display record have in common.
    struct CharBase {
        bool isOpen = false;
        CharGroupType group = CharGroupType::lm;
        CharType type = CharType::person;
        int clipItemId = 0;
        int talentClipItemId = 0;
        Sprite icon, iconLock, iconClip;
        float speed = 0;
        std::vector<int> otherInfo;
        std::vector<int> price;  // Entry L is the pieces that reaching level L takes.
        std::vector<int> useCoin;
        std::vector<int> skillOpenLevel;
        // Ten lines of five numbers: n is the nth talent, a negative number a connecting line, 0 nothing.
        std::string talentLayout;
    };

    struct CharChildInfo {
        int openLevel = 0;
        int index = 0;  // Into DataSkill::list_talent.
        FIELDS(CharChildInfo, openLevel, index)
    };

    struct CharInfo : CharBase {
        int name = 0;  // Indexes into the charT texts.
        int info = 0;
        std::vector<int> skillIndex;  // Into DataSkill::skillList, in slot order.
        std::vector<CharChildInfo> talent;
        FIELDS(CharInfo, isOpen, group, type, clipItemId, talentClipItemId, icon, iconLock, iconClip, name, info, speed,
               otherInfo, price, useCoin, skillOpenLevel, skillIndex, talent, talentLayout)
    };

    struct CharTalentInfoOut {
        int openLevel = 0;
        DataSkill::TalentInfo info;
    };

    // A character with its texts, skills and talents looked up.
    struct CharInfoOut : CharBase {
        std::string name;
        std::string info;
        std::vector<DataSkill::SkillInfo> skillIndex;
        std::vector<CharTalentInfoOut> talent;
    };

    struct CharInGroupInfo {
        CharGroupType group = CharGroupType::lm;
        int indexInGroup = 0;
    };

    struct HunterBaby {
        int skinIndex = 0;
        Prefab trap, bird, birdEffect, trapBombFx;
        FIELDS(HunterBaby, skinIndex, trap, bird, birdEffect, trapBombFx)
    };

    struct SniperComponent {
        int skinIdx = 0;
        Prefab petGO, petShow, captureFx;  // petShow is the lobby's.
        FIELDS(SniperComponent, skinIdx, petGO, petShow, captureFx)
    };

    struct RepairBaby {
        int skinIndex = 0;
        Prefab repair;
        FIELDS(RepairBaby, skinIndex, repair)
    };

    static const DataChar& Instance();

    // An empty record for CharType::no. It is built anew at each call.
    CharInfoOut GetCharInfoByType(CharType type) const;
    // Leaves out the passive skills.
    std::vector<Sprite> GetCharSkillIconByType(CharType type) const;
    std::vector<DataSkill::SkillInfo> GetCharSkillByType(CharType type) const;

    // Both throw for CharType::no.
    CharGroupType GetGroup(CharType cType) const;
    CharInGroupInfo GetGroupAndIndex(CharType cType) const;
    // CharType::no when the side has no such character.
    CharType GetCharType(CharGroupType group, int indexInGroup) const;
    int GetCharNumInGroup(CharGroupType group) const;

    // The summons of a body skin. A skin or an index that has none gets the first entry.
    const HunterBaby& GetHunterBaby(int index) const;
    int GetHunterBabyIndex(int skinBody) const;
    const SniperComponent& GetSniperComponentByIdx(int idx) const;
    const SniperComponent& GetSniperComponentBySkin(int skinIdx) const;
    int SniperSkinIdx2ArrayIdx(int skinIdx) const;
    const RepairBaby& GetRepairBaby(int skinIndex) const;

    int GetCkDeadCount() const;
    Prefab GetCkDeadOne(int index) const;

    std::vector<CharInfo> list_char;  // Record i is CharType i.
    std::vector<HunterBaby> list_hunterBaby;
    std::vector<SniperComponent> list_sniperComponent;
    std::vector<RepairBaby> list_repairBaby;
    std::vector<Prefab> list_ckDead;  // What is left of a cooked chicken.
    FIELDS(DataChar, list_char, list_hunterBaby, list_sniperComponent, list_repairBaby, list_ckDead)
};

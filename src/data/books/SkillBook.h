#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/storage/Xml.h"

namespace SummonerSkill {

inline constexpr int NoSkill = -1;
inline constexpr int NoTree = -1;

struct SkillInfo {
    virtual ~SkillInfo() = default;

    // The kind follows from the id.
    static std::unique_ptr<SkillInfo> ConvertByXmlElement(const XmlNode& element);
    virtual void CopyFromXmlElement(const XmlNode& element);

    int ID = 0;
    // In seconds: the cool-down, the cast time, and how long the effect lasts.
    float CD = 0;
    float SC = 0;
    float DUR = 0;
    int charType = 0;  // The side: a CharGroupType.
    std::string Des;
    int inTreeID = NoTree;
};

struct SkillCKSpdUp : SkillInfo {
    void CopyFromXmlElement(const XmlNode& element) override;

    float spdScale = 0;  // Added to the speed, not multiplied.
};

struct SkillReperGE : SkillInfo {
    void CopyFromXmlElement(const XmlNode& element) override;

    float GeHP = 0;  // The gear health that one use restores.
};

struct SkillTree {
    int treeID = 0;
    std::string name;
    std::vector<int> childSkills;  // One skill a level, from level 1.
    int charType = 0;              // The side: a CharGroupType.
};

// Every summoner skill and skill tree. Lookups by an id that the book lacks throw std::out_of_range, unless they say
// otherwise.
class SkillBook {
public:
    SkillBook() = default;
    explicit SkillBook(const XmlNode& book);

    // The resource "SkillBook", loaded on first use.
    static const SkillBook& Instance();

    const SkillTree& GetSkillTreeBySkillID(int skillID) const;
    int GetSkillTreeMaxLv(int treeID) const;
    int GetRealSkillID(int treeID, int lv) const;
    // The neighbours in the skill's tree: NoSkill at its ends, and for a skill outside every tree.
    int GetPrefixSkill(int skillID) const { return Neighbour(skillID, -1); }
    int GetAfterSkill(int skillID) const { return Neighbour(skillID, 1); }
    std::array<int, 2> GetEitherSideSkill(int skillID) const;
    bool IsInSameSkillTree(int skill1, int skill2) const;
    std::vector<int> GetLMSkillTreeIDs() const;
    std::vector<int> GetCKSkillTreeIDs() const;
    // Localisation keys; "unknownSkill" and "unknownSkillTree" for what the book lacks.
    std::string GetSkillName(int skillID) const;
    std::string GetTreeName(int treeID) const;

    OrderedMap<int, std::unique_ptr<SkillInfo>> skillInfoStore;
    OrderedMap<int, SkillTree> skillTreeStore;

private:
    void AddTree(const XmlNode& element);
    int Neighbour(int skillID, int offset) const;
};

}  // namespace SummonerSkill

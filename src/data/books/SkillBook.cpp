/*
 * Builds the summoner skills and their trees from XML and answers lookups on them by id. The
 * constructor reads the skills first and the trees after them, because AddTree writes the tree's
 * id back into the skills that the tree lists. That back link, `inTreeID`, is what later queries
 * follow: from a skill to its tree, and from there to its position in `childSkills`, which gives
 * its level and its neighbours.
 */
#include "data/books/SkillBook.h"

#include "data/GameEnums.h"
#include "data/books/BookFormat.h"
#include "data/tables/Table.h"

namespace SummonerSkill {
namespace {

constexpr std::array<std::string_view, 6> SpeedSkills{"6", "7", "8", "12", "13", "14"};
constexpr std::array<std::string_view, 3> RepairSkills{"15", "16", "17"};

// The id is compared as text, before it is parsed: "6" makes a SkillCKSpdUp, while "06" would make
// a plain SkillInfo.
std::unique_ptr<SkillInfo> MakeSkill(std::string_view id) {
    if (IndexOf(SpeedSkills, id) >= 0) return std::make_unique<SkillCKSpdUp>();
    if (IndexOf(RepairSkills, id) >= 0) return std::make_unique<SkillReperGE>();
    return std::make_unique<SkillInfo>();
}

std::vector<int> TreesOfSide(const SkillBook& book, CharGroupType side) {
    std::vector<int> trees;
    for (const auto& [id, tree] : book.skillTreeStore) {
        if (tree.charType == static_cast<int>(side)) trees.push_back(id);
    }
    return trees;
}

}  // namespace

std::unique_ptr<SkillInfo> SkillInfo::ConvertByXmlElement(const XmlNode& element) {
    // The type has to be chosen before any field is read, since the virtual CopyFromXmlElement
    // then reads the fields that only this type has.
    auto skill = MakeSkill(element.FindAttribute("ID").value_or(""));
    skill->CopyFromXmlElement(element);
    return skill;
}

void SkillInfo::CopyFromXmlElement(const XmlNode& element) {
    // Each field passes its own current value as the fallback, so an absent attribute leaves the
    // member's default in place.
    ID = element.Get("ID", ID);
    CD = element.Get("CD", CD);
    SC = element.Get("SC", SC);
    DUR = element.Get("DUR", DUR);
    charType = element.Get("charType", charType);
    Des = element.Get("Des", Des);
    inTreeID = element.Get("inTreeID", inTreeID);
}

void SkillCKSpdUp::CopyFromXmlElement(const XmlNode& element) {
    SkillInfo::CopyFromXmlElement(element);
    spdScale = element.Get("spdScale", spdScale);
}

void SkillReperGE::CopyFromXmlElement(const XmlNode& element) {
    SkillInfo::CopyFromXmlElement(element);
    GeHP = element.Get("GeHP", GeHP);
}

SkillBook::SkillBook(const XmlNode& book) {
    BookFormat::RequireRoot(book, "SumSkill");
    for (const XmlNode& element : book.Child("SkillInfo").Children("Skill")) {
        auto skill = SkillInfo::ConvertByXmlElement(element);
        // Read before the move below, which leaves `skill` null.
        const int id = skill->ID;
        if (skillInfoStore.Contains(id)) element.Fail(Format("skill {0} is listed twice", id));
        skillInfoStore[id] = std::move(skill);
    }
    for (const XmlNode& element : book.Child("SkillTree").Children("Tree")) AddTree(element);
}

void SkillBook::AddTree(const XmlNode& element) {
    SkillTree tree;
    tree.treeID = element.Get<int>("ID");
    tree.name = element.Get<std::string>("name", "");
    tree.childSkills = BookFormat::ParseAttribute(element, "skill", BookFormat::ParseList);
    tree.charType = element.Get<int>("charType");
    if (skillTreeStore.Contains(tree.treeID)) element.Fail(Format("tree {0} is listed twice", tree.treeID));
    for (const int skillID : tree.childSkills) {
        // A listed id without a skill is passed over here but stays in `childSkills`, so it still
        // counts as a level. A skill listed by two trees keeps the id of the later one.
        if (auto* skill = skillInfoStore.Find(skillID)) (*skill)->inTreeID = tree.treeID;
    }
    skillTreeStore[tree.treeID] = tree;
}

const SkillBook& SkillBook::Instance() {
    return Table::Cached<SkillBook>([] { return SkillBook{XmlNode::Load("SkillBook")}; });
}

const SkillTree& SkillBook::GetSkillTreeBySkillID(int skillID) const {
    return skillTreeStore.At(skillInfoStore.At(skillID)->inTreeID);
}

int SkillBook::GetSkillTreeMaxLv(int treeID) const {
    return Count(skillTreeStore.At(treeID).childSkills);
}

int SkillBook::GetRealSkillID(int treeID, int lv) const {
    // Levels start at 1 and positions at 0: in a tree of three skills, level 3 reads position 2,
    // and levels 0 and 4 throw.
    return skillTreeStore.At(treeID).childSkills.at(lv - 1);
}

int SkillBook::Neighbour(int skillID, int offset) const {
    const SkillTree* tree = skillTreeStore.Find(skillInfoStore.At(skillID)->inTreeID);
    const int position = tree ? IndexOf(tree->childSkills, skillID) : -1;
    // In a tree {6, 7, 8}, skill 7 is at position 1 and has the neighbours 6 and 8, while skill 8
    // has none at position 3. A position of -1 needs its own test, because with offset 1 it would
    // become 0 and answer the tree's first skill.
    if (position < 0 || !HasIndex(tree->childSkills, position + offset)) return NoSkill;
    return tree->childSkills[position + offset];
}

std::array<int, 2> SkillBook::GetEitherSideSkill(int skillID) const {
    return {GetPrefixSkill(skillID), GetAfterSkill(skillID)};
}

bool SkillBook::IsInSameSkillTree(int skill1, int skill2) const {
    // Only `skill1` is looked up in the book: an unknown `skill2` answers false, an unknown
    // `skill1` throws.
    return IndexOf(GetSkillTreeBySkillID(skill1).childSkills, skill2) >= 0;
}

std::vector<int> SkillBook::GetLMSkillTreeIDs() const {
    return TreesOfSide(*this, CharGroupType::lm);
}

std::vector<int> SkillBook::GetCKSkillTreeIDs() const {
    return TreesOfSide(*this, CharGroupType::ck);
}

std::string SkillBook::GetSkillName(int skillID) const {
    return skillInfoStore.Contains(skillID) ? Format("string_skill_name_{0:00}", skillID) : "unknownSkill";
}

std::string SkillBook::GetTreeName(int treeID) const {
    return skillTreeStore.Contains(treeID) ? Format("string_skillTree_name_{0:00}", treeID) : "unknownSkillTree";
}

}  // namespace SummonerSkill

/*
 * Keeps the skills that a player has learned and the tree chosen for each character type, checking
 * both against the shared SkillBook. Tree levels are not stored: they are counted from
 * `lerndSkill` on each call. A skill needs the one before it in its tree, and a tree needs a
 * learned skill before a character can take it. Seriliza and Deseriliza carry the two lists as two
 * lines of text, selection first.
 */
#include "data/books/UserSumSkill.h"

#include "data/books/BookFormat.h"
#include "data/books/CharSides.h"

namespace SummonerSkill {
namespace {

bool MayUse(int charID, const SkillTree& tree) {
    if (tree.charType == static_cast<int>(CharGroupType::lm)) return CharSides::IsHunter(charID);
    if (tree.charType == static_cast<int>(CharGroupType::ck)) return CharSides::IsChicken(charID);
    // A tree of neither side is open to every slot. The bounds keep `charID` a valid index once
    // the selection has its full size.
    return charID >= 0 && charID < UserSumSkill::SelectionSlots;
}

const std::vector<int>& SkillsOf(int treeID) {
    return UserSumSkill::skillBook().skillTreeStore.At(treeID).childSkills;
}

}  // namespace

bool UserSumSkill::Knows(int skillID) const {
    return IndexOf(lerndSkill, skillID) >= 0;
}

std::string UserSumSkill::LernSkill(int skillID) {
    // Must come first, since GetPrefixSkill throws for a skill that the book lacks.
    if (!skillBook().skillInfoStore.Contains(skillID)) return RET_EXCEPID;
    if (Knows(skillID)) return RET_LERND;
    // NoSkill here means the first skill of a tree or one outside every tree; both can be learned
    // at once.
    const int previous = skillBook().GetPrefixSkill(skillID);
    if (previous != NoSkill && !Knows(previous)) return RET_NONEPREFIX;
    lerndSkill.push_back(skillID);
    return RET_OK;
}

std::string UserSumSkill::UpdateSelectSkillTree(int charID, int treeID) {
    const SkillTree* tree = skillBook().skillTreeStore.Find(treeID);
    if (!tree) return RET_EXCEPID;
    if (!MayUse(charID, *tree)) return RET_CHARERROR;
    if (!IsLerndSkillTree(treeID)) return RET_UNLERN;
    // A record from before this character type existed has fewer slots.
    if (!HasIndex(selectSkillTree, charID)) selectSkillTree.resize(SelectionSlots, NoTree);
    selectSkillTree[charID] = treeID;
    return RET_OK;
}

int UserSumSkill::SelectedTree(int charID) const {
    return HasIndex(selectSkillTree, charID) ? selectSkillTree[charID] : NoTree;
}

bool UserSumSkill::IsLerndSkillTree(int treeID) const {
    return std::ranges::any_of(SkillsOf(treeID), [this](int skillID) { return Knows(skillID); });
}

int UserSumSkill::GetSkillTreeLv(int treeID) const {
    const auto& skills = SkillsOf(treeID);
    // Counting stops at the first gap: in a tree {6, 7, 8} with 6 and 8 learned, the level is 1.
    int level = 0;
    while (level < Count(skills) && Knows(skills[level])) ++level;
    return level;
}

bool UserSumSkill::IsSkillTreeMax(int treeID) const {
    // A tree without skills counts as complete, 0 of 0, which keeps GetNextSkillInTree from
    // indexing an empty list.
    return GetSkillTreeLv(treeID) == Count(SkillsOf(treeID));
}

int UserSumSkill::GetNextSkillInTree(int treeID) const {
    // At level n the positions 0 to n-1 are learned, so position n holds the next skill.
    return IsSkillTreeMax(treeID) ? NoSkill : SkillsOf(treeID)[GetSkillTreeLv(treeID)];
}

int UserSumSkill::GetCurrentSkillInTree(int treeID) const {
    if (!skillBook().skillTreeStore.Contains(treeID)) return NoSkill;
    const int level = GetSkillTreeLv(treeID);
    return level == 0 ? NoSkill : SkillsOf(treeID)[level - 1];
}

std::string UserSumSkill::Seriliza() const {
    return BookFormat::TerminatedList(selectSkillTree) + "\n" + BookFormat::TerminatedList(lerndSkill) + "\n";
}

void UserSumSkill::Deseriliza(std::string_view text) {
    if (text.empty()) return;
    auto lines = BookFormat::Lines(text);
    // A missing second line becomes an empty one, and further lines are dropped.
    lines.resize(2);
    // Kept aside until the second line is parsed too; if that throws, neither member has changed.
    auto selection = BookFormat::ParseTerminatedList(lines[0]);
    lerndSkill = BookFormat::ParseTerminatedList(lines[1]);
    selectSkillTree = std::move(selection);
}

std::string UserSumSkill::DetailInfo() const {
    std::string text;
    for (const auto& [id, tree] : skillBook().skillTreeStore) {
        const int level = GetSkillTreeLv(id);
        text += Format("技能：{0}{1}\n", id, level == 0 ? "未获得" : " Lv" + ToText(level));
    }
    for (int slot = 0; slot < Count(selectSkillTree); ++slot) {
        // A slot whose tree is not in the book, NoTree included, is printed as having none.
        const SkillTree* tree = skillBook().skillTreeStore.Find(selectSkillTree[slot]);
        text += Format("角色{0}技能：{1}\n", slot, tree ? tree->name : "无");
    }
    return text;
}

}  // namespace SummonerSkill

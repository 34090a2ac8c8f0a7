#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/books/SkillBook.h"

namespace SummonerSkill {

// The skills that the player has learned, and the tree that each character type takes into matches. It pays nothing:
// costs are the caller's business. A tree that the book lacks throws std::out_of_range unless an answer is given for
// it.
class UserSumSkill {
public:
    static constexpr const char* RET_OK = "ok";
    static constexpr const char* RET_LERND = "lernd";
    static constexpr const char* RET_UNLERN = "unlern";
    static constexpr const char* RET_NONEPREFIX = "noneprefix";
    static constexpr const char* RET_EXCEPID = "excepid";
    static constexpr const char* RET_CHARERROR = "charerror";
    static constexpr int SelectionSlots = 16;

    static const SkillBook& skillBook() { return SkillBook::Instance(); }

    // Answers "ok", "excepid", "lernd" or "noneprefix".
    std::string LernSkill(int skillID);
    // Answers "ok", "excepid", "charerror" or "unlern".
    std::string UpdateSelectSkillTree(int charID, int treeID);
    // NoTree also for a character beyond the end of the selection.
    int SelectedTree(int charID) const;

    // Whether any of its skills is learned.
    bool IsLerndSkillTree(int treeID) const;
    // The number of its leading skills that are learned.
    int GetSkillTreeLv(int treeID) const;
    bool IsSkillTreeMax(int treeID) const;
    // NoSkill when the tree is complete.
    int GetNextSkillInTree(int treeID) const;
    // NoSkill at level 0, and for a tree that the book lacks.
    int GetCurrentSkillInTree(int treeID) const;

    std::string Seriliza() const;
    // An empty text changes nothing, and neither does a malformed one, which throws FormatError.
    void Deseriliza(std::string_view text);
    std::string DetailInfo() const;

    friend bool operator==(const UserSumSkill&, const UserSumSkill&) = default;

    std::vector<int> selectSkillTree = std::vector<int>(SelectionSlots, NoTree);  // By character type.
    std::vector<int> lerndSkill;                                                  // In the order of learning.

private:
    bool Knows(int skillID) const;
};

}  // namespace SummonerSkill

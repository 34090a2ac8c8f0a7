/*
 * Chooses a division's name by the player's side, builds its localisation key, and renders the
 * division as log text.
 */
#include "data/books/season/DivisionInfo.h"

#include "data/books/season/UserDivisionInfo.h"
#include "engine/core/Strings.h"

namespace Season {

const std::string& DivisionInfo::GetDivisionName(int group) const {
    // Any group but CampCK gets the hunter's name, NoCamp included.
    return group == CampCK ? name : lmName;
}

std::string DivisionInfo::GetRealDivisionName(int group) const {
    return "divisionname" + GetDivisionName(group);
}

std::string DivisionInfo::ToString() const {
    return Format("[ 段位名={0} id={1}  星数({2}-{3}) 升星={4} 保段={5} 新赛季={6} 新手保护={7}] ", name, id,
                  StarFloor(), StarPlat(), gradePt, protectPt, newSeasonID, isRookie());
}

}  // namespace Season

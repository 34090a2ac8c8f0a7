/*
 * Turns the stored group into a player type and renders the ranked state and season records as log
 * text.
 */
#include "data/books/season/UserDivisionInfo.h"

#include "engine/core/Strings.h"

namespace Season {

PlayerGroupType UserDivisionInfo::groupType() const {
    if (group == CampZarn) return PlayerGroupType::human;
    // Any value other than the two sides counts as not selected.
    return group == CampCK ? PlayerGroupType::chicken : PlayerGroupType::unselect;
}

std::string UserDivisionInfo::ToString() const {
    // The placeholders are numbered: the season is printed first although it is passed last.
    return Format("最后活跃赛季={6} 阵营={5} 段位={0} 星={1} 积分={2} 游戏={3} 胜利={4}", divisionID, star, honourPt,
                  gameCnt, winnerCnt, group, season);
}

std::string SeasonRecord::ToString() const {
    return Format("season={0} group={1} isWinner={2} dID={3} dName={4} star={5} game={6} win={7}", season, group,
                  isWinner, division, divisionName, star, gameCnt, winnerCnt);
}

}  // namespace Season

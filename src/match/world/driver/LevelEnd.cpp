/*
 * Keeps the last reported state of the hunter and of each chicken and derives from them whether
 * the match is over. Separately, a static function works out the local player's result, score and
 * coins from plain counts, without using those states.
 */
#include "match/world/driver/LevelEnd.h"

#include <algorithm>

namespace GameData {
namespace {

constexpr int MostCounted = 4;
// The fewest dead chickens that give the hunter the win: three of four, two of three, but one of
// two.
constexpr std::array lmWin_ckDead{0, 1, 1, 2, 3};  // By the number of chickens.
constexpr std::array score_winOrLose{10, -10};
constexpr std::array score_killOrOut{0, 5, 10, 15, 20};
constexpr std::array coin_winOrLose{25, 5};
constexpr std::array coin_killOrOutOne{15, 10};  // By side.
constexpr int coin_myOut = 15;

}  // namespace

LevelEnd::LevelEnd(int hunterId, const std::vector<int>& chickenIds) : lmState{hunterId} {
    for (const int id : chickenIds) list_ckState.push_back({id});
}

// An id that belongs to nobody changes no state; the answer is then the verdict on the states as
// they stand.
bool LevelEnd::SetAndCheakIsEnd(int netId, int state) {
    if (netId == lmState.netId) lmState.state = state;
    const auto chicken = std::ranges::find(list_ckState, netId, &PStateInfo::netId);
    if (chicken != list_ckState.end()) chicken->state = state;
    return CheakIsEnd();
}

bool LevelEnd::CheakIsEnd() const {
    if (lmState.state == Unlinked) return true;
    // Dead and Unlinked are negative, so the first test covers them together with a health of 0.
    const auto isFinished = [](const PStateInfo& chicken) { return chicken.state <= 0 || chicken.state == Escaped; };
    // all_of is true for an empty list, so without the first test a match with no chickens yet
    // would count as over.
    return !list_ckState.empty() && std::ranges::all_of(list_ckState, isFinished);
}

// A hunter with 3 of 4 dead and useWin 0 wins, with score {10, 15, 0} and coins {25, 45, 0}. A
// chicken who escaped that match loses, with one saved: score {-10, 5, 0} and coins {5, 10, 15}.
LevelEnd::ClientEndInfo LevelEnd::Client_GetMyEndInfo(CharGroupType side, int ckDeadNum, int ckCount, bool meIsOut,
                                                      int useWin) {
    const bool isHunter = side == CharGroupType::lm;
    const bool hunterWins = ckDeadNum >= lmWin_ckDead[std::clamp(ckCount, 0, MostCounted)];
    const int counted = std::clamp(isHunter ? ckDeadNum : ckCount - ckDeadNum, 0, MostCounted);

    ClientEndInfo info;
    info.group = isHunter ? 0 : 1;
    info.isWin = useWin == 1 || (useWin != -1 && hunterWins == isHunter);
    info.ckDeadNum = std::min(ckDeadNum, MostCounted);
    info.meIsOut = meIsOut;
    const int outcome = info.isWin ? 0 : 1;
    info.score = {score_winOrLose[outcome], score_killOrOut[counted], 0};
    info.coin = {coin_winOrLose[outcome], counted * coin_killOrOutOne[info.group], meIsOut ? coin_myOut : 0};
    return info;
}

}  // namespace GameData

#pragma once

#include <cstdint>

#include "engine/core/Describe.h"

// The small enumerations and records that the match, its authorities and its HUD all speak.

enum class LevelEventType { start, beHit, zero, hook, help, dead, goOut, gearOpen, gOpenNum, doorOpen };
ENUM_NAMES(LevelEventType, start, beHit, zero, hook, help, dead, goOut, gearOpen, gOpenNum, doorOpen)

// Where the chicken that is being rescued lies.
enum class CkHelpType { onFloor, onHong };

// How a match ended: by the server's settlement, on this client, by leaving early, or by a forced loss.
enum class MatchOverType { net, local, ckEarly, lose };

enum class MatchEscType { doorOpen, timeEnd, oneVs };
enum class MatchOwnEnd { dead, isOut };
enum class MatchWarningType { gOpen, door, lm, ck, boom };

// What a chicken's first button would do now.
enum class InteractState { none, heldByDog, bombInReach, carryingBomb };

// The small actions that share one request, Net_OnMyUpSome. The numbers are sent.
namespace SmallAction {
inline constexpr int TimeSkill = 0;
inline constexpr int ShooterAim = 1;
inline constexpr int ShowIdle = 2;
inline constexpr int HideIdle = 3;
inline constexpr int EscapePhase = 5;
}  // namespace SmallAction

// Rows of the two MVP tables.
namespace MvpRow {
inline constexpr int LmHit = 0;
inline constexpr int LmHook = 2;
inline constexpr int LmKill = 3;
inline constexpr int LmWin = 4;

inline constexpr int CkSkill = 0;
inline constexpr int CkNearHunter = 1;
inline constexpr int CkGearProgress = 2;
inline constexpr int CkRescue = 3;
inline constexpr int CkEscape = 4;
inline constexpr int CkWin = 5;
}  // namespace MvpRow

// One of the fixed phrases, and who said it.
struct MsgInfo {
    int SenderID = 0;
    uint8_t B = 0;  // The phrase.
};

// The points of a ranked match.
struct MatchRsltInfo {
    bool isWin = false;
    int hangUpPt = 0;
    int winnerPt = 0;
    int mvpPt = 0;
    int mulitCkRankCnt = 0;
    int outrunCK = 0;
};

// One player's line in the server's settlement.
struct NetPlayerSettelInfo {
    int NetID = 0;
    float MVPPoint = 0;
    float BehaviorPoint = 0;
    int Coin = 0;
    int Rank = 0;
    int RankClass = 0;
    int CreditPoint = 0;
    int16_t BattleLV = 0;
    int16_t BattleStar = 0;
    int16_t BattleHonor = 0;
};

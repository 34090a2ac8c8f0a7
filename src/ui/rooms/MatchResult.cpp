/*
 * Turns the end of a match into what the player's data keeps of it: score, stars, reward and box.
 * Book is the way in: it clears the last reward and books the stars, then takes either the offline
 * path, which works the reward out here, or the online one, which notes the room to ask. The
 * results go into LastData and the system data, and ranked points also go back to the caller.
 */
#include "ui/rooms/MatchResult.h"

#include <numeric>

#include "data/GManager.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "playerdata/LastData.h"
#include "playerdata/Manager.h"
#include "playerdata/progress/PD_UserSumLevel.h"
#include "playerdata/social/PD_Mail.h"
#include "playerdata/system/PD_System.h"
#include "match/MatchRoster.h"

namespace MatchResult {
namespace {

using GameData::GManager;
using PlayerData::GameBoxType;
using PlayerData::LastData;

constexpr uint8_t Lost = 0, Won = 1, Close = 2;  // The result codes.
constexpr int StarsForWin = 2, StarsForLoss = 1, StarsForDroppingOut = -1;
constexpr int StayingPoints = 5, WinnerPoints = 20, TeamPoints = 20, MostMvpPoints = 100;
constexpr int NoRoom = -1;

// A hunter's win is Won only with all chickens caught, and Close with one left. For the chickens,
// a loss is Lost if all were caught, and Close if one was not.
uint8_t ResultCode(const EndInfo& end) {
    const bool caughtAll = end.ckDeadNum >= MatchRoster::ChickenCount;
    if (end.group == MatchRoster::HunterGroup) return !end.isWin ? Lost : caughtAll ? Won : Close;
    return end.isWin ? Won : caughtAll ? Lost : Close;
}

GameBoxType BoxFor(const EndInfo& end) {
    return IsPersonalWin(end) ? GameBoxType::win : GameBoxType::lose;
}

MatchRsltInfo RankedPoints(const EndInfo& end, int myMvpPoints) {
    MatchRsltInfo points;
    points.isWin = end.isWin;
    points.outrunCK = MatchRoster::ChickenCount - end.ckDeadNum;
    if (LastData::Instance()->levelIsHong) return points;
    points.hangUpPt = StayingPoints;
    points.winnerPt = end.isWin ? WinnerPoints : 0;
    // The win's points are taken out so as not to count twice: 90 with a win gives 20 and 70, 15
    // with a win gives 20 and 0, and 130 with a loss gives 0 and 100.
    points.mvpPt = Clamp(myMvpPoints - points.winnerPt, 0, MostMvpPoints);
    points.mulitCkRankCnt = Random::Range(0, 2) * TeamPoints;
    return points;
}

void BookStars(const EndInfo& end) {
    const auto system = PlayerData::Manager::Instance()->System();
    // The flag is cleared as it is read, so a drop-out costs its star once, even in a match that
    // was won. Booking the same match again would count it as a win or a loss.
    const bool droppedOut = std::exchange(system->levelIsUnlink, false);
    system->SetStarLevelAdd(droppedOut ? StarsForDroppingOut : end.isWin ? StarsForWin : StarsForLoss);
}

void BookOffline(LastData& last, const EndInfo& end, const MatchRsltInfo& points) {
    last.gameReward.group = static_cast<uint8_t>(end.group);
    last.gameReward.isWin = ResultCode(end);
    last.gameReward.coin = static_cast<int16_t>(TotalCoins(end));
    last.gameReward.mvpPoint =
        static_cast<int16_t>(points.hangUpPt + points.winnerPt + points.mvpPt + points.mulitCkRankCnt);
    last.gameRewardBox = BoxFor(end);
    last.net_grInfo.have = false;
}

// The server knows the reward: only the room to ask about is noted.
void BookOnline(LastData& last, MatchOverType overType, const EndInfo& end) {
    LastData::NetGRInfo& room = last.net_grInfo;
    const bool hasRoom = room.roomId != NoRoom;
    // The room's note and the box stay as they were.
    if (hasRoom && overType == MatchOverType::lose) return;
    room.have = hasRoom && overType == MatchOverType::net;
    last.gameRewardBox = room.have ? BoxFor(end) : GameBoxType::no;

    const auto manager = PlayerData::Manager::Instance();
    const bool isOnline = GManager::Instance().runType == GameRunType::net && manager->GetDBClient();
    if (hasRoom && overType == MatchOverType::ckEarly && isOnline) {
        manager->Mail()->AddGameRecord(room.ip, room.roomId, room.t, GManager::Instance().roomType);
    }
}

}  // namespace

// A player who got out gets the winner's box even if the side lost, while ResultCode goes by the
// side alone.
bool IsPersonalWin(const EndInfo& end) {
    return end.isWin || end.meIsOut;
}

int TotalCoins(const EndInfo& end) {
    return std::accumulate(end.coin.begin(), end.coin.end(), 0);
}

int PaidCoins(MatchOverType overType, const EndInfo& end) {
    if (overType != MatchOverType::local) return TotalCoins(end);
    return LastData::CoinsPaid(TotalCoins(end), PlayerData::PD_UserSumLevel::Instance()->PlayerData().level);
}

std::optional<MatchRsltInfo> Book(MatchOverType overType, const EndInfo& end, int myMvpPoints) {
    LastData& last = *LastData::Instance();
    last.gameScore = {end.group, std::accumulate(end.score.begin(), end.score.end(), 0)};
    last.gameReward = {};
    BookStars(end);

    std::optional<MatchRsltInfo> points;
    if (overType == MatchOverType::local) {
        // Outside a local vs match the caller gets no points, and an offline reward is booked with
        // the default ones.
        if (GManager::Instance().roomType == GameRoomType::vs) points = RankedPoints(end, myMvpPoints);
        BookOffline(last, end, points.value_or(MatchRsltInfo{}));
    } else {
        BookOnline(last, overType, end);
    }
    return points;
}

}  // namespace MatchResult

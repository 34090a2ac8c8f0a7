/*
 * Copies backend records field by field into rule-book objects owned by the caller; members not
 * assigned here keep their old values.
 */
#include "backend/records/Converters.h"

#include "engine/core/Log.h"

void SeasonHelper::PlayerBtLvInfoToUDI(Season::UserDivisionInfo& udi, const PlayerBattleLvInfo& source) {
    udi.season = source.SeasonID;
    udi.group = source.PlayerType;
    udi.divisionID = source.BattleLv;
    udi.star = source.BattleStar;
    udi.honourPt = source.BattleHonor;
    udi.gameCnt = source.Game_Count;
    udi.winnerCnt = source.Win_Count;
    // Logged last, so that the line shows the values just copied.
    Log::Info("CopyFromPlayerBattleLv:{}", udi.ToString());
}

void MinerDataExterion::CopyDataFromUDMI(Miner::UserMinerData& lab, const UserMinerDataInfo& source) {
    lab.charType = source.CharType;
    lab.collectDT = source.CollectDT;
    lab.truboDT = source.TruboDT;
    lab.mCollectCnt = source.MCollectCnt;
}

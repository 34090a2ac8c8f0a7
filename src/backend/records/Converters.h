#pragma once

#include "backend/records/ProgressRecords.h"
#include "data/books/UserMinerData.h"
#include "data/books/season/UserDivisionInfo.h"

// From the backend's records to those of the rule books.

namespace SeasonHelper {
void PlayerBtLvInfoToUDI(Season::UserDivisionInfo& udi, const PlayerBattleLvInfo& source);
}

namespace MinerDataExterion {
void CopyDataFromUDMI(Miner::UserMinerData& lab, const UserMinerDataInfo& source);
}

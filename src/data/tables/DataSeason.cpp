/*
 * Serves the cached season pictures; both lookups compare the id stored in a record, so its
 * position matters only for the fallback.
 */
#include "data/tables/DataSeason.h"

#include "data/tables/Table.h"

const DataSeason& DataSeason::Instance() {
    return Table::CachedRecord<DataSeason>("AssetData/DataSeason");
}

const DataSeason::DivisionSpr& DataSeason::GetDivisionSpr(int divisionID) const {
    return Table::FindOrFirst(divisionInfos, &DivisionSpr::id, divisionID);
}

const DataSeason::SeasonSpr& DataSeason::GetSeasonSpr(int seasonID) const {
    return Table::FindOrFirst(seasonSprs, &SeasonSpr::seasonID, seasonID);
}

/*
 * Serves the cached table of miner looks, where a record is found by its charType, not its
 * position.
 */
#include "data/tables/DataMiner.h"

#include "data/tables/Table.h"

const DataMiner& DataMiner::Instance() {
    return Table::CachedRecord<DataMiner>("AssetData/DataMiner");
}

const DataMiner::MinerSprRes& DataMiner::GetMinerSprites(CharType ct) const {
    return Table::FindOrFirst(minerSprArray, &MinerSprRes::charType, ct);
}

/*
 * Loads the box table through the cache that Table keeps.
 */
#include "data/tables/DataBox.h"

#include "data/tables/Table.h"

const DataBox& DataBox::Instance() {
    return Table::CachedRecord<DataBox>("AssetData/DataBox");
}

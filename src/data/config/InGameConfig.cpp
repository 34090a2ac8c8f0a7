/*
 * Hands callers a mutable reference to the cached configuration record.
 */
#include "data/config/InGameConfig.h"

#include "data/tables/Table.h"

InGameConfig& InGameConfig::Config() {
    return Table::CachedRecord<InGameConfig>("InGameConfig");
}

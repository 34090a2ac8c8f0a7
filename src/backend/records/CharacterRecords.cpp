/*
 * Unpacks a talent mask, lowest byte first.
 */
#include "backend/records/CharacterRecords.h"

TalentMap TalentsOfMask(int64_t mask) {
    constexpr int TalentsInUse = 5;
    TalentMap talents;
    for (int index = 0; index < TalentsInUse; ++index) {
        // 0x23 gives key 2 and value 3; a zero byte claims key 0 if free.
        const auto entry = static_cast<uint8_t>(mask >> (8 * index));
        const int key = entry >> 4;
        if (!talents.Contains(key)) talents[key] = entry & 0x0F;
    }
    return talents;
}

#pragma once

#include "data/records/ItemId.h"

namespace ItemId {

// What the backend pays for so many spare pieces of an item: a power clip 12 rubies, a character piece 10, a body
// skin piece 350, a foot skin piece 20, and the pieces of a weapon skin 40 together, whatever their count.
constexpr int RecycleRubies(int itemId, int count) {
    if (itemId < 0) return 0;
    if (itemId < FirstCharPiece) return 12 * count;
    if (itemId < FirstSkinPiece) return 10 * count;
    switch ((itemId - FirstSkinPiece) / SkinsPerType) {
        case 0: return 350 * count;  // body
        case 1: return 20 * count;   // foot
        case 3: return 40;           // weapon: one price for the lot
        default: return 0;           // smoke, cookfire and beyond
    }
}

}  // namespace ItemId

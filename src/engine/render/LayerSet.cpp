/*
 * Builds a layer mask from words, applied one by one from left to right.
 */
#include "engine/render/LayerSet.h"

#include "engine/core/Strings.h"

LayerSet LayerSet::Parse(std::string_view text) {
    LayerMask mask = 0;
    bool isRemoving = false;
    for (const std::string_view word : SplitWords(text)) {
        if (word == "all") {
            mask = AllLayers;
        } else if (word == "except") {
            // Holds to the end of the text: "all except 18 22" clears bits 18 and 22.
            isRemoving = true;
        } else if (word != "none") {
            const int layer = ::Parse<int>(word);
            if (layer < 0 || layer > 31) throw FormatError{"layers run from 0 to 31"};
            mask = isRemoving ? mask & ~LayerBit(layer) : mask | LayerBit(layer);
        }
    }
    return mask;
}

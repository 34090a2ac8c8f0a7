#pragma once

#include <numeric>
#include <vector>

#include "engine/core/Containers.h"
#include "engine/core/Random.h"

// Draws `count` different entries, or all when there are fewer. Peers make the same draws and must agree.
inline std::vector<int> DrawDistinct(SeededRandom& random, int count, std::vector<int> candidates) {
    std::vector<int> drawn;
    while (Count(drawn) < count && !candidates.empty()) {
        const auto pick = candidates.begin() + random.Next(Count(candidates));
        drawn.push_back(*pick);
        candidates.erase(pick);
    }
    return drawn;
}

// 0, 1, ... for each entry of the list.
template <class List>
std::vector<int> IndexesOf(const List& list) {
    std::vector<int> indexes(list.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    return indexes;
}

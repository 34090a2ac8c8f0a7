/*
 * Draws lottery prizes from a table of what the player owns and collects the outcome as parallel
 * lists. DrawLottery picks a category and then a prize for each draw, while DrawLottery2 walks
 * through the free cells from a random start. Both take the request by value, so marking a prize
 * as owned affects later draws of that request but not the caller's table. All draws of one object
 * share the generator `roll`, so each call advances the sequence for the next.
 */
#include "data/books/lottery/LotteryCal.h"

#include <numeric>

#include "engine/core/Containers.h"
#include "engine/core/Strings.h"

namespace {

// Looked up by category with at(), so a request with a seventh category throws.
constexpr std::array CategoryWeights{20, 20, 20, 20, 20, 20};
// Looked up by rate class, which must lie between 0 and 4. The weight applies to each prize of the
// class, not to the class as a whole.
constexpr std::array RateClassWeights{1, 1, 1, 1, 1};
constexpr int Free = 0;
constexpr int Owned = 1;
constexpr int StartRolls = 100;

// The roll is kept beside the index because DrawPrize uses it again to choose a substitute.
struct Pick {
    int index;
    int rolled;
};

// The first entry whose running sum is at least the roll, which slightly favours the first entry over the last.
Pick PickWeighted(std::vector<int> weights, SeededRandom& roll) {
    // The sums replace the weights, so the last one is the total. Weights of 20, 20, 20 become 20,
    // 40, 60: a roll of 20 gives index 0 and a roll of 21 gives index 1. For an empty list the
    // index below wraps around and at() throws.
    std::partial_sum(weights.begin(), weights.end(), weights.begin());
    const int rolled = roll.Next(weights.at(weights.size() - 1));
    return {static_cast<int>(std::ranges::lower_bound(weights, rolled) - weights.begin()), rolled};
}

}  // namespace

// The lists and the count must grow together, because ToString uses the count as the bound for all
// four.
void LotteryOut::AddItem(int category, int idx, bool isExist, bool is2Token) {
    categorys.push_back(category);
    idxs.push_back(idx);
    isExists.push_back(isExist);
    is2Tokens.push_back(is2Token);
    ++count;
}

std::string LotteryOut::ToString() const {
    std::string text = Format("count:{0}\n", count);
    for (int i = 0; i < count; ++i) {
        text += Format("[category:{0:000}; idx:{1:000}; has:{2}; 2Token:{3}]\n", categorys[i], idxs[i], isExists[i],
                       is2Tokens[i]);
    }
    return text;
}

LotteryCal::LotteryCal(LotteryConfig config) : lotteryConfig(std::move(config)), roll(DateTime::Now().Millisecond()) {}

int LotteryCal::DrawCategory(int categoryCount) {
    std::vector<int> weights;
    for (int category = 0; category < categoryCount; ++category) weights.push_back(CategoryWeights.at(category));
    return PickWeighted(std::move(weights), roll).index;
}

void LotteryCal::DrawPrize(int category, std::vector<int>& owned, LotteryOut& results) {
    const auto rateOf = [&](int prize) { return lotteryConfig.GetRate(category, prize); };
    std::vector<int> weights;
    for (int prize = 0; prize < Count(owned); ++prize) weights.push_back(RateClassWeights.at(rateOf(prize)));
    auto [prize, rolled] = PickWeighted(std::move(weights), roll);

    if (owned[prize] == Owned) {
        std::vector<int> substitutes;
        for (int other = 0; other < Count(owned); ++other) {
            if (owned[other] == Free && rateOf(other) == rateOf(prize)) substitutes.push_back(other);
        }
        // No new number is drawn here. A roll of 7 with three substitutes takes the one at index
        // 1. Without substitutes the owned prize stays and is reported as a duplicate.
        if (!substitutes.empty()) prize = substitutes[rolled % Count(substitutes)];
    }
    // One step marks the prize for later draws and tells whether it was owned before.
    const bool isDuplicate = std::exchange(owned[prize], Owned) == Owned;
    results.AddItem(category, prize, isDuplicate, isDuplicate);
}

LotteryOut LotteryCal::DrawLottery(LotteryIn request) {
    LotteryOut results;
    for (int draw = 0; draw < request.lotteryCnt; ++draw) {
        const int category = DrawCategory(Count(request.userData));
        DrawPrize(category, request.userData[category], results);
    }
    return results;
}

LotteryOut LotteryCal::DrawLottery2(LotteryIn request) {
    const auto& table = request.userData;
    std::vector<std::pair<int, int>> freeCells;
    for (int category = 0; category < Count(table); ++category) {
        for (int prize = 0; prize < Count(table[category]); ++prize) {
            if (table[category][prize] != Owned) freeCells.emplace_back(category, prize);
        }
    }

    LotteryOut results;
    // With nothing free the answer is a single duplicate entry, whatever count was asked for.
    // Returning here also keeps an empty table away from the remainder below.
    if (freeCells.empty()) {
        results.AddItem(0, 0, true, true);
        return results;
    }

    const int start = roll.Next(StartRolls);
    const int firstCategory = start % Count(table);
    // One number sets both coordinates: a start of 47 with six categories gives category 5, and
    // with ten prizes there, prize 7. The lower limit of 1 avoids a division by zero in a category
    // without prizes.
    const std::pair firstCell{firstCategory, start % std::max(1, Count(table[firstCategory]))};
    // The cells were gathered in ascending order, as the search needs. If no free cell lies at or
    // after the start, the search gives the end and the order stays as it is, so the handout
    // begins with the first free cell.
    std::ranges::rotate(freeCells, std::ranges::lower_bound(freeCells, firstCell));
    // A request for more prizes than are free gets only the free ones, and a negative count gets
    // none.
    freeCells.resize(Clamp(request.lotteryCnt, 0, Count(freeCells)));
    for (const auto& [category, prize] : freeCells) results.AddItem(category, prize, false, false);
    return results;
}

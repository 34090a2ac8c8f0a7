#pragma once

#include "data/books/lottery/LotteryConfig.h"
#include "engine/core/Random.h"

struct LotteryIn {
    std::vector<std::vector<int>> userData;  // By category and prize: 1 when the player owns it, else 0.
    int lotteryCnt = 0;
};

// One entry a draw in each list.
struct LotteryOut {
    void AddItem(int category, int idx, bool isExist, bool is2Token);
    std::string ToString() const;

    int count = 0;
    std::vector<int> categorys;
    std::vector<int> idxs;
    std::vector<bool> isExists;   // The player owned the prize already.
    std::vector<bool> is2Tokens;  // It is paid in tokens instead.
};

// Draws prizes from a catalogue. A prize counts as owned for the later draws of the same request.
class LotteryCal {
public:
    explicit LotteryCal(LotteryConfig config);

    // Weighted by category, then by rate class. An owned prize is swapped for a free one of its class if there is one.
    // Throws std::out_of_range for a request that does not fit the catalogue or the weight tables.
    LotteryOut DrawLottery(LotteryIn request);
    // Hands out the free prizes in order from a random start, until none is left.
    LotteryOut DrawLottery2(LotteryIn request);

    LotteryConfig lotteryConfig;

private:
    int DrawCategory(int categoryCount);
    void DrawPrize(int category, std::vector<int>& owned, LotteryOut& results);

    SeededRandom roll;
};

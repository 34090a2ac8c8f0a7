/*
 * Draws three overlay buttons that write a random catalogue to the test file, read that file back,
 * and run a round of draws on what was read. Saving changes only the file, so a new catalogue
 * counts only after it has been loaded. A round needs a loaded catalogue, because the calculator
 * starts with an empty configuration.
 */
#include "devtools/LotteryTest.h"

#include <fmt/ranges.h>

#include "engine/core/DateTime.h"
#include "engine/render/Graphics.h"

namespace {
// Used both for the catalogue that is saved and for the lists of owned prizes passed to a draw, so
// the two agree in their number of categories.
constexpr int Categories = 6;
constexpr int SavedPrizes = 32, DrawnPrizes = 16;  // In each category.
constexpr int RateClasses = 5;
constexpr int SampleRolls = 10;
}  // namespace

DEFINE_COMPONENT(LotteryTest)

void LotteryTest::OnFirstFrame() {
    // A local generator seeded from the clock. Its rolls are only logged, and they don't advance
    // the one that mCal draws with.
    SeededRandom sample{DateTime::Now().Millisecond()};
    for (int roll = 0; roll < SampleRolls; ++roll) Log::Info("{}", sample.Next(100));
    Graphics::OnOverlay().Add(this, &LotteryTest::DrawButtons);
}

// Each call both draws a button and tells whether it was pressed, so the action runs in the middle
// of drawing. The rows start 50 apart and are 40 high, which leaves a gap of 10.
void LotteryTest::DrawButtons() {
    constexpr Vec2 Size{120, 40};
    if (Graphics::OverlayButton({{0, 0}, Size}, "Save File")) SaveFile();
    if (Graphics::OverlayButton({{0, 50}, Size}, "Load File")) LoadFile();
    if (Graphics::OverlayButton({{0, 100}, Size}, "Lottery")) Lottery();
}

void LotteryTest::SaveFile() const {
    LotteryConfig catalogue;
    // Makes 6 lists of 32 zeros, 192 entries in all. The loops below take references so that they
    // fill these entries in place.
    catalogue.rateStore.assign(Categories, std::vector<int>(SavedPrizes));
    for (std::vector<int>& category : catalogue.rateStore) {
        for (int& rateClass : category) rateClass = Random::Range(0, RateClasses);
    }
    // The same path that LoadFile reads.
    catalogue.Write2XMLFile(LotteryConfig::testFilePath, "1.0");
}

void LotteryTest::LoadFile() {
    // Loads into the configuration inside mCal and doesn't make a new LotteryCal, which would
    // start its generator afresh.
    mCal.lotteryConfig.LoadDataFromXML(LotteryConfig::testFilePath);
    Log::Info("{} categories", mCal.lotteryConfig.rateStore.size());
    for (const std::vector<int>& category : mCal.lotteryConfig.rateStore) Log::Info("{}", fmt::join(category, ","));
}

void LotteryTest::Lottery() {
    // Empty before the first load, and also after loading a file without categories. Either way no
    // draw is made.
    if (mCal.lotteryConfig.rateStore.empty()) return Log::Warning("Load the lottery's file first");
    // Six lists of 16 zeros, where zero stands for a prize not owned.
    const std::vector nothingOwned(Categories, std::vector<int>(DrawnPrizes));
    // The count is read at each press, so a changed lotteryCnt takes effect with the next one.
    Log::Info("{}", mCal.DrawLottery({nothingOwned, lotteryCnt}).ToString());
}

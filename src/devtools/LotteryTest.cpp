#include "devtools/LotteryTest.h"

#include <fmt/ranges.h>

#include "data/books/lottery/LotteryCal.h"
#include "engine/render/Graphics.h"

namespace {
constexpr int Categories = 6;
constexpr int SavedPrizes = 32, DrawnPrizes = 16;  // In each category.
constexpr int RateClasses = 5;
}  // namespace

DEFINE_COMPONENT(LotteryTest)

void LotteryTest::OnFirstFrame() {
    Graphics::OnOverlay().Add(this, &LotteryTest::DrawButtons);
}

void LotteryTest::DrawButtons() {
    constexpr Vec2 Size{120, 40};
    if (Graphics::OverlayButton({{0, 0}, Size}, "Save File")) SaveFile();
    if (Graphics::OverlayButton({{0, 50}, Size}, "Load File")) LoadFile();
    if (Graphics::OverlayButton({{0, 100}, Size}, "Lottery")) Lottery();
}

void LotteryTest::SaveFile() const {
    LotteryConfig catalogue;
    catalogue.rateStore.assign(Categories, std::vector<int>(SavedPrizes));
    for (std::vector<int>& category : catalogue.rateStore) {
        for (int& rateClass : category) rateClass = Random::Range(0, RateClasses);
    }
    catalogue.Write2XMLFile(LotteryConfig::testFilePath, "1.0");
}

void LotteryTest::LoadFile() {
    mLotteryCfg.LoadDataFromXML(LotteryConfig::testFilePath);
    Log::Info("{} categories", mLotteryCfg.rateStore.size());
    for (const std::vector<int>& category : mLotteryCfg.rateStore) Log::Info("{}", fmt::join(category, ","));
}

void LotteryTest::Lottery() const {
    if (mLotteryCfg.rateStore.empty()) return Log::Warning("Load the lottery's file first");
    const std::vector nothingOwned(Categories, std::vector<int>(DrawnPrizes));
    Log::Info("{}", LotteryCal{mLotteryCfg}.DrawLottery({nothingOwned, lotteryCnt}).ToString());
}

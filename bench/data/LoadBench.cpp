/*
 * Times how long game content takes to load into a fresh app, once for the books alone and once
 * for settings, tables, texts and books together. Each set is a plain function handed to
 * LoadContent, which runs it once a round on an app built off the clock.
 */
#include <optional>

#include "data/books/SummonerLevel.h"
#include "data/books/login/LoginRewardBook.h"
#include "data/books/quests/DailiQuestBook.h"
#include "data/books/season/SeasonBook.h"
#include "data/config/InGameConfig.h"
#include "data/config/ServiceConfigBook.h"
#include "data/goods/GoodsHelper.h"
#include "data/guide/DataBeginer.h"
#include "data/tables/DataBox.h"
#include "data/tables/DataChar.h"
#include "data/tables/DataEffect.h"
#include "data/tables/DataHelp.h"
#include "data/tables/DataIAPCommodity.h"
#include "data/tables/DataItem.h"
#include "data/tables/DataMiner.h"
#include "data/tables/DataSeason.h"
#include "data/tables/DataSkin.h"
#include "data/tables/DataSound.h"
#include "data/tables/DataSumSkill.h"
#include "data/tables/DataUI.h"
#include "data/tables/EquipmentData.h"
#include "data/text/DataLang.h"
#include "support/BenchApp.h"

namespace {

// The fold over the comma operator runs from left to right, so the order of the template arguments
// is the order of loading.
template <class... Content>
void LoadEach() {
    (Content::Instance(), ...);
}

void LoadBooks() {
    GoodsHelper::Instance()->Init();
    UserLoginReward::LoginRewardBook::Instance().LoadXml(XmlNode::Load("loginrewardbook"));
    LoadEach<Season::SeasonBook, DailiQuest::DailiQuestBook, SummonerLevel, SummonerSkill::SkillBook>();
}

void LoadEverything() {
    DataLang::SetLanguage(DataLang::LangType::english);
    InGameConfig::Config();
    ServiceConfigBook::LoadXML(XmlNode::Load("serviceconfigbook"));
    LoadEach<DataBeginer, DataBox, DataChar, DataEffect, DataHelp, DataIAPCommodity, DataItem, DataMiner, DataSeason,
             DataSkill, DataSkin, DataSound, DataSumSkill, DataUI, EquipmentData>();
    // The books are part of this set too, so its time includes what the Books benchmark measures
    // by itself.
    LoadBooks();
}

// Content loads once in an app's life, so every round needs a new app.
void LoadContent(benchmark::State& state, void (*load)()) {
    std::optional<BenchApp> app;
    for (auto _ : state) {
        state.PauseTiming();
        // The app of the round before is destroyed here, before the new one is built, so two never
        // exist at once.
        app.emplace();
        state.ResumeTiming();
        load();
    }
}
BENCHMARK_CAPTURE(LoadContent, Books, LoadBooks)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadContent, TablesTextsAndBooks, LoadEverything)->Unit(benchmark::kMillisecond);

}  // namespace

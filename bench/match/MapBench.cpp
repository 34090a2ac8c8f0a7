#include "data/GManager.h"
#include "engine/scene/Scene.h"
#include "support/BenchApp.h"

namespace {

// Reading the description, building the scene, baking the navigation mesh and setting the match up.
void MapLoad(benchmark::State& state) {
    BenchApp app;
    GameData::GManager::Instance().runType = GameRunType::local;
    GameData::GManager::Instance().sceneIndex = static_cast<int>(state.range());
    for (auto _ : state) {
        Scene::Load(GameData::GManager::MapScenes.at(state.range()));
        app.engine.Step();
    }
}

BENCHMARK(MapLoad)->DenseRange(0, Count(GameData::GManager::MapScenes) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

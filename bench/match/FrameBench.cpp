/*
 * Times match pictures on a generated farm, at three levels of detail and in the map view.
 * BuildFarm fills the scene with models whose meshes are child objects, and the camera rig comes
 * from its prefab. MatchFrame sets all this up, draws some pictures off the clock and then times a
 * step and a picture together.
 */
#include "engine/core/Random.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/Prefs.h"
#include "match/MatchLayers.h"
#include "match/world/camera/G_CameraCtrl.h"
#include "match/world/screen/G_ScreenSizeCtrl.h"
#include "support/BenchApp.h"

namespace {

constexpr float MapSide = 150;

Ref<SceneObject> AddModel(int layer, bool isStatic) {
    const Ref<SceneObject> object = SceneObject::Create();
    object->layer = layer;
    // Scenery is static and characters are not, since only the characters are moved between
    // pictures.
    object->Add<Model>()->isStatic = isStatic;
    return object;
}

void AddMesh(Ref<SceneObject> parent, Shape shape, Vec3 position, Vec3 scale) {
    const Ref<SceneObject> object = SceneObject::Create({}, parent);
    // The place is relative to the parent, so moving a character's body carries all its parts
    // along.
    object->SetLocalPosition(position);
    object->SetLocalScale(scale);
    object->Add<Mesh>()->shape = shape;
}

Vec3 Anywhere(float y) {
    const float x = Random::Range(-MapSide / 2, MapSide / 2);
    return {x, y, Random::Range(-MapSide / 2, MapSide / 2)};
}

// As much as a map holds: 200 walls, 3,500 props, 50 lamps, and five characters of 1,600 triangles in view.
std::vector<Ref<SceneObject>> BuildFarm() {
    AddMesh(AddModel(MatchLayer::Ground, true), Shape::plane, {}, Vec3{MapSide});
    const Ref<SceneObject> props = AddModel(MatchLayer::Wall, true);
    const Ref<SceneObject> blockers = AddModel(MatchLayer::SightBlocker, true);
    const Ref<SceneObject> clutter = AddModel(MatchLayer::Clutter, true);
    for (int i = 0; i < 200; ++i) {
        const Vec3 position = Anywhere(1.2f);
        // Even walls run along x and odd ones along z, by swapped sizes instead of a rotation.
        const Vec3 size = i % 2 == 0 ? Vec3{8, 2.4f, 0.8f} : Vec3{0.8f, 2.4f, 8};
        AddMesh(props, Shape::roundedBox, position, size);
        // Each wall is added twice at the same place and size, once to be seen as a wall and once
        // on the sight blockers' layer. Changing one alone would pull them apart.
        AddMesh(blockers, Shape::box, position, size);
    }
    for (int i = 0; i < 1000; ++i) AddMesh(props, Shape::cylinder, Anywhere(0.5f), Vec3{1});
    for (int i = 0; i < 2500; ++i) AddMesh(clutter, Shape::cone, Anywhere(0.2f), Vec3{0.4f});
    for (int i = 0; i < 50; ++i) SceneObject::Create()->Add<Light>()->object->SetPosition(Anywhere(3));

    std::vector<Ref<SceneObject>> characters;
    for (int i = 0; i < 5; ++i) {
        const Ref<SceneObject> body = characters.emplace_back(AddModel(MatchLayer::Character, false));
        for (int part = 0; part < 16; ++part) {
            AddMesh(body, Shape::sphere, Axis::Up + Random::InsideUnitSphere() * 0.7f, Vec3{0.6f});
        }
    }
    characters.front()->tag = "Player";
    return characters;
}

// One step and one finished picture at 1280 x 720, while the characters run in a circle.
void MatchFrame(benchmark::State& state, int level, bool inMapView) {
    BenchApp app;
    // The level is stored before the camera rig is created, so that it is already there for
    // whatever reads it at the start.
    Prefs::SetInt(G_ScreenSizeCtrl::PrefsKey, level);
    const std::vector<Ref<SceneObject>> characters = BuildFarm();
    Instantiate(Prefab{"Prefabs/Match/CameraRig"});
    // The rig gets one step before its camera control is switched to the map view.
    app.engine.Step();
    if (inMapView) Scene::Find<G_CameraCtrl>()->SwitchMapView();
    Graphics::UseOffscreenContext();

    Graphics::FrameStats most;
    const auto frame = [&] {
        // The angle grows by 20 degrees a second, so the circle of radius 25 takes 18 seconds. The
        // characters keep 2 apart along x: the last, with i = 4, is 8 from the first.
        const Vec3 center = Euler(0, Time::SinceStart() * 20, 0) * Axis::Forward * 25.0f;
        for (int i = 0; i < Count(characters); ++i) characters[i]->SetPosition(center + Axis::Right * (2.0f * i));
        app.engine.Step();
        Graphics::DrawFrame();
        // Without this wait, a picture's drawing could run on into the time of the next one.
        Graphics::Finish();
    };
    // Twenty pictures are drawn untimed, so that the costs of first use stay out of the result.
    for (int warmUp = 0; warmUp < 20; ++warmUp) frame();
    for (auto _ : state) {
        frame();
        // The two maxima are kept apart, so they may come from different pictures. The counters
        // show the heaviest load met, not the average.
        most.drawCalls = std::max(most.drawCalls, Graphics::LastFrame().drawCalls);
        most.triangles = std::max(most.triangles, Graphics::LastFrame().triangles);
    }
    state.counters["draw_calls"] = most.drawCalls;
    state.counters["triangles"] = most.triangles;
}

// The CPU column adds up the software renderer's threads.
void AsFrames(benchmark::internal::Benchmark* benchmark) {
    // The fixed count gives every variant the same 120 timed pictures, however slow it is.
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(120);
}

BENCHMARK_CAPTURE(MatchFrame, Full, G_ScreenSizeCtrl::Full, false)->Apply(AsFrames);
BENCHMARK_CAPTURE(MatchFrame, Low, G_ScreenSizeCtrl::Low, false)->Apply(AsFrames);
BENCHMARK_CAPTURE(MatchFrame, Lowest, G_ScreenSizeCtrl::Lowest, false)->Apply(AsFrames);
// The level is Full here as well, so this differs from the first variant only in the view.
BENCHMARK_CAPTURE(MatchFrame, MapView, G_ScreenSizeCtrl::Full, true)->Apply(AsFrames);

}  // namespace

/*
 * Times navigation, a step with moving characters, and the synthesis of a piece of music. The
 * first two share SpawnMap, which writes a random map as XML and instantiates it. Baking needs a
 * new map every round, while the characters roam a single one.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/Sound.h"
#include "engine/core/Random.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Prefab.h"
#include "engine/storage/Files.h"
#include "support/BenchApp.h"

namespace {

// The layer written as layer="12" on the walls of SpawnMap, and the one to which the characters'
// ray is limited. The two must change together, or the ray looks for walls on a layer that has
// none.
constexpr int WallLayer = 12;

// A braced list is evaluated from left to right, so x is drawn before z and a seed gives the same
// points with any compiler. The range ends 3 short of the ground's edge at 75.
Vec3 Anywhere() {
    return {Random::Range(-72.0f, 72.0f), 0, Random::Range(-72.0f, 72.0f)};
}

Ref<SceneObject> Spawn(std::string xml) {
    return Instantiate(XmlNode::Parse(std::move(xml), "bench"));
}

// As much as a large map holds, strewn over 150 by 150 metres.
Ref<SceneObject> SpawnMap() {
    // The fixed seed makes every call build the same map; without it the rounds would bake
    // different ones.
    Random::Seed(1);
    std::string xml =
        R"(<Object><NavSurface areas="Grass"/><BoxCollider name="Ground" pos="0 -0.5 0" extents="150 1 150"/>)";
    const auto strew = [&](int count, std::string_view element) {
        for (int index = 0; index < count; ++index) {
            const Vec3 at = Anywhere();
            // The element brings its tag name and own attributes, and this adds the place. The
            // turn is (index % 6) * 30, so it runs from 0 to 150 and starts again: index 7 gives
            // 30.
            xml += fmt::format(R"(<{} name="Thing" pos="{} 1 {}" rot="0 {} 0"/>)", element, at.x, at.z, index % 6 * 30);
        }
    };
    strew(500, R"(BoxCollider layer="12" extents="4 2 0.6")");
    strew(100, R"(BoxCollider isTrigger="true" extents="3 2 3")");
    strew(30, R"(NavObstacle extents="3 2 0.5")");
    strew(20, R"(NavArea area="Grass" extents="7 3 7")");
    strew(72, R"(ParticleSystem playOnCreate="false")");
    strew(8, R"(ParticleSystem loop="true" rate="20" startSpeed="1")");
    return Spawn(xml + "</Object>");
}

void BakeNavigationMesh(benchmark::State& state) {
    BenchApp app;
    for (auto _ : state) {
        state.PauseTiming();
        const auto map = SpawnMap();
        state.ResumeTiming();
        benchmark::DoNotOptimize(NavMesh::SamplePosition({}, 5));
        // The map goes before the next round spawns another, so maps do not pile up. Its removal
        // is timed along with the query.
        DestroyNow(map);
    }
}
BENCHMARK(BakeNavigationMesh)->Unit(benchmark::kMillisecond);

// Five characters roam the map, and each makes the queries of a player every step.
void StepFiveCharacters(benchmark::State& state) {
    // Declared before the engine, so that it is destroyed after it and the folder outlives its
    // user. The controller is written before any Animator asks for "Walk".
    TemporaryFolder folder;
    Files::Write(folder.Path() / "Walk.xml", R"(<Controller floats="MoveX" triggers="Hit">
      <State name="Move" blend="MoveX"><Point clip="Idle" at="0"/><Point clip="Run" at="1"/></State>
      <Any state="Move" when="Hit"/><Clip name="Idle" loop="true"/><Clip name="Run" loop="true"/></Controller>)");
    Engine engine{{.dataDir = folder.Path(), .extraAssetDirs = {folder.Path()}}};
    SpawnMap();
    std::vector<Ref<NavAgent>> agents(5);
    for (Ref<NavAgent>& agent : agents) {
        agent = Spawn(R"(<Object><NavAgent speed="8" acceleration="40"/><CapsuleCollider/><Animator controller="Walk"/>
          <ParticleSystem name="Prints" loop="true" ratePerMetre="1" startLifetime="3"/></Object>)")
                    ->Get<NavAgent>();
        agent->Warp(Anywhere());
    }
    for (auto _ : state) {
        for (const Ref<NavAgent> agent : agents) {
            // An agent under way is given its own destination again, so every step makes a
            // request; one without a path gets a new random goal and keeps roaming.
            agent->SetDestination(agent->HasPath() ? agent->Destination() : Anywhere());
            agent->Get<Animator>()->SetFloat("MoveX", Length(agent->Velocity()));
            const Vec3 position = agent->object->Position();
            benchmark::DoNotOptimize(agent->SamplePathPosition(AllAreas, 0.1f));
            benchmark::DoNotOptimize(
                Physics::Raycast(position + Axis::Up, agent->Velocity(), 1.6f, LayerBit(WallLayer)));
            benchmark::DoNotOptimize(Physics::SphereCastAll(position, 2, Axis::Right, 0));
        }
        engine.Step();
    }
}
BENCHMARK(StepFiveCharacters)->Unit(benchmark::kMicrosecond);

void SynthesizeLobbyMusic(benchmark::State& state) {
    BenchApp app;
    const Sound music = Sound::Parse("Sounds/Music/Lobby");
    for (auto _ : state) benchmark::DoNotOptimize(music.Synthesize());
}
BENCHMARK(SynthesizeLobbyMusic)->Unit(benchmark::kMillisecond);

}  // namespace

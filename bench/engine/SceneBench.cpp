/*
 * Times the scene's objects and components on generated crowds: a plain frame, a load from XML
 * with its removal, and a clone with its removal. Crowd writes the objects as XML, with
 * BenchWalker for those that do work and BenchProp for those that only hold fields.
 */
#include "engine/scene/Scene.h"
#include "support/BenchApp.h"

namespace {

class BenchWalker : public Component {
public:
    float speed = 0;
    Ref<SceneObject> hand;
    COMPONENT(BenchWalker, Component, speed, hand)

private:
    void OnCreate() override { StartRoutine(Think()); }

    void OnStep() override {
        // Movement follows the world's forward axis, so the walker's own rotation does not change
        // its course. Speed is per second: 3 with a step of 0.02 s moves it by 0.06.
        object->SetPosition(object->Position() + Axis::Forward * speed * Time::DeltaTime);
        // The reference is followed unchecked, so a walker must have its hand set before its first
        // step.
        benchmark::DoNotOptimize(hand->Position());
    }

    Routine Think() {
        for (;;) {
            benchmark::DoNotOptimize(Get<BenchWalker>());
            // This wait hands control back; without it the endless loop would never return.
            co_await Seconds{0.05};
        }
    }
};
DEFINE_COMPONENT(BenchWalker)

class BenchProp : public Component {
public:
    Color color;
    int detail = 0;
    COMPONENT(BenchProp, Component, color, detail)
};
DEFINE_COMPONENT(BenchProp)

constexpr int ObjectsPerWalker = 5;

// Of each five objects one steps, moves and has a routine; the others only have fields.
XmlNode Crowd(int64_t objectCount) {
    std::string xml = "<Object>";
    // The division rounds down: 500 gives 100 walkers, 7 gives one, and 0 leaves an empty root.
    // The root itself is not counted.
    for (int i = 0; i < objectCount / ObjectsPerWalker; ++i) {
        xml += fmt::format(R"(<BenchWalker name="walker{0}" pos="{0} 0 2" rot="0 90 0" speed="3" hand="arm/hand">
            <BenchProp name="body" scale="1 2 1" color="#ffeecc" detail="2"/>
            <BenchProp name="head" pos="0 1.5 0" color="#ffeecc"/>
            <BenchProp name="arm" pos="0.5 1 0"><BenchProp name="hand" pos="0 0 1" detail="1"/></BenchProp>
          </BenchWalker>)",
                           i);
    }
    return XmlNode::Parse(xml + "</Object>", "crowd.xml");
}

void FrameOfObjects(benchmark::State& state) {
    BenchApp app;
    Instantiate(Crowd(state.range(0)));
    for (auto _ : state) app.engine.Step();
}
// The run with 0 shows what a step costs without a crowd, to compare with the 500.
BENCHMARK(FrameOfObjects)->Arg(0)->Arg(500)->Unit(benchmark::kMicrosecond);

void LoadAndDestroyObjects(benchmark::State& state) {
    BenchApp app;
    for (auto _ : state) {
        DestroyNow(Instantiate(Crowd(state.range(0))));
        app.engine.Step();
    }
}
BENCHMARK(LoadAndDestroyObjects)->Arg(5000)->Unit(benchmark::kMillisecond);

void CloneAndDestroyObjects(benchmark::State& state) {
    BenchApp app;
    // The source stays in the scene, so each timed step also runs its own ten walkers.
    const Ref<SceneObject> source = Instantiate(Crowd(state.range(0)));
    for (auto _ : state) {
        Destroy(Instantiate(source));
        app.engine.Step();
    }
}
BENCHMARK(CloneAndDestroyObjects)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Times the interface on one generated HUD: a step in which no label is set, a step with one label
 * changing, and a hit test. The first two differ only in the label, so the gap between them is the
 * price of a changed text.
 */
#include "engine/core/Strings.h"
#include "engine/scene/Prefab.h"
#include "engine/widgets/Pointer.h"
#include "engine/widgets/Text.h"
#include "support/BenchApp.h"

namespace {

// Some five hundred widgets, with twenty layout groups and ten key bindings.
Ref<SceneObject> BuildHud() {
    std::string children;
    // Each round adds a price, a button with its hint, and nine rows, which makes 120 prefab
    // instances after ten rounds.
    for (int i = 0; i < 10; ++i) {
        children += R"(<Object name="Price" prefab="Widgets/Amount"/>
                       <Object name="Skill" prefab="Widgets/IconButton" KeyBinding.press="Q">
                         <Object name="Hint" prefab="Widgets/KeyHint"/>
                       </Object>)";
        for (int row = 0; row < 9; ++row) children += R"(<Object name="Row" prefab="Widgets/ListRow"/>)";
    }
    return Instantiate(XmlNode::Parse(Format(R"(<Canvas name="Hud">{0}</Canvas>)", children), "hud"));
}

void StepWithIdleHud(benchmark::State& state) {
    BenchApp app;
    BuildHud();
    for (auto _ : state) app.engine.Step();
}
BENCHMARK(StepWithIdleHud);

void StepWithChangingLabel(benchmark::State& state) {
    BenchApp app;
    const auto label = BuildHud()->Child<Text>("Price/Text");
    for (auto _ : state) {
        // The remainder keeps the text to three digits at most, while it still changes from frame
        // to frame: frame 1234 shows 234.
        label->SetText(std::to_string(Time::FrameCount() % 1000));
        app.engine.Step();
    }
}
BENCHMARK(StepWithChangingLabel);

void HitTestHud(benchmark::State& state) {
    BenchApp app;
    BuildHud();
    for (auto _ : state) benchmark::DoNotOptimize(Widgets::HitTest({5, 5}));
}
BENCHMARK(HitTestHud);

}  // namespace

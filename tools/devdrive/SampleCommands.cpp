#include <set>

#include "devtools/samples/EngageSamples.h"
#include "drive/ScriptRunner.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

// Commands for the sample scenes of henhouse-dev: each presses the buttons that the samples draw.

namespace {

std::set<std::string>& Skipped() {
    static std::set<std::string> labels;
    return labels;
}

std::vector<Ref<EngageSample>> Samples() {
    std::vector<Ref<EngageSample>> samples;
    for (const auto& root : Scene::Roots()) {
        for (const auto& sample : root->GetAllInChildren<EngageSample>()) samples.push_back(sample);
    }
    return samples;
}

// Presses the first button of that label that a sample of the scene shows.
void Press(ScriptRunner& runner, Arguments arguments) {
    const std::string label = arguments.Text();
    arguments.End();
    for (const auto& sample : Samples()) {
        if (sample->Press(label)) return runner.Step();
    }
    throw ScriptError{"no sample shows the button " + label};
}

// Leaves the button of that label out of press-all: one that opens another scene, say.
void Skip(ScriptRunner&, Arguments arguments) {
    Skipped().insert(arguments.Text());
}

// Presses each button that the scene's samples show, once each, in their order, taking the list afresh after each
// press, since a press may offer new buttons. Ends when no unpressed button is left.
void PressAll(ScriptRunner& runner, Arguments arguments) {
    arguments.End();
    std::set<std::string> pressed;
    int count = 0;
    for (bool found = true; found;) {
        found = false;
        for (const auto& sample : Samples()) {
            for (auto& [label, action] : sample->Buttons()) {
                if (pressed.contains(label) || Skipped().contains(label)) continue;
                pressed.insert(label);
                runner.Output() << "press " << label << "\n";
                action();
                ++count;
                found = true;
                break;
            }
            if (found) break;
        }
        if (found) runner.Step();
    }
    if (count == 0) throw ScriptError{"the scene shows no sample buttons"};
}

const DriveCommand press{"press LABEL", &Press};
const DriveCommand skip{"skip LABEL", &Skip};
const DriveCommand pressAll{"press-all", &PressAll};

}  // namespace

#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/storage/TemporaryFolder.h"

// A fresh headless app on an empty data folder. An error line that the test did not expect fails it.
// Fixtures under tests/assets/ are found before the game's content.
class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    void Step(int frames = 1);
    void Wait(float seconds);
    // Steps until the condition holds; false when the game time runs out first.
    [[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, float seconds = 30);

    // Loads the scene and runs its first frame.
    void LoadScene(std::string_view name);
    // Instantiates a prefab written in the test.
    Ref<SceneObject> Spawn(std::string_view xml, Ref<SceneObject> parent = {});
    // Adds or replaces a content file for this test: WriteAsset("Scenes/a.xml", "<Scene/>").
    void WriteAsset(std::string_view fileName, std::string_view content);

    // An error containing the text must be logged before the test ends, and may be any number of times.
    void ExpectError(std::string text);

    // Quits and starts again on the same data folder, with `options` as they are now.
    void Restart();

    EngineOptions options;
    std::unique_ptr<Engine> engine;

private:
    void Start();

    TemporaryFolder scratchDir;  // Holds the data folder and the written assets.
    std::vector<std::string> loggedErrors;
    std::vector<std::string> expectedErrors;
};

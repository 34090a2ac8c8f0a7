/*
 * Keeps one engine running on scratch folders and gathers the error lines it logs, which the
 * destructor holds against the texts given to ExpectError. Time passes in whole frames: Wait turns
 * seconds into a frame count, and WaitUntil tests its condition between frames. The constructor
 * and Restart share Start, so the options and both error lists carry over from one engine to the
 * next.
 */
#include "support/AppTest.h"

#include <fstream>

#include "engine/core/Strings.h"
#include "engine/scene/Content.h"

namespace fs = std::filesystem;

namespace {

int FramesIn(float seconds) {
    constexpr float Slack = 0.01f;  // Keeps a whole number of frames from rounding up.
    // If DeltaTime were 0.02, 0.1 s would give ceil(5 - 0.01) = 5 frames and 0.11 s ceil(5.5 -
    // 0.01) = 6.
    return static_cast<int>(std::ceil(seconds / Time::DeltaTime - Slack));
}

}  // namespace

AppTest::AppTest() {
    options.dataDir = scratchDir.Path() / "data";
    options.extraAssetDirs = {scratchDir.Path() / "assets", HENHOUSE_TEST_ASSETS};
    fs::create_directory(scratchDir.Path() / "assets");
    Start();
}

AppTest::~AppTest() {
    // Members die in reverse order of declaration, so without this the engine would outlive the
    // scratch folder and the error lists.
    engine.reset();
    for (const std::string& line : loggedErrors) {
        const auto foretells = [&](const std::string& text) { return Contains(line, text); };
        if (std::ranges::none_of(expectedErrors, foretells)) ADD_FAILURE() << "Unexpected error: " << line;
    }
    for (const std::string& text : expectedErrors) {
        EXPECT_THAT(loggedErrors, testing::Contains(testing::HasSubstr(text))) << "An expected error was not logged";
    }
}

void AppTest::Start() {
    engine = std::make_unique<Engine>(options);
    Log::OnLine().Add(Unowned, [this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error && IndexOf(loggedErrors, line) < 0) loggedErrors.emplace_back(line);
    });
}

void AppTest::Restart() {
    // Assigning in Start alone would build the new engine while the old one still had the data
    // folder.
    engine.reset();
    Start();
}

void AppTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step();
}

void AppTest::Wait(float seconds) {
    Step(FramesIn(seconds));
}

bool AppTest::WaitUntil(const std::function<bool()>& condition, float seconds) {
    // The condition is tested before the first step and again after the last: a budget of 2 frames
    // allows 3 tests.
    for (int framesLeft = FramesIn(seconds); !condition(); --framesLeft) {
        if (framesLeft <= 0) return false;
        Step();
    }
    return true;
}

void AppTest::LoadScene(std::string_view name) {
    Scene::Load(name);
    Step();
}

Ref<SceneObject> AppTest::Spawn(std::string_view xml, Ref<SceneObject> parent) {
    return Instantiate(XmlNode::Parse(std::string{xml}, "spawned.xml"), parent);
}

void AppTest::WriteAsset(std::string_view fileName, std::string_view content) {
    const fs::path path = scratchDir.Path() / "assets" / fileName;
    fs::create_directories(path.parent_path());
    EXPECT_TRUE(std::ofstream(path, std::ios::binary) << content << std::flush) << "Cannot write " << path;
    Content::ForgetCached();
}

void AppTest::ExpectError(std::string text) {
    expectedErrors.push_back(std::move(text));
}

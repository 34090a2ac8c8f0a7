#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/Input.h"
#include "support/AppTest.h"

class G_LevelControl;

// The whole game, worked by a patient player who finds the way from wherever the game is, through the real hit test.
class JourneyTest : public AppTest {
protected:
    // Starts the game anew on a data folder, online when a server is named, and taps through the title, until the
    // player's data is loaded.
    [[nodiscard]] testing::AssertionResult StartOn(const std::filesystem::path& dataDir,
                                                   const std::string& server = {});
    // Until the home screen can be used. A bot plays a running match to its end.
    [[nodiscard]] testing::AssertionResult GoHome();
    // From the home screen until a match has begun.
    [[nodiscard]] testing::AssertionResult EnterMatch(std::string_view sideButton);
    void HandOverToBot();
    // From the home screen into a match, which is cut short, and through its result back home.
    [[nodiscard]] testing::AssertionResult PlayShortMatch();

    // Every frame of the journey passes through here.
    virtual void Advance() { Step(); }

    static bool IsAtHome();
    static bool IsInMatch();  // Offline or online; a lesson is none.
    static bool ShowsResult();
    static std::string Whereabouts();  // The scene, the controls in view and the characters.

    // A folder beside the fixture's own data folder, with a copy of `source` in it.
    std::filesystem::path CopyOf(const std::filesystem::path& source);

    const std::filesystem::path profileDir = options.dataDir;

    // Touches the first of the widgets that is in view and not covered.
    bool TapFirstOf(std::initializer_list<std::string_view> paths);
    void Idle(int frames);

private:
    testing::AssertionResult ActUntil(const std::function<bool()>& isThere, const std::function<void()>& act);
    void TakeWayOut();
    bool AnswerQuestion();
    void Press(Key key);

    Ref<G_LevelControl> leftToBot;
    std::string declined;  // The question last refused on this leg of the journey.
};

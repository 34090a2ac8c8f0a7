#include <set>

#include <fmt/ranges.h>

#include "app/Launch.h"
#include "drive/Monkey.h"
#include "drive/game/LobbyScreens.h"
#include "e2e/reliability/JourneyTest.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "ui/framework/Screens.h"

namespace {

constexpr int Seeds = 6;
// The rest are seconds of game time.
constexpr float ShortestRun = 5 * 60;
constexpr float MenuTime = 150;
constexpr float MatchTime = 400;  // The match's clock has run out by then.
constexpr float LongestMatch = 900;
constexpr float ScreenTime = 15;
constexpr int LongestEncore = 90;
constexpr int StepsBetweenLooks = 10;

// HENHOUSE_MONKEY_SEED=100 moves the seeds on to 100, 101, ..., for a hunt.
int FirstSeed() {
    const char* const text = std::getenv("HENHOUSE_MONKEY_SEED");
    return text ? Parse<int>(text) : 1;
}

bool IsInLobby() {
    return Scene::Name() == "selection";
}

class MonkeyTest : public JourneyTest, public testing::WithParamInterface<int> {
protected:
    // False when the time runs out first.
    bool Rampage(
        float seconds, std::string_view goal = "encore", bool (*isThere)() = [] { return false; }) {
        const double start = Time::SinceStart();
        for (int step = 0; !isThere() && Time::SinceStart() < start + seconds; ++step) {
            monkey.Act();
            Step();
            engine->CancelQuit();
            if (step % StepsBetweenLooks == 0) {
                for (std::string& screen : OpenScreens()) worked.insert(std::move(screen));
            }
        }
        monkey.LetGo();
        secondsAtWork += static_cast<float>(Time::SinceStart() - start);
        fmt::print("seed {} after {:.0f} s, in {}: {}{}\n", GetParam(), secondsAtWork, Scene::Name(), goal,
                   isThere() ? " reached" : " (time is up)");
        return isThere();
    }

    Monkey monkey{GetParam()};
    float secondsAtWork = 0;
    std::set<std::string> worked;  // The screens that were open while the monkey was at work.
};
INSTANTIATE_TEST_SUITE_P(Seed, MonkeyTest, testing::Range(FirstSeed(), FirstSeed() + Seeds),
                         testing::PrintToStringParamName());

// Where the monkey dawdles it is helped on, so that every seed sees every stage whatever its luck. Each seed then
// starts it on its share of the lobby's screens, so that the seeds together work every one of them.
TEST_P(MonkeyTest, BreaksNothingInLobbyMatchAndResultAndLeavesAWayHome) {
    options.seed = GetParam();
    Restart();
    StartGame("frist");

    if (!Rampage(MenuTime, "lobby", IsInLobby)) {
        ASSERT_TRUE(GoHome());
    }
    if (!Rampage(MenuTime, "match", IsInMatch)) {
        ASSERT_TRUE(GoHome());
        ASSERT_TRUE(EnterMatch(GetParam() % 2 == 0 ? "Group/Btn_LM" : "Group/Btn_CK"));
    }
    if (!Rampage(MatchTime, "result", ShowsResult)) {
        HandOverToBot();  // A chicken that is neither found nor leaves keeps a match going.
        ASSERT_TRUE(WaitUntil(ShowsResult, LongestMatch)) << Whereabouts();
    }
    if (!Rampage(MenuTime, "lobby again", IsInLobby)) {
        ASSERT_TRUE(GoHome());
    }
    fmt::print("seed {} found alone: {}\n", GetParam(), fmt::join(worked, " "));

    const std::vector<LobbyScreen>& screens = LobbyScreens();
    for (size_t index = static_cast<size_t>(GetParam() % Seeds); index < screens.size(); index += Seeds) {
        const LobbyScreen& screen = screens[index];
        SCOPED_TRACE(screen.name);
        ASSERT_TRUE(GoHome());
        screen.open();
        ASSERT_THAT(OpenScreens(), testing::Contains(screen.name));
        Rampage(ScreenTime, fmt::format("started on {}", screen.name));
    }
    // Each seed stops it somewhere else.
    Rampage(std::max(ShortestRun - secondsAtWork, 0.0f) +
            static_cast<float>(SeededRandom{GetParam()}.Next(LongestEncore)));
    fmt::print("seed {} worked: {}\n", GetParam(), fmt::join(worked, " "));

    ASSERT_TRUE(GoHome());
    EXPECT_TRUE(PlayShortMatch());
}

// So that a new screen is worked by the monkey, or said to need a server.
TEST(LobbyScreensTest, NameEveryScreenOfTheRegistry) {
    std::set<std::string_view> named{ScreensOfTheServer().begin(), ScreensOfTheServer().end()};
    named.insert(ScreensOfOtherScenes().begin(), ScreensOfOtherScenes().end());
    for (const LobbyScreen& screen : LobbyScreens()) EXPECT_TRUE(named.insert(screen.name).second) << screen.name;
    for (const Screens::Entry& entry : Screens::All())
        EXPECT_TRUE(named.erase(entry.type->Name())) << entry.type->Name();
    EXPECT_THAT(named, testing::IsEmpty()) << "named, but not a screen";
}

}  // namespace

#include "app/Launch.h"
#include "drive/Monkey.h"
#include "e2e/reliability/JourneyTest.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"

namespace {

constexpr int Seeds = 6;
// The rest are seconds of game time.
constexpr float ShortestRun = 5 * 60;
constexpr float MenuTime = 150;
constexpr float MatchTime = 400;  // The match's clock has run out by then.
constexpr float LongestMatch = 900;
constexpr int LongestEncore = 90;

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
        while (!isThere() && Time::SinceStart() < start + seconds) {
            monkey.Act();
            Step();
            engine->CancelQuit();
        }
        monkey.LetGo();
        secondsAtWork += static_cast<float>(Time::SinceStart() - start);
        fmt::print("seed {} after {:.0f} s, in {}: {}{}\n", GetParam(), secondsAtWork, Scene::Name(), goal,
                   isThere() ? " reached" : " (time is up)");
        return isThere();
    }

    Monkey monkey{GetParam()};
    float secondsAtWork = 0;
};
INSTANTIATE_TEST_SUITE_P(Seed, MonkeyTest, testing::Range(FirstSeed(), FirstSeed() + Seeds),
                         testing::PrintToStringParamName());

// Where the monkey dawdles it is helped on, so that every seed sees every stage whatever its luck.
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
    // Each seed stops it somewhere else.
    Rampage(std::max(ShortestRun - secondsAtWork, 0.0f) +
            static_cast<float>(SeededRandom{GetParam()}.Next(LongestEncore)));

    ASSERT_TRUE(GoHome());
    EXPECT_TRUE(PlayShortMatch());
}

}  // namespace

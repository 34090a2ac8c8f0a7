/*
 * Checks how DNS answers become a region verdict and who gets to hear of it. The fixture replaces
 * the resolver with a table of canned answers and counts the lookups; a probe asks for two names,
 * so each one adds two. MakeCheck starts a probe or joins the running one, MakeCheckFast answers
 * from the last good verdict, and DNSResultHandler is raised when the verdict changes.
 * NetworkManager turns verdicts into region changes, which a failed probe does not cause.
 */
#include "sdk/core/web/RegionProbe.h"
#include "support/AppTest.h"

using namespace Zuv;
using Address = DnsLocationDetector::Address;

// The probe against a resolver of the test's: each name answers at once with what the test says, or never.
class RegionProbeTest : public AppTest {
protected:
    // The table is read at the moment of each lookup, so a test can change the answers between two
    // probes. The answer is delivered inside the resolve call itself.
    RegionProbeTest() {
        DnsLocationDetector::settings().resolve = [this](const std::string& name, auto done) {
            ++lookups;
            const auto found = answers.find(name);
            if (found == answers.end()) return;  // Silence.
            done(found->second);
        };
    }

    // An empty list still counts as an answer and ends the wait for that name. Only a name missing
    // from the table stays silent, so tests that want silence clear `answers`.
    void Answer(std::vector<Address> china, std::vector<Address> global) {
        answers[DnsLocationDetector::settings().chinaProbeHost] = std::move(china);
        answers[DnsLocationDetector::settings().globalProbeHost] = std::move(global);
    }

    // Runs a probe to its end; the verdict, and the game time it took.
    std::pair<DnsResult, float> Probe() {
        // Optional, so that "no verdict yet" can be told from a Faild verdict.
        std::optional<DnsResult> verdict;
        const float started = Time::SinceStart();
        DnsChecker::instance()->MakeCheck([&](DnsResult result) { verdict = result; });
        EXPECT_TRUE(WaitUntil([&] { return verdict.has_value(); }, 10));
        return {verdict.value_or(DnsResult::Faild), Time::SinceStart() - started};
    }

    std::map<std::string, std::vector<Address>> answers;
    int lookups = 0;
};

TEST_F(RegionProbeTest, AnswersAreScoredByTheResolversTheyName) {
    struct Case {
        std::vector<Address> china, global;
        DnsResult verdict;
    };
    // The flag marks an IPv6 address and has to match along with the text.
    const Address chinaV4{"223.5.5.5", false}, chinaV6{"2400:3200::1", true};
    const Address globalV4{"8.8.8.8", false}, globalV6{"2001:4860:4860::8888", true};
    const std::vector<Case> cases{
        {{chinaV4}, {}, DnsResult::China},
        {{}, {chinaV6}, DnsResult::China},
        {{}, {globalV6}, DnsResult::Global},
        {{globalV4}, {globalV6}, DnsResult::Global},
        {{{"8.8.8.8", true}}, {{"10.0.0.1", false}}, DnsResult::Faild},  // The family counts too.
        {{}, {}, DnsResult::Faild},
    };
    for (const Case& test : cases) {
        Answer(test.china, test.global);
        const auto [verdict, seconds] = Probe();
        EXPECT_EQ(verdict, test.verdict);
        EXPECT_LT(seconds, 1.0f) << "answered names need no waiting";
    }
}

TEST_F(RegionProbeTest, WithoutAnyAnswerTheProbeGivesUpAfterFiveSecondsAndFramesGoOn) {
    const int startFrame = Time::FrameCount();
    bool raised = false;
    DnsChecker::instance()->DNSResultHandler.Add(Unowned, [&](DnsResult) { raised = true; });
    const auto [verdict, seconds] = Probe();
    EXPECT_EQ(verdict, DnsResult::Faild);
    EXPECT_NEAR(seconds, 5.0f, 0.1f);
    // 295 frames in five seconds is 59 a second, which shows that waiting for the resolver did not
    // block the game loop.
    EXPECT_GE(Time::FrameCount() - startFrame, 295);
    EXPECT_FALSE(raised) << "Faild was already the verdict";
    // A failed verdict is not stored as the last successful one, so there is nothing yet for a
    // fast check to serve.
    EXPECT_FALSE(DnsChecker::instance()->m_lastSuccessfulResult);
}

TEST_F(RegionProbeTest, TheSystemResolverAnswersWithinFiveSecondsWithoutNetwork) {
    // An empty function makes the detector use the system's resolver instead of the table.
    DnsLocationDetector::settings().resolve = {};
    DnsChecker::RuntimeLoad();
    std::optional<DnsResult> verdict;
    DnsChecker::instance()->MakeCheck([&](DnsResult result) { verdict = result; });
    EXPECT_TRUE(WaitUntil([&] { return verdict.has_value(); }, 5.1f));
    EXPECT_EQ(verdict, DnsResult::Faild);
}

TEST_F(RegionProbeTest, ChecksShareTheRunningProbeAndOneAskedInACallbackWaitsForTheNext) {
    Answer({{"223.5.5.5", false}}, {});
    std::vector<std::string> heard;
    const Ref<DnsChecker> checker = DnsChecker::instance();
    checker->MakeCheck([&](DnsResult result) {
        heard.push_back(std::string{"first "} + ToString(result));
        answers.clear();
        Answer({}, {{"8.8.8.8", false}});
        // Asked while the first probe's callbacks are being delivered, with the answers already
        // swapped. Had this check joined that probe, it would have heard China.
        checker->MakeCheck([&](DnsResult next) { heard.push_back(std::string{"inner "} + ToString(next)); });
    });
    checker->MakeCheck([&](DnsResult result) { heard.push_back(std::string{"second "} + ToString(result)); });
    ASSERT_TRUE(WaitUntil([&] { return heard.size() >= 2; }, 2));
    // Exactly two entries: the second check shared the probe, and the inner one is still waiting
    // for its own.
    EXPECT_EQ(heard, (std::vector<std::string>{"first China", "second China"}));
    ASSERT_TRUE(WaitUntil([&] { return heard.size() >= 3; }, 2));
    EXPECT_EQ(heard.back(), "inner Global");
    // Two probes of two names each; the second check caused no lookups.
    EXPECT_EQ(lookups, 4);
}

TEST_F(RegionProbeTest, VerdictsBecomeRegionChangesAndTheLastGoodOneServesFastChecks) {
    const Ref<NetworkManager> network = NetworkManager::instance();
    std::vector<DnsResult> regions;
    std::vector<DnsResult> verdicts;
    network->evtNetworkLocationChanged.Add(Unowned, [&](DnsResult region) { regions.push_back(region); });
    DnsChecker::instance()->DNSResultHandler.Add(Unowned, [&](DnsResult result) { verdicts.push_back(result); });
    Answer({}, {{"8.8.8.8", false}});
    Probe();
    EXPECT_TRUE(regions.empty()) << "Global is where the watch starts";
    Answer({{"223.5.5.5", false}}, {});
    Probe();
    // Clearing the table silences both names, so the next probe times out as Faild. Listeners to
    // verdicts hear that, but the region stays China.
    answers.clear();
    Probe();
    EXPECT_EQ(verdicts, (std::vector{DnsResult::Global, DnsResult::China, DnsResult::Faild}));
    EXPECT_EQ(regions, (std::vector{DnsResult::China}));
    std::optional<DnsResult> fast;
    DnsChecker::instance()->MakeCheckFast([&](DnsResult result) { fast = result; });
    // The fast check calls back before it returns, so no waiting is needed here.
    EXPECT_EQ(fast, DnsResult::China) << "at once, though the last probe failed";
}

TEST_F(RegionProbeTest, AProbeRunsOnceAndAgainAMinuteAfterTheLast) {
    // A detector is good for one run: a second Start throws even though the first was answered at
    // once.
    DnsLocationDetector run{1};
    Answer({}, {});
    run.Start();
    EXPECT_THROW(run.Start(), std::logic_error);
    DnsChecker::instance()->Init();
    Step(2);
    // Two lookups from the detector above and two from the probe that Init starts.
    EXPECT_EQ(lookups, 4);
    Wait(59);
    EXPECT_EQ(lookups, 4);
    // After 59 seconds no new probe has run; 1.1 more pass the minute, and the next probe takes
    // the count from 4 to 6.
    Wait(1.1f);
    EXPECT_EQ(lookups, 6);
}

TEST_F(RegionProbeTest, ReachabilityIsReportedJustOverASecondIn) {
    std::vector<NetworkManager::NetworkReachability> seen;
    NetworkManager::instance()->evtNetworkReachabilityChanged.Add(Unowned, [&](auto state) { seen.push_back(state); });
    Wait(0.9f);
    EXPECT_TRUE(seen.empty());
    Wait(0.3f);
    EXPECT_EQ(seen, (std::vector{NetworkManager::NetworkReachability::ReachableViaLocalAreaNetwork}));
    // An unchanged state is not reported again, so the count stays at one.
    Wait(3);
    EXPECT_EQ(seen.size(), 1u);
}

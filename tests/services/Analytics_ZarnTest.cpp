/*
 * Checks which analytics events the game raises and when they are let through. RecordingHub turns
 * each event into a line of text and keeps the callback through which SDKs report, so a test can
 * play their part. It must be installed before Analytics_Zarn is first used, since that is when
 * start-up asks the hub for its SDKs. Events are dropped until the awaited SDKs have reported or
 * the wait has run out.
 */
#include "services/Analytics_Zarn.h"

#include "engine/core/Strings.h"
#include "services/ZarnZuvManager.h"
#include "support/AppTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RecordingHub : public AnalyticsHub {
public:
    std::set<std::string> GetAllIntegratedSDKs() const override { return sdks; }
    // As the framework's hub, it acts on the first request only.
    void InitSDKs(Callback<std::string, bool> onReport) override {
        // Later requests are counted but do not replace the first callback, so reports keep
        // reaching the one who asked first.
        if (initRequests++ == 0) report = onReport;
    }
    void LogEvent(const AnalyticsEvent& event) override {
        EXPECT_EQ(event.category, "Zarn");
        // A line reads action|label|value, followed by the data as key=value pairs, for instance
        // "Guise_Zarn||0 Skin=4 Weapon=2".
        std::string line = Format("{0}|{1}|{2}", event.action, event.label, event.value);
        for (const auto& [key, value] : event.data) {
            line += " " + key + "=" + std::visit([](const auto& item) { return ToText(item); }, value);
        }
        lines.push_back(line);
    }

    std::set<std::string> sdks;
    Callback<std::string, bool> report;
    int initRequests = 0;
    std::vector<std::string> lines;
};

class AnalyticsTest : public AppTest {
protected:
    AnalyticsTest() { AnalyticsHub::Install(&hub); }

    Analytics_Zarn& Started() {
        // With no SDKs in the hub there is nothing to await, so events pass right away. The
        // start-up events are cleared so that a test sees only its own.
        Analytics_Zarn& analytics = Analytics_Zarn::Instance();
        hub.lines.clear();
        return analytics;
    }

    RecordingHub hub;
};

TEST_F(AnalyticsTest, DropsEventsUntilTheAwaitedSdksHaveReported) {
    // The third SDK never reports and yet the start goes ahead, so it is not awaited. A reporting
    // twice counts once, and B's failure counts as a report. The quick match event raised too
    // early is lost, not queued.
    hub.sdks = {"A", "B", "RangersAppLogGASDKInfo"};
    Analytics_Zarn::Instance().Analytics_OnQuickMatch();
    hub.report("A", true);
    hub.report("A", true);
    Step(2);
    EXPECT_THAT(hub.lines, IsEmpty());
    hub.report("B", false);
    Step(2);
    EXPECT_THAT(hub.lines, ElementsAre("AppStart_CheckVersion|T02|1", "AppStart_LoginSuccess|T01|1"));
}

// The ad glue asks the hub to start its services too; after the catalogue's request it changes nothing.
TEST_F(AnalyticsTest, TheAdGlueAsksTheHubToStartItsServicesAfterTheCatalogue) {
    hub.sdks = {"A"};
    Analytics_Zarn::Instance();
    ASSERT_EQ(hub.initRequests, 1);
    ZarnZuvManager::Instance();
    EXPECT_EQ(hub.initRequests, 2);
    // This report still reaches the catalogue's callback, which is why the start completes.
    hub.report("A", true);
    Step(2);
    EXPECT_TRUE(Analytics_Zarn::Instance().IsInited());
}

TEST_F(AnalyticsTest, ASilentSdkDoesNotHoldUpTheStartForEver) {
    hub.sdks = {"A"};
    EXPECT_FALSE(Analytics_Zarn::Instance().IsInited());
    // Eleven seconds are longer than the start waits for an SDK that stays silent.
    Wait(11);
    EXPECT_TRUE(Analytics_Zarn::Instance().IsInited());
}

TEST_F(AnalyticsTest, NamesTheEventsOfAMatch) {
    Analytics_Zarn& analytics = Started();
    analytics.Analytics_OnMatchStart({MatchEntryType{2}, CharGroupType::ck, CharType::scout});
    analytics.Analytics_Guise_Zarn({"4", "2"});
    // "x" cannot be read as a number, so the call throws and leaves no line in the list below.
    EXPECT_THROW(analytics.Analytics_Guise_Chicken({CharType::hen, "x", "0"}), FormatError);
    analytics.Analytics_EndBattle_Person(true, 3, true);
    EXPECT_THAT(hub.lines,
                ElementsAre("StartBattle||0 Forces=1 CharType=2", "Mode_Start|2|1", "Role_Start|scout|1",
                            "Guise_Zarn||0 Skin=4 Weapon=2", "EndBattle_Zarn||0 Single_IsWin=True Single_KillCount=3",
                            "GameEnd||0 角色阵营=Zarn 联机状态=offline"));
}

TEST_F(AnalyticsTest, SomeEventsAreSentOnlyForSomeValuesOrOnce) {
    Analytics_Zarn& analytics = Started();
    // Skin 12 goes out as 3012. The smoke skin, the box account value 7 and the missing ad result
    // send nothing, and three tutorial skips leave a single event.
    analytics.Analytics_OnUnlockSkin(SkinType::weapon, 12);
    analytics.Analytics_OnUnlockSkin(SkinType::smoke, 1);
    analytics.Analytics_OnBoxAccount(7);
    analytics.Analytics_ADFinishState(std::nullopt, true);
    for (const int part : {0, 0, 2}) analytics.TutorialManagerV2_OnSkipTutorialEvent(part);
    EXPECT_THAT(hub.lines, ElementsAre("Weapon_Unlock|3012|1", "FTUE_5_Skip1||1"));
}

TEST_F(AnalyticsTest, AskingForAVideoAnswersThatNoneIsReady) {
    Started();
    int refusals = 0;
    const auto count = [&](const auto& result, bool isReady) { refusals += !result && !isReady; };
    ZarnZuvManager::Instance().WatchAD({Unowned, count}, ZarnADType::threeBox);
    // Checked without waiting, because the refusal arrives inside the WatchAD call; it counts only
    // with no result and the ready flag false.
    EXPECT_EQ(refusals, 1);
    EXPECT_THAT(hub.lines, ElementsAre("Ad_BtnClick|threeBox|1", "Ad_NotReady|未知渠道|1", "Zarn_AD|7|7"));
}

}  // namespace

#include "services/ZarnZuvManager.h"

#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/storage/DataFolder.h"
#include "sdk/engage/AdTest.h"

namespace {

using namespace Zuv;

class RewardRoad : public AdTest {
protected:
    ZarnZuvManager& Glue() {
        if (!served && !configSet) ServeConfig(std::nullopt);
        configSet = true;
        return ZarnZuvManager::Instance();
    }
    // Every outcome a screen gets, as "none/false" or "True Dummy/true".
    ZarnZuvManager::AdCallback Screen() {
        return {Unowned, [this](const std::optional<AdFinishResult>& result, bool isReady) {
                    outcomes.push_back((result ? std::string{result->IsSuccess ? "True " : "False "} + result->AdType
                                               : std::string{"none"}) +
                                       (isReady ? "/true" : "/false"));
                }};
    }
    std::string Records() const { return DataFolder::Read(ZarnZuvManager::RecordFile).value_or("<missing>"); }

    std::vector<std::string> outcomes;
};

TEST_F(RewardRoad, TheShippedGameOffersNoVideo) {
    EXPECT_FALSE(Glue().isVideoReady());
    Glue().WatchAD(Screen(), ZarnADType::修改名字);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"none/false"})) << "answered before WatchAD returns";
    EXPECT_EQ(Records(), "") << "made empty on the first run";
}

TEST_F(RewardRoad, TheTestProviderPlaysAndBooksTheWatch) {
    UseNetworks({{"DummyAdSDKInfo", ""}});
    std::vector<std::pair<float, std::string>> seen;
    const float start = Time::SinceStart();
    AdManager::instance()->EventVideoShowing.Add(
        Unowned, [&](const std::string& name) { seen.emplace_back(Time::SinceStart() - start, "show " + name); });
    ZarnZuvManager::OnVideoADFinishEvent().Add(
        Unowned, [&](const auto&, bool) { seen.emplace_back(Time::SinceStart() - start, "finish"); });
    ASSERT_TRUE(Glue().isVideoReady());
    Glue().WatchAD(Screen(), ZarnADType::threeBox);
    EXPECT_TRUE(outcomes.empty());
    Wait(3.1f);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].first, 0.2f, 0.02f);
    EXPECT_EQ(seen[0].second, "show Dummy");
    EXPECT_NEAR(seen[1].first, 3.0f, 0.02f);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"True Dummy/true"}));
    Step();
    const std::string text = Records();
    ASSERT_TRUE(text.starts_with("0,7,") && text.ends_with("\n")) << text;
    const ADLogInfo booked{std::string_view{text}.substr(0, text.size() - 1)};
    EXPECT_LT(std::abs((DateTime::Now() - booked.dt).TotalSeconds()), 1.5);
    EXPECT_EQ(Glue().Booked().size(), 1u);
    EXPECT_FALSE(Glue().IsLookingAtAd()) << "the outcome ends the advert";
}

// An ad module that cannot start is an error of its own: the manager is made all the same, and once the module starts
// on a later try, a watched video's end reaches the screen and is booked.
TEST_F(RewardRoad, AnAdModuleThatFailsToStartLeavesTheManagerListeningForALaterStart) {
    WriteAsset("Zuv/AdManagerConfig.txt", "{damaged");
    ExpectError("Starting the ad module");
    ZarnZuvManager* glue = nullptr;
    ASSERT_NO_THROW(glue = &Glue());
    EXPECT_FALSE(glue->isVideoReady());
    glue->WatchAD(Screen(), ZarnADType::threeBox);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"none/false"}));

    UseNetworks({{"DummyAdSDKInfo", ""}});
    Ads();
    ASSERT_TRUE(Glue().isVideoReady());
    Glue().WatchAD(Screen(), ZarnADType::threeBox);
    Wait(3.1f);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"none/false", "True Dummy/true"}));
    Step();
    EXPECT_EQ(Glue().Booked().size(), 1u);
}

TEST_F(RewardRoad, ARewardIsPaidOnce) {
    UseNetworks({{"AdMobAdSDKInfo", R"("AppId":"app","AdUnitIdVideo":"unit")"}});
    NetworkSide& admob = Side("com.zuv.admob");
    admob.ready = true;
    Glue().WatchAD(Screen(), ZarnADType::placetrubo);
    EXPECT_EQ(admob.heard.back(), "ShowVideoAd -");
    // A second screen asks while the first video shows: refused, and the first keeps its reward.
    Glue().WatchAD(Screen(), ZarnADType::GoldBox);
    admob.Say("OnVideoAdShow");
    admob.Say("OnVideoAdFinish", R"("success":true)");
    admob.Say("OnVideoAdFinish", R"("success":true)");
    EXPECT_EQ(outcomes, (std::vector<std::string>{"none/false", "True AdMob/true"}));
    Step(3);
    ASSERT_EQ(Glue().Booked().size(), 1u);
    EXPECT_EQ(Glue().Booked().front().aDType, ZarnADType::placetrubo);
    // A video closed early pays nothing and books nothing.
    Glue().WatchAD(Screen(), ZarnADType::placetrubo);
    admob.Say("OnVideoAdFinish", R"("success":false)");
    EXPECT_EQ(outcomes.back(), "False AdMob/true");
    Step();
    EXPECT_EQ(Glue().Booked().size(), 1u);
}

// Plays AdMob's SDK with a video always loaded, and the profile's reconnection answering only when told to.
class RewardRoadOverASlowLink : public RewardRoad {
protected:
    RewardRoadOverASlowLink() {
        UseNetworks({{"AdMobAdSDKInfo", R"("AppId":"app","AdUnitIdVideo":"unit")"}});
        Side("com.zuv.admob").ready = true;
        ZarnZuvManager::Relinks().relink = [this](std::function<void(bool)> done) {
            relinks.push_back(std::move(done));
        };
    }
    void Ended(bool success) {
        Side("com.zuv.admob").Say("OnVideoAdFinish", success ? R"("success":true)" : R"("success":false)");
    }
    void Relinked() {
        for (auto& done : std::exchange(relinks, {})) done(true);
    }
    std::vector<std::function<void(bool)>> relinks;
};

// A network may report a video's end twice, or once more after the time-out: one video pays one outcome, the first
// it reported. The link is mended before each outcome, so a second report may come while the first one waits.
TEST_F(RewardRoadOverASlowLink, LateOrRepeatedEndsOfAVideoPayNothingMore) {
    // Closed early, then said to be complete after all: the failure stands.
    Glue().WatchAD(Screen(), ZarnADType::placetrubo);
    Ended(false);
    Ended(true);
    Relinked();
    EXPECT_EQ(outcomes, std::vector<std::string>{"False AdMob/true"});

    // Complete, and said so twice, and once more after the link was back.
    Glue().WatchAD(Screen(), ZarnADType::placetrubo);
    Ended(true);
    Ended(true);
    Relinked();
    Ended(true);
    Relinked();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"False AdMob/true", "True AdMob/true"}));

    // Past the play time-out the next show may start; the late end of the first still reaches its screen, once.
    Glue().WatchAD(Screen(), ZarnADType::GoldBox);
    Wait(31);
    EXPECT_FALSE(Ads().IsShowingVideoAd());
    Ended(true);
    Relinked();
    Ended(true);
    Relinked();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"False AdMob/true", "True AdMob/true", "True AdMob/true"}));
    Step(3);
    ASSERT_EQ(Glue().Booked().size(), 2u);
    EXPECT_EQ(Glue().Booked().back().aDType, ZarnADType::GoldBox);
}

// An outcome that waits for the link is not that of the next video, which another screen starts meanwhile.
TEST_F(RewardRoadOverASlowLink, AnOutcomeWaitingForTheLinkIsNotTheNextVideos) {
    Glue().WatchAD(Screen(), ZarnADType::placetrubo);
    Ended(false);
    Glue().WatchAD(Screen(), ZarnADType::placebonus);
    Relinked();
    EXPECT_TRUE(outcomes.empty()) << "the second video has not ended";
    Ended(true);
    Relinked();
    EXPECT_EQ(outcomes, std::vector<std::string>{"True AdMob/true"});
    Step(3);
    ASSERT_EQ(Glue().Booked().size(), 1u);
    EXPECT_EQ(Glue().Booked().front().aDType, ZarnADType::placebonus);
}

TEST_F(RewardRoad, ThreeBoxRatesFollowTheRecentWatches) {
    const DateTime now = DateTime::Now();
    const auto line = [](int type, DateTime when) { return "0," + std::to_string(type) + "," + when.ToString(); };
    struct Case {
        std::string name;
        std::vector<std::string> lines;
        std::string setting;
        int roll;
        bool offered;
    };
    const std::vector<Case> cases{
        {"none yet", {}, "48,80,60,40,20,0", 79, true},
        {"rate is strictly above", {}, "48,80,60,40,20,0", 80, false},
        {"one recent", {line(0, now.AddHours(-1))}, "48,80,60,40,20,0", 59, true},
        {"four recent never",
         {line(0, now.AddHours(-1)), line(3, now.AddHours(-2)), line(9, now.AddHours(-3)), line(7, now.AddHours(-47))},
         "48,80,60,40,20,0",
         0,
         false},
        {"old and other events do not count",
         {line(0, now.AddHours(-49)), "1,0," + now.ToString()},
         "48,80,60,40,20,0",
         79,
         true},
        {"a bad line is skipped", {"0,x,yesterday", line(0, now.AddHours(-1))}, "48,80,60,40,20,0", 59, true},
        {"a malformed setting falls back", {}, "48;80", 79, true},
        {"a short window", {line(0, now.AddHours(-2))}, "1,50,0", 49, true},
        // The backend's numbers that no such setting can mean fall back too, rather than turning into a float that
        // is not a number or beyond one.
        {"a rate that is not a number", {}, "48,nan", 79, true},
        {"hours that are not a number", {line(0, now.AddHours(-1))}, "nan,80,0", 59, true},
        {"a rate beyond a float", {}, "48,1e300", 79, true},
        {"hours without end", {line(0, now.AddHours(-1))}, "inf,80,0", 59, true},
    };
    for (const auto& [name, lines, setting, roll, offered] : cases) {
        SCOPED_TRACE(name);
        std::string text;
        for (const auto& each : lines) text += each + "\n";
        DataFolder::Write(ZarnZuvManager::RecordFile, text);
        ZarnZuvManager::Release();
        Step();
        ZarnZuvManager::ThreeBoxRoll() = [roll] { return roll; };
        EXPECT_EQ(Glue().CanPresentThreeBoxAD(setting), offered);
    }
}

// A record's numbers come from the disk: one that no watch can have booked makes the line unreadable, rather than
// turning into a kind of video beyond the enumeration or a number that does not fit.
TEST_F(RewardRoad, ARecordWithANumberOutOfRangeOrNotWholeIsUnreadable) {
    const std::string when = DateTime::Now().ToString();
    for (const char* numbers : {"0,nan", "0,inf", "0,-1", "0,11", "0,2.5", "0,1e300", "nan,0", "-inf,0", "1e10,0",
                                "-2147483649,0", "0.5,0"}) {
        EXPECT_THROW(ADLogInfo{std::string{numbers} + "," + when}, FormatError) << numbers;
    }
    const ADLogInfo read{"3,10," + when};
    EXPECT_EQ(read.aDType, ZarnADType::placebonus);
    EXPECT_EQ(read.eventType, 3) << "an event of another kind is kept and counts for nothing";
    EXPECT_EQ(ADLogInfo{"0.0,7e0," + when}.aDType, ZarnADType::threeBox) << "a whole number written another way";
}

TEST_F(RewardRoad, VoiceChatKeepsThePlayersChoices) {
    bool mic = true, speaker = false;  // the player muted the microphone only
    auto& voice = ZarnZuvManager::Voice();
    voice.inMatch = [] { return true; };
    voice.getMicrophoneMute = [&] { return mic; };
    voice.getSpeakerMute = [&] { return speaker; };
    voice.setMicrophoneMute = [&](bool mute) { mic = mute; };
    voice.setSpeakerMute = [&](bool mute) { speaker = mute; };
    Glue();
    engine->SetFocused(false);
    Step();
    EXPECT_TRUE(mic && speaker);
    engine->SetFocused(true);
    Step();
    EXPECT_TRUE(mic);
    EXPECT_FALSE(speaker);
}

TEST_F(RewardRoad, PausingMutesAgainOnceTheAdvertEnded) {
    UseNetworks({{"DummyAdSDKInfo", ""}});
    bool mic = false, speaker = false;
    auto& voice = ZarnZuvManager::Voice();
    voice.setMicrophoneMute = [&](bool mute) { mic = mute; };
    voice.setSpeakerMute = [&](bool mute) { speaker = mute; };
    Glue().WatchAD(Screen(), ZarnADType::dailyBox);
    engine->SetPaused(true);
    Step();
    EXPECT_FALSE(mic || speaker) << "an advert on screen leaves the chat alone";
    engine->SetPaused(false);
    Wait(3.1f);
    engine->SetPaused(true);
    Step();
    EXPECT_TRUE(mic && speaker);
    engine->SetPaused(false);
    Step();
}

}  // namespace

namespace {

// A finished video's outcome waits for the backend link: each failed reconnection starts another, three failures
// open the reconnect dialog with the outcome still held, and the first success hands it on, once.
TEST_F(RewardRoad, TheOutcomeWaitsForTheLink) {
    UseNetworks({{"DummyAdSDKInfo", ""}});
    std::deque<bool> answers;
    int tries = 0, dialogs = 0;
    ZarnZuvManager::Relinks().relink = [&](std::function<void(bool)> done) {
        ++tries;
        const bool linked = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        done(linked);
    };
    ZarnZuvManager::Relinks().openDialog = [&] { ++dialogs; };
    int events = 0;
    ZarnZuvManager::OnVideoADFinishEvent().Add(Unowned, [&](const auto&, bool) { ++events; });

    Glue().ReLink(true);
    EXPECT_TRUE(outcomes.empty()) << "no video has finished yet";
    ASSERT_TRUE(Glue().isVideoReady());
    answers = {false, false, false};
    Glue().WatchAD(Screen(), ZarnADType::threeBox);
    Wait(3.1f);
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(outcomes.empty()) << "held while the link is down";
    EXPECT_EQ(Glue().RelinkAttempts(), 0);

    struct Case {
        std::deque<bool> answers;
        int tries;
        size_t outcomes;
    };
    const std::vector<Case> cases{
        {{false, true}, 2, 1},  // handed on after the second try
        {{true}, 1, 1},         // nothing is left to hand on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tries);
        answers = c.answers;
        tries = 0;
        Glue().ReLink(false);
        EXPECT_EQ(tries, c.tries);
        EXPECT_EQ(dialogs, 1);
        EXPECT_EQ(outcomes.size(), c.outcomes);
        EXPECT_EQ(Glue().RelinkAttempts(), 0);
    }
    EXPECT_EQ(outcomes.back(), "True Dummy/true");
    Step(3);
    EXPECT_EQ(Glue().Booked().size(), 1u);
    EXPECT_EQ(events, 1) << "daily quests count the watch once";

    // A link that is fine answers at once, and the outcome comes in the same frame as the video's end.
    answers = {true, true, true};
    tries = 0;
    Wait(5.5f);
    ASSERT_TRUE(Glue().isVideoReady());
    Glue().WatchAD(Screen(), ZarnADType::threeBox);
    Wait(3.1f);
    EXPECT_EQ(tries, 1);
    EXPECT_EQ(outcomes.size(), 2u);
}

}  // namespace

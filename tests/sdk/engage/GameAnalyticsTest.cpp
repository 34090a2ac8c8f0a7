/*
 * Runs the GameAnalytics sender against a local HTTP peer and checks what it uploads, when, and
 * what survives a restart. The fixture sets up the peer's answers and points the settings at it; a
 * test then starts the hub, logs events and moves time forward with Wait until an upload is due.
 * Events gather in a pending list that is posted as one signed batch about every ten seconds,
 * which is why waits such as 9.5 and 10.5 seconds sit on either side of that mark. Batches reads
 * everything the peer has received, so a test that restarts calls ForgetRequests first.
 */
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <limits>

#include "sdk/core/Helper.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/SdkTest.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/engage/AnalyticsTestSettings.h"
#include "sdk/engage/analytics/GameAnalytics.h"
#include "sdk/engage/analytics/ZuvAnalytics.h"
#include "support/HttpPeer.h"

namespace {

using namespace Zuv;

// Must equal the "app_secret" in the fixture's record, or every signature check fails.
constexpr std::string_view Secret = "s3cret";

// The signature a GameAnalytics server expects: Base64 of HMAC-SHA256 over the body with the secret key.
std::string Signature(const std::string& body) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), Secret.data(), static_cast<int>(Secret.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest, &length);
    // Only the first `length` bytes were written, 32 for SHA-256; the buffer is larger, so its
    // full size must not be encoded.
    return Helper::Base64Encode({reinterpret_cast<const char*>(digest), length});
}

class GameAnalytics : public SdkTest {
protected:
    GameAnalytics() {
        peer.When("POST", "/v2/gamekey/init").Answer(200, R"({"enabled":true})");
        peer.When("POST", "/v2/gamekey/events").Answer(200, "{}");
        UseAddress(peer.Url(""));
        WriteAsset("Zuv/AnalyticsManagerConfig.txt",
                   ManagerSettings(R"({"$type": "Zuv.GameGASDKInfo", "IsActive": true, "app_id": "gamekey",
                                         "app_secret": "s3cret"})"));
    }

    // Replaces the whole common settings asset. The tests call it before InitSDKs, so that the
    // start finds the new address.
    void UseAddress(const std::string& url) {
        WriteAsset("Zuv/CommonConfig.txt", R"({"ZuvFramework": {"gameanalyticsurl": ")" + url + R"("}})");
    }

    static SDK::ZuvGameAnalyticsEventLogger& Sender() { return *SDK::ZuvGameAnalyticsEventLogger::instance(); }

    // The event batches posted so far, each checked to be signed.
    std::vector<boost::json::array> Batches() {
        // Unlike a queue, this list is built anew from all requests on each call, so earlier
        // batches show up again and the count only grows until ForgetRequests.
        std::vector<boost::json::array> batches;
        for (const auto& request : peer.Requests()) {
            if (request.Path() != "/v2/gamekey/events") continue;
            // The signature is checked over the body exactly as received; parsing and writing it
            // out again could change the bytes.
            EXPECT_EQ(request.Header("Authorization"), Signature(request.body));
            EXPECT_EQ(request.Header("Content-Type"), "application/json");
            batches.push_back(boost::json::parse(request.body).as_array());
        }
        return batches;
    }

    static std::vector<int64_t> TransactionNumbers(const boost::json::array& batch) {
        std::vector<int64_t> numbers;
        // Only purchases carry a transaction number, so other events are passed over before the
        // field is read.
        for (const auto& event : batch)
            if (event.at("category") == "business") numbers.push_back(event.at("transaction_num").as_int64());
        return numbers;
    }

    HttpPeer peer;
};

TEST_F(GameAnalytics, AFreshInstallPostsSignedEventsTenSecondsAfterStartInSessionTwo) {
    ZuvAnalytics::InitSDKs(nullptr);
    Wait(9.5f);
    ASSERT_EQ(peer.Requests().size(), 1u) << "only the init request before the first upload";
    EXPECT_EQ(peer.Requests()[0].Path(), "/v2/gamekey/init");
    EXPECT_EQ(peer.Requests()[0].Header("Authorization"), Signature(peer.Requests()[0].body));
    // Brings the total to 10.5 seconds, just past the first upload.
    Wait(1);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    const auto& start = batches[0].at(0).as_object();
    EXPECT_EQ(start.at("category"), "user");
    EXPECT_EQ(start.at("session_num"), 2) << "start-up stores 1 and the hub's session start makes it 2";
    EXPECT_EQ(start.at("v"), 2);
    EXPECT_EQ(start.at("platform"), "android");
    EXPECT_EQ(start.at("sdk_version"), "rest api v2");
    // Boost.JSON keeps members in the order they were inserted, so the first key shows what was
    // written first.
    EXPECT_EQ(start.begin()->key(), "device") << "the annotations come first";
}

TEST_F(GameAnalytics, DesignEventsAreNamedByCategoryActionAndLabel) {
    ZuvAnalytics::InitSDKs(nullptr);
    auto& provider = *ZuvAnalytics::Provider(GASDKEnum::GameGASDKInfo);
    struct Case {
        Table data;
        std::string eventId;
        std::optional<double> value;
    };
    // The id is category, action and label joined by colons. A missing category or action is
    // replaced by its own key name, and a missing label leaves the final colon, as in "C:A:". Text
    // such as "many" and infinite or NaN numbers lose only the value; the event itself stays.
    const std::vector<Case> cases{
        {{{"category", "Zarn"}, {"action", "GameEnd"}, {"value", 1}}, "Zarn:GameEnd:", 1.0},
        {{{"label", "L"}}, "category:action:L", std::nullopt},
        {{{"category", "C"}, {"action", "A"}, {"value", "many"}}, "C:A:", std::nullopt},
        {{{"category", "C"}, {"action", "A"}, {"value", "inf"}}, "C:A:", std::nullopt},
        {{{"category", "C"}, {"action", "A"}, {"value", "nan"}}, "C:A:", std::nullopt},
        {{{"category", "C"}, {"action", "A"}, {"value", -std::numeric_limits<double>::infinity()}},
         "C:A:",
         std::nullopt},
        {{{"category", "C"}, {"action", "A"}, {"platform", "mine"}}, "C:A:", std::nullopt},
    };
    for (const auto& row : cases) provider.LogEvent("ignored", row.data);
    const auto& pending = Sender().PendingEvents();
    // One more than the cases, because the session start put its own event first; that is also why
    // the loop reads at + 1.
    ASSERT_EQ(pending.size(), cases.size() + 1);
    for (size_t at = 0; at < cases.size(); ++at) {
        const auto& event = pending[at + 1];
        EXPECT_EQ(event.at("event_id"), cases[at].eventId.c_str());
        EXPECT_EQ(event.contains("value"), cases[at].value.has_value()) << cases[at].eventId;
        if (cases[at].value) {
            // The JSON number may be held as an integer or a double, and to_number accepts both.
            EXPECT_EQ(event.at("value").to_number<double>(), *cases[at].value);
        }
        EXPECT_EQ(event.at("platform"), "android") << "an own key does not replace an annotation";
    }
}

// A design value that is no finite number is left out, so that the events kept for the next start still read back
// and the service still reads the batch.
TEST_F(GameAnalytics, EventsWithAValueThatIsNoFiniteNumberAreKeptAcrossARestart) {
    ZuvAnalytics::InitSDKs(nullptr);
    auto& provider = *ZuvAnalytics::Provider(GASDKEnum::GameGASDKInfo);
    // The value is repeated as the action, so that each event can be told by its id even when its
    // value was left out.
    for (const char* value : {"inf", "-Infinity", "nan", "2.5"})
        provider.LogEvent("ignored", {{"category", "C"}, {"action", value}, {"value", value}});
    // No time passes before the restart, so the events are still unsent and have to come back from
    // storage.
    Restart();
    peer.ForgetRequests();
    ZuvAnalytics::InitSDKs(nullptr);
    Wait(10.5f);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    std::vector<std::string> kept;
    for (const auto& event : batches[0]) {
        const auto* id = event.as_object().if_contains("event_id");
        // Skips the session events, which have no id beginning with "C:".
        if (!id || !id->as_string().starts_with("C:")) continue;
        const auto* value = event.as_object().if_contains("value");
        kept.push_back(std::string{event.at("event_id").as_string()} +
                       (value ? " " + boost::json::serialize(*value) : std::string{}));
    }
    // The text "2.5" was turned into a number, which Boost.JSON writes as 2.5E0. The other three
    // keep their place without a value.
    EXPECT_THAT(kept, testing::ElementsAre("C:inf:", "C:-Infinity:", "C:nan:", "C:2.5: 2.5E0"));
}

TEST_F(GameAnalytics, PurchasesAreNumberedAcrossRestartsAndUnsentEventsAreKept) {
    ZuvAnalytics::InitSDKs(nullptr);
    ZuvAnalytics::LogTransaction("Gems", "t1", "gems_10", 0.99, "USD");
    ZuvAnalytics::LogTransaction("Gems", "t2", "gems_10", 0.99, "USD");
    Wait(10.5f);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(TransactionNumbers(Batches()[0]), (std::vector<int64_t>{1, 2}));
    // Position 0 is the session start, so the first purchase is at 1. Its price of 0.99 is sent as
    // the whole amount 1.
    EXPECT_EQ(Batches()[0].at(1).at("event_id"), "Gems:gems_10");
    EXPECT_EQ(Batches()[0].at(1).at("amount"), 1);

    // Logged after the upload and before the restart, so this purchase is the only event left to
    // be kept.
    ZuvAnalytics::LogTransaction("Gems", "t3", "gems_10", 0.99, "USD");
    Restart();
    peer.ForgetRequests();
    ZuvAnalytics::InitSDKs(nullptr);
    Wait(10.5f);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    // The count goes on from the stored 2, although the sender was started anew.
    EXPECT_EQ(batches[0].at(0).at("transaction_num"), 3) << "the kept purchase comes first";
    // The first run ended in session 2, so this start makes it 3.
    EXPECT_EQ(batches[0].at(1).at("session_num"), 3);
    EXPECT_EQ(PrefHelper::GetString(SDK::ZuvGameAnalyticsEventLogger::KEY_PENDING_DATA), "");
}

TEST_F(GameAnalytics, OfflineEventsGoUpTogetherOnceReachableAndFailedBatchesAreDropped) {
    ZuvAnalytics::InitSDKs(nullptr);
    auto& reachability = NetworkManager::instance()->evtNetworkReachabilityChanged;
    Wait(1.5f);  // The watcher has found the loopback network.
    reachability(NetworkManager::NetworkReachability::NotReachable);
    ZuvAnalytics::LogEvent("Zarn", "A", std::nullopt);
    // Now 10.5 seconds after the start: the upload due at 10 fell in the offline time and was
    // skipped, with A still pending. B joins it for the upload at 20.
    Wait(9);
    ZuvAnalytics::LogEvent("Zarn", "B", std::nullopt);
    EXPECT_TRUE(Batches().empty());
    EXPECT_EQ(CountLines("GameGA network not reachable - skip upload"), 1);
    reachability(NetworkManager::NetworkReachability::ReachableViaLocalAreaNetwork);
    Wait(10);
    ASSERT_EQ(Batches().size(), 1u);
    EXPECT_EQ(Batches()[0].size(), 3u) << "the session start and both events";

    // Replaces the earlier answer for this path, so the next batch, holding only C, is refused.
    peer.When("POST", "/v2/gamekey/events").Answer(400, "bad");
    ZuvAnalytics::LogEvent("Zarn", "C", std::nullopt);
    Wait(10);
    EXPECT_EQ(CountLines("GameGA event Error: 400 count:1"), 1);
    Wait(10);
    // One accepted batch and one refused batch; the further ten seconds would have shown a repeat.
    EXPECT_EQ(Batches().size(), 2u) << "a refused batch is not sent again";
}

TEST_F(GameAnalytics, AnUnreachableServiceLosesTheBatchAndNothingStartsWithoutAnAddress) {
    UseAddress("http://127.0.0.1:1");
    ZuvAnalytics::InitSDKs(nullptr);
    Wait(10.5f);
    // The logged status is 0 because no HTTP answer arrived. A failing connection does not follow
    // the test's Wait, so the line is polled for.
    EXPECT_TRUE(WaitUntil([&] { return CountLines("GameGA event Error: 0 count:") == 1; }, 40));
    EXPECT_TRUE(Sender().PendingEvents().empty());

    Restart();
    UseAddress("");
    ZuvAnalytics::InitSDKs(nullptr);
    EXPECT_FALSE(Sender().IsInited());
    Wait(10.5f);
    // The first run was aimed at another port, so the peer must have heard nothing in the whole
    // test.
    EXPECT_TRUE(peer.Requests().empty());
}

}  // namespace

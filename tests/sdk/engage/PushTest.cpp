#include "sdk/core/SdkTest.h"
#include "sdk/engage/AnalyticsTestSettings.h"
#include "sdk/engage/push/NotificationManager.h"
#include "support/HttpPeer.h"

namespace {

using namespace Zuv;

constexpr std::string_view Token = "a1b2c3d4e5f6a7b8c9d0";

class Push : public SdkTest {
protected:
    Push() {
        WriteAsset("Zuv/NotificationManagerConfig.txt",
                   ManagerSettings(R"({"$type": "Zuv.UMengNotificationSDKInfo", "IsActive": false})"));
        WriteAsset("Zuv/CommonConfig.txt", R"({"ZuvFramework": {"pushurl_global": ")" + peer.Url("/push") + R"("}})");
    }

    NotificationManager::InitCallback Catch() {
        return [this](auto record, ResultEnum result, const Table&) {
            results.push_back((record ? record->GetName() : "none") + " " + EnumName(result));
        };
    }

    bool TokenInTheLog() const { return CountLines(Token) > 0; }

    HttpPeer peer;
    std::vector<std::string> results;
    Ref<NotificationManager> manager = NotificationManager::instance();
};

TEST_F(Push, ATokenBeforeInitWaitsForItAndRegistersOnce) {
    peer.When("POST", "/push/pushmessage/register").Answer(200, R"({"result":true})");
    manager->ReceivePushToken(std::string{Token});
    Step(3);
    EXPECT_TRUE(peer.Requests().empty()) << "nobody would hear the answer yet";
    manager->Init(Catch());
    ASSERT_TRUE(WaitUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<std::string>{"UMengNotificationSDKInfo Ok"});
    ASSERT_EQ(peer.Requests().size(), 1u);
    EXPECT_EQ(peer.Requests()[0].body, R"({"DeviceToken":"a1b2c3d4e5f6a7b8c9d0"})");
    EXPECT_FALSE(TokenInTheLog()) << "the token is a secret";
}

TEST_F(Push, RegistrationIsOkOnlyForTheExactAnswer) {
    struct Case {
        int status;
        std::string body, result;
    };
    for (const Case& row : std::vector<Case>{{200, R"({"result":true})", "Ok"},
                                             {200, R"({"result": true})", "Failed"},
                                             {500, R"({"result":true})", "Failed"}}) {
        peer.When("POST", "/push/pushmessage/register").Answer(row.status, row.body);
        results.clear();
        manager->Init(Catch());
        EXPECT_EQ(results, std::vector<std::string>{"UMengNotificationSDKInfo Ok"}) << "no token yet";
        results.clear();
        manager->ReceivePushToken(std::string{Token});
        ASSERT_TRUE(WaitUntil([&] { return !results.empty(); })) << row.body;
        EXPECT_EQ(results.at(0), "UMengNotificationSDKInfo " + row.result) << row.status << " " << row.body;
        manager->ReceivePushToken("");
    }
    peer.ForgetRequests();
    manager->ReceivePushToken("");
    Step(3);
    EXPECT_TRUE(peer.Requests().empty()) << "an empty token sends nothing";
}

TEST_F(Push, TheInboxFetchesUnreadMessagesAndAcknowledgesThem) {
    peer.When("GET", "/inbox")
        .Answer(200, R"({"messages":[{"msgID":"m1","sender":"s","to":"t","body":"b","subject":"hi","isRead":0,
                         "sentDate":5,"readDate":0}]})");
    SNS::Init(peer.Url("/inbox"), "u7", "tok");
    std::optional<std::optional<SNS::Messages>> got;
    SNS::GetSNSMessages([&](std::optional<SNS::Messages> messages) { got = messages; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(*got);
    ASSERT_EQ((*got)->messages.size(), 1u);
    EXPECT_EQ((*got)->messages[0].subject, "hi");
    const auto fetch = peer.Requests().at(0);
    EXPECT_EQ(fetch.Header("returnread"), "false");
    EXPECT_EQ(fetch.Header("Authorization"), "tok");
    EXPECT_EQ(fetch.Header("UserID"), "u7");

    SNS::ACKSNSMessages({});
    ASSERT_TRUE(WaitUntil([&] { return peer.Requests().size() == 2; }));
    EXPECT_EQ(peer.Requests()[1].Path(), "/inbox/ack");
    EXPECT_EQ(peer.Requests()[1].body, R"({"messageids":[]})");

    got.reset();
    peer.When("GET", "/inbox").Answer(404);
    SNS::GetSNSMessages([&](std::optional<SNS::Messages> messages) { got = messages; });
    ASSERT_TRUE(WaitUntil([&] { return got.has_value(); }));
    EXPECT_FALSE(*got);
    EXPECT_EQ(NotificationManager::UnpackPushMessage(R"({"aps":{"alert":"Come back"}})"), "Come back");
    EXPECT_EQ(NotificationManager::UnpackPushMessage(R"({"aps":{}})"), "");
}

TEST_F(Push, AnInboxAnswerReachesItsCallerOnceEvenWhenTheCallerFails) {
    peer.When("GET", "/inbox").Answer(200, R"({"messages":[]})");
    SNS::Init(peer.Url("/inbox"), "u7", "tok");
    ExpectError("the screen is gone");
    int calls = 0;
    SNS::GetSNSMessages([&](std::optional<SNS::Messages>) {
        ++calls;
        throw std::runtime_error{"the screen is gone"};
    });
    ASSERT_TRUE(WaitUntil([&] { return calls > 0; }));
    Step(3);
    EXPECT_EQ(calls, 1) << "a failing caller is not told a second time that nothing came";
}

}  // namespace

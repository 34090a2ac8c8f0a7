#include "sdk/engage/push/PushProbe.h"

#include "engine/core/Strings.h"
#include "sdk/core/SdkTest.h"
#include "support/HttpPeer.h"

namespace {

class PushProbeTest : public SdkTest {
protected:
    void Place(const std::string& endpoint) {
        Spawn(R"(<ZarnNotification name="Probe" endpoint=")" + endpoint +
              R"(" userId="0123456789abcdef0123456789abcdef" apiId="app" apiSig="s3cr3t-sig"/>)");
    }
    HttpPeer peer;
};

TEST_F(PushProbeTest, RegistersOnceWithItsIdentityAndLogsTheAnswer) {
    peer.When("POST", "/save/push/pushmessage/register").Answer(200, R"({"result":true})");
    Place(peer.Url("/save"));
    ASSERT_TRUE(WaitUntil([&] { return CountLines(R"({"result":true})") > 0; }, 10));
    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, "");
    EXPECT_EQ(requests[0].Header("UserId"), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(requests[0].Header("X-API-ID"), "app");
    EXPECT_EQ(requests[0].Header("X-API-SIG"), "s3cr3t-sig");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(CountLines("s3cr3t"), 0) << "the signature is never logged";
}

TEST_F(PushProbeTest, NoAnswerIsLoggedAsAFailure) {
    peer.When("POST", "/push/pushmessage/register").CloseEarly();
    Place(peer.Url(""));
    EXPECT_TRUE(WaitUntil([&] { return CountLines("失败") > 0; }, 10));
}

}  // namespace

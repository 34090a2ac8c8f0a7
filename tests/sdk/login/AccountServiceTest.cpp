#include "sdk/login/HttpWebTransport.h"
#include "sdk/login/LoginManager.h"
#include "sdk/web/WebTest.h"

namespace {

using Zuv::LoginManager;
using Zuv::LoginSDKEnum;

class AccountServiceTest : public WebTest {
protected:
    AccountServiceTest() {
        login.InitWithSDK(Zuv::MakeAccountClient(peer.Url("/v1")));
        login.OnSignin.Add(Unowned, [this](int32_t code, const std::string&, const Zuv::LoginTable& data) {
            signIns.emplace_back(code, data);
        });
    }

    LoginManager& login = LoginManager::Instance();
    std::vector<std::pair<int32_t, Zuv::LoginTable>> signIns;
};

TEST_F(AccountServiceTest, ASignInCrossesTheWebWithTheIdentityAndTheSession) {
    peer.When("POST", "/v1/signin").Answer(200, R"({"code":0,"session":"sess-1234"})");
    peer.When("POST", "/v1/account").Answer(200, R"({"code":0,"userid":"u-1"})");
    login.SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "android-x"}});
    ASSERT_TRUE(WaitUntil([&] { return !signIns.empty(); }, 60));
    EXPECT_EQ(signIns[0].first, 0);
    EXPECT_EQ(login.AccountID(), "u-1");

    const auto requests = peer.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"provider":"device","tokens":{"token":"android-x"}})");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/json");
    EXPECT_TRUE(requests[0].Header("DEVICEID"));
    EXPECT_FALSE(requests[0].Header("X-Zuv-Session"));
    EXPECT_EQ(requests[1].Header("X-Zuv-Session"), "sess-1234");
}

TEST_F(AccountServiceTest, AnErrorStatusIsAnAnswerAndSilenceATimeOut) {
    peer.When("POST", "/v1/signin").Answer(503, R"({"code":1003,"message":"Down for a nap"})");
    login.SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "t"}});
    ASSERT_TRUE(WaitUntil([&] { return signIns.size() == 1; }, 60));
    EXPECT_EQ(signIns[0].first, 1003);

    peer.When("POST", "/v1/signin").Silent();
    login.SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "t"}});
    ASSERT_TRUE(WaitUntil([&] { return signIns.size() == 2; }, 60));
    EXPECT_EQ(signIns[1].first, 1002);

    peer.When("POST", "/v1/signin").CloseEarly();
    login.SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "t"}});
    ASSERT_TRUE(WaitUntil([&] { return signIns.size() == 3; }, 60));
    EXPECT_EQ(signIns[2].first, 1001);
}

}  // namespace

#include <boost/json.hpp>

#include "engine/core/Log.h"
#include "sdk/login/AccountService.h"
#include "sdk/login/LoginManager.h"
#include "support/AppTest.h"
#include "support/ScriptedWeb.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;
using Zuv::AccountClient;
using Zuv::LoginManager;
using Zuv::LoginSDKEnum;
using Zuv::LoginTable;
using Zuv::WebReply;
using Outcome = WebReply::Outcome;

class GoogleProvider : public Zuv::LoginProvider {
public:
    void Authorise(Callback<int32_t, LoginTable> done) override { done(code, {{"token", "g-token"}}); }
    int32_t code = 0;
};

class LoginManagerTest : public AppTest {
protected:
    LoginManagerTest() {
        Log::OnLine().Add(Unowned, [this](LogLevel, std::string_view line) { log += std::string{line} + "\n"; });
        login.InitWithSDK(std::make_shared<AccountClient>(transport, "https://accounts.test/v1", [] {
            return Zuv::WebHeaders{{"X-Zuv-App", "henhouse"}};
        }));
        login.AddProvider(LoginSDKEnum::GoogleLoginSDKInfo, google);
        for (auto* event : {&login.OnLogin, &login.OnSignin, &login.OnBind}) {
            event->Add(Unowned, [this, event](int32_t code, const std::string& info, const LoginTable& data) {
                heard.push_back({event == &login.OnLogin    ? "login"
                                 : event == &login.OnSignin ? "signin"
                                                            : "bind",
                                 code, info, data});
            });
        }
    }

    void SignInAsGoogle() {
        transport->Answer(R"({"code":0,"session":"s3cret-session","isNew":true})");
        transport->Answer(R"({"code":0,"userid":"u-77"})");
        login.SignIn(LoginSDKEnum::GoogleLoginSDKInfo, {{"token", "g-token"}});
    }

    struct Heard {
        std::string event;
        int32_t code;
        std::string info;
        LoginTable data;
    };

    LoginManager& login = LoginManager::Instance();
    std::shared_ptr<ScriptedTransport> transport = std::make_shared<ScriptedTransport>();
    std::shared_ptr<GoogleProvider> google = std::make_shared<GoogleProvider>();
    std::vector<Heard> heard;
    std::string log;
};

TEST_F(LoginManagerTest, ASignInPostsTheTokensHoldsTheSessionAndReadsTheAccount) {
    SignInAsGoogle();
    ASSERT_EQ(transport->requests.size(), 2u);
    const auto& signIn = transport->requests[0];
    EXPECT_EQ(signIn.url, "https://accounts.test/v1/signin");
    EXPECT_EQ(signIn.body, boost::json::parse(R"({"provider":"google","tokens":{"token":"g-token"}})"));
    EXPECT_THAT(signIn.headers, ElementsAre(Pair("X-Zuv-App", "henhouse")));
    const auto& account = transport->requests[1];
    EXPECT_EQ(account.url, "https://accounts.test/v1/account");
    EXPECT_THAT(account.headers, ElementsAre(Pair("X-Zuv-App", "henhouse"), Pair("X-Zuv-Session", "s3cret-session")));

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].code, 0);
    EXPECT_THAT(heard[0].data, ElementsAre(Pair("isNew", "true"), Pair("userid", "u-77")));
    EXPECT_EQ(login.AccountID(), "u-77");

    login.Logout();
    EXPECT_EQ(transport->requests.back().url, "https://accounts.test/v1/logout");
    EXPECT_EQ(login.Session(), "");
    std::vector<int32_t> checked;
    login.CheckSession({Unowned, [&](int32_t code, const std::string&) { checked.push_back(code); }});
    EXPECT_THAT(checked, ElementsAre(8403));
    EXPECT_EQ(log.find("s3cret-session"), std::string::npos) << log;
}

TEST_F(LoginManagerTest, AFailedSignInSaysWhyAndHoldsNoSession) {
    struct Case {
        std::vector<WebReply> replies;
        int32_t code;
    };
    const Case cases[] = {
        {{}, 1002},                                                       // silence
        {{{Outcome::failed, 0, {}}}, 1001},                               // no connection
        {{{Outcome::completed, 502, "<html>Bad gateway</html>"}}, 1003},  // no answer of the service
        {{{Outcome::completed, 200, R"({"code":"0"})"}}, 1003},           // a code that is no number
        {{{Outcome::completed, 200, R"({"code":0})"}}, 1003},             // no session
        {{{Outcome::completed, 403, R"({"code":8401,"message":"no"})"}}, 8401},
        {{{Outcome::completed, 200, R"({"code":0,"session":"s"})"}, {Outcome::completed, 200, R"({"code":8404})"}},
         8404},
    };
    for (const Case& test : cases) {
        heard.clear();
        transport->replies = test.replies;
        login.SignIn(LoginSDKEnum::GoogleLoginSDKInfo, {{"token", "g"}});
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].code, test.code);
        EXPECT_FALSE(heard[0].info.empty());
        EXPECT_EQ(login.Session(), "");
    }
}

TEST_F(LoginManagerTest, ABindToAnotherAccountIsAConflictWithItsTransferToken) {
    login.Bind(LoginSDKEnum::GoogleLoginSDKInfo, {{"token", "g"}});
    SignInAsGoogle();
    transport->Answer(R"({"code":8701,"transtoken":"t-9"})", 409);
    login.Bind(LoginSDKEnum::GoogleLoginSDKInfo, {{"token", "g"}}, false);
    transport->Answer(R"({"code":0})");
    login.Bind(LoginSDKEnum::GoogleLoginSDKInfo, {{"token", "g"}}, true);

    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].code, 8403);  // Nobody signed in yet.
    EXPECT_EQ(heard[2].code, 0);
    EXPECT_EQ(heard[2].info, "bind conflict");
    EXPECT_THAT(heard[2].data, ElementsAre(Pair("transtoken", "t-9")));
    EXPECT_EQ(heard[3].code, 0);
    EXPECT_THAT(heard[3].data, IsEmpty());
    EXPECT_EQ(transport->requests.back().body,
              boost::json::parse(R"({"provider":"google","tokens":{"token":"g"},"transfer":true})"));
}

TEST_F(LoginManagerTest, TheAccountOperationsPostTheirFormAndHandOnWhatComesBack) {
    std::vector<std::tuple<std::string, int32_t, std::string>> results;
    for (auto* event : {&login.OnUnBind, &login.OnSwitch, &login.OnTransfer}) {
        event->Add(Unowned, [&results, event, this](int32_t code, const std::string& info, const LoginTable& data) {
            const auto id = data.find("userid");
            results.emplace_back(event == &login.OnUnBind   ? "unbind"
                                 : event == &login.OnSwitch ? "switch"
                                                            : "transfer",
                                 code, id == data.end() ? info : id->second);
        });
    }
    const Callback<int32_t, std::string, std::string> keep{
        Unowned,
        [&](int32_t code, const std::string&, const std::string& value) { results.emplace_back("link", code, value); }};
    login.UnBind(LoginSDKEnum::GoogleLoginSDKInfo);  // Nobody signed in.
    SignInAsGoogle();
    transport->requests.clear();
    transport->Answer(R"({"code":0})");
    login.UnBind(LoginSDKEnum::GoogleLoginSDKInfo);
    transport->Answer(R"({"code":0,"session":"s-2","userid":"u-2"})");
    login.Switch(LoginSDKEnum::GoogleLoginSDKInfo, {{"token", "g2"}});
    transport->Answer(R"({"code":8404,"message":"gone"})");
    login.Transfer(LoginSDKEnum::GoogleLoginSDKInfo, "t-1");
    transport->Answer(R"({"code":0})");
    login.Transfer(LoginSDKEnum::GoogleLoginSDKInfo, "t-1");
    transport->Answer(R"({"code":0,"linkcode":"L-55"})");
    login.LinkCreate(keep);
    transport->Answer(R"({"code":0})");
    login.LinkApply("L-55", keep);

    EXPECT_THAT(results, ElementsAre(std::tuple{"unbind", 8403, "Nobody is signed in."}, std::tuple{"unbind", 0, ""},
                                     std::tuple{"switch", 0, "u-2"}, std::tuple{"transfer", 8404, "gone"},
                                     std::tuple{"transfer", 0, "迁移成功"}, std::tuple{"link", 0, "L-55"},
                                     std::tuple{"link", 1003, ""}));
    std::vector<std::string> paths;
    for (const auto& request : transport->requests) paths.push_back(request.url.substr(request.url.rfind("v1/") + 3));
    EXPECT_THAT(paths, ElementsAre("unbind", "switch", "transfer", "transfer", "link/create", "link/apply"));
    EXPECT_EQ(transport->requests[5].body, boost::json::parse(R"({"linkcode":"L-55"})"));
    EXPECT_THAT(transport->requests[5].headers, testing::Contains(Pair("X-Zuv-Session", "s-2")));
}

TEST_F(LoginManagerTest, AProviderThatIsNotHereAnswers8001AndTheDeviceGivesItsAccount) {
    login.SetDeviceID("abc");
    login.Login(LoginSDKEnum::FacebookLoginSDKInfo);
    login.Login(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "ignored"}, {"from", "test"}});
    google->code = 84011;
    login.Login(LoginSDKEnum::GoogleLoginSDKInfo);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].code, 8001);
    EXPECT_EQ(heard[1].code, 0);
    EXPECT_THAT(heard[1].data, ElementsAre(Pair("from", "test"), Pair("token", "android-abc")));
    EXPECT_EQ(heard[2].code, 84011);
    EXPECT_THAT(transport->requests, IsEmpty());
    EXPECT_EQ(log.find("android-abc"), std::string::npos) << log;
}

}  // namespace

#include "sdk/core/config/ConfigureService.h"
#include "sdk/core/config/RuntimeConfig.h"
#include "sdk/core/web/PersistentService.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceClients.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/login/HttpWebTransport.h"
#include "sdk/login/LoginManager.h"
#include "sdk/web/WebTest.h"
#include "support/JsonMutations.h"

using namespace Zuv;
using namespace Zuv::Service;

namespace {

constexpr int Rounds = 60;
constexpr int Statuses[] = {200, 200, 200, 200, 201, 204, 302, 400, 404, 500};

// Each web service that the game reads an answer of, with a sound answer of its own, is answered with variations of
// that answer: every call must end in its callback, once, whatever came.
class AnswerMutationTest : public WebTest, public testing::WithParamInterface<int32_t> {
protected:
    AnswerMutationTest() {
        ZuvServerConfig& config = ZuvServerConfig::currentConfig();
        config.REDEEM_SERVER_CHINA = peer.Url("/redeem/");
        config.GAMESAVE_SERVER_CHINA = peer.Url("/save");
        config.PORTAL_SERVER_GLOBAL = peer.Url("/portal/");
        RuntimeConfigAPI::servers().china = peer.Url("/runtime/");
        DnsLocationDetector::settings().resolve = [](const std::string&, auto done) { done({}); };
        AssignmentService::Init(peer.Url("/assign"));
        ServiceHelper::GetHeaderInfo().userid = "12345678";
        login.InitWithSDK(MakeAccountClient(peer.Url("/v1")));
        login.OnSignin.Add(Unowned, [this](int32_t, const std::string&, const LoginTable&) { ++signIns; });
    }

    // Answers the path with a variation of `sound` and calls `ask` with the count of callbacks to raise.
    void Vary(const std::string& method, const std::string& path, const std::string& sound,
              const std::function<void(int& calls)>& ask) {
        for (int round = 0; round < Rounds; ++round) {
            const std::string body = MutateJson(sound, random);
            const int status = Statuses[random.Next(static_cast<int32_t>(std::size(Statuses)))];
            SCOPED_TRACE(fmt::format("{} {} answered {} {}", method, path, status, body));
            peer.When(method, path).Answer(status, body);
            int calls = 0;
            ask(calls);
            ASSERT_TRUE(WaitUntil([&] { return calls > 0; }, 120)) << "no answer came";
            Step(3);
            ASSERT_EQ(calls, 1);
        }
    }

    SeededRandom random{GetParam()};
    LoginManager& login = LoginManager::Instance();
    int signIns = 0;
};

TEST_P(AnswerMutationTest, EveryCallEndsOnceWhateverTheServiceAnswers) {
    Vary("POST", "/redeem/code",
         R"({"code":{"code":"X","type":"gift","content":"coins:50","validFrom":1,"validTo":2,"duration":0,)"
         R"("group":"g"},"guid":"r1"})",
         [](int& calls) { RedeemService::DoRedeemToInfo("X", [&calls](const auto&, const auto&) { ++calls; }); });
    Vary("GET", "/assign", R"([{"AssignmentID":"a1","Content":"gold","Timestamp":1700000000000},{}])",
         [](int& calls) { AssignmentService::GetAssignment([&calls](const auto&, const auto&) { ++calls; }); });
    Vary("GET", "/save", R"({"baseURL":")" + peer.Url("/blobs/") + R"(","mainSaveFileURL":"m","patchFileURL":"p"})",
         [](int& calls) {
             PersistentService::DownloadData(3, [&calls](const auto&, const auto&, const auto&) { ++calls; });
         });
    Vary("GET", "/portal/generalconfig", R"([{"version":"v","url":"x","abid":"ab","abtag":3}])", [](int& calls) {
        ConfigureService::GetConfigDataAsync("config", "v").Then([&calls](const auto&) { ++calls; });
    });
    const std::string runtime = RuntimeConfigAPI::ConfigUrl();
    Vary("GET", runtime.substr(runtime.find("/runtime/")),
         R"({"modules":{"ui":{"items":{"color":{"values":[{"value":"red","conditions":)"
         R"([{"op":"<","type":"build","value":100}]}]}}},"module-notice":{"items":{"n1":{"values":)"
         R"([{"value":{"title":"All","type":"info"}}]}}}}})",
         [](int& calls) { RuntimeConfig::FetchConfigSet().Then([&calls](const auto&) { ++calls; }); });
    peer.When("POST", "/v1/account").Answer(200, R"({"code":0,"userid":"u-1"})");
    Vary("POST", "/v1/signin", R"({"code":0,"session":"sess-1234","userid":"u-1"})", [this](int& calls) {
        const int before = signIns;
        login.SignIn(LoginSDKEnum::DeviceLoginSDKInfo, {{"token", "t"}});
        ASSERT_TRUE(WaitUntil([&] { return signIns > before; }, 120));
        calls = signIns - before;
    });
}

INSTANTIATE_TEST_SUITE_P(Seeds, AnswerMutationTest, testing::Values(1, 2));

}  // namespace

/*
 * Checks the clients for redeem codes, assignments and referrals. The two regional redeem
 * addresses lead to different paths on one loopback peer, so the path of a request shows which
 * region was picked, and the resolver is set up to make a probe say China. The redeem and
 * assignment services keep their address in static state: Init sets it, later calls use it, and
 * for redeeming the probe's verdicts move it too. Results come back through callbacks that the
 * tests await. Referrals use no network and write to a pair of property functions.
 */
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceClients.h"
#include "sdk/core/web/ZuvServerConfig.h"
#include "sdk/web/WebTest.h"

using namespace Zuv;
using testing::StartsWith;

class ServiceClientsTest : public WebTest {
protected:
    ServiceClientsTest() {
        // This is the shared configuration, so the services see the change. `peer` belongs to the
        // base class and is already built when this constructor runs.
        ZuvServerConfig& config = ZuvServerConfig::currentConfig();
        config.REDEEM_SERVER_CHINA = peer.Url("/cn/redeem/");
        config.REDEEM_SERVER_GLOBAL = peer.Url("/global/redeem/");
        // Both names are answered, one with a China resolver and one with an empty list, so a
        // probe ends as China without running into its time limit.
        DnsLocationDetector::settings().resolve = [](const std::string& name, auto done) {
            if (name == DnsLocationDetector::settings().chinaProbeHost)
                done({{"223.5.5.5", false}});
            else
                done({});
        };
    }

    std::pair<std::string, std::string> Redeem(const std::string& code) {
        std::optional<std::pair<std::string, std::string>> got;
        RedeemService::DoRedeem(code, [&](const std::string& result, const std::string& text) {
            got = {result, text};
        });
        // Await returns a reference into the local `got`; returning by value copies the pair out
        // before it is gone.
        return Await(got);
    }
};

TEST_F(ServiceClientsTest, RedeemPostsTheCodeToTheRegionsAddress) {
    peer.When("POST", "/cn/redeem/code").Answer(200, "granted");
    EXPECT_EQ(Redeem(R"(X)"), (std::pair<std::string, std::string>{"OK", "granted"})) << "China before Init";
    const HttpPeer::Request sent = peer.Requests().at(0);
    EXPECT_EQ(sent.body, R"({"codestring":"X"})");
    EXPECT_EQ(sent.Header("Content-Type"), "application/json");
    EXPECT_TRUE(sent.Header("DEVICEID"));
    // A quote, a backslash and a line break in the code must be escaped, or the body would not be
    // valid JSON. The raw string below shows the escapes as they are sent.
    Redeem("a\"b\\c\n");
    EXPECT_EQ(peer.Requests().at(1).body, R"({"codestring":"a\"b\\c\n"})");

    // Init moves the address from China to the global one; after that a verdict can move it back.
    RedeemService::Init();
    EXPECT_EQ(RedeemService::finalurl(), peer.Url("/global/redeem/"));
    DnsChecker::instance()->MakeCheck();
    ASSERT_TRUE(WaitUntil([] { return DnsChecker::instance()->result == DnsResult::China; }, 2));
    EXPECT_EQ(RedeemService::finalurl(), peer.Url("/cn/redeem/"));
    // Empty answers for both names score nothing, so this probe ends as Faild without a wait.
    DnsLocationDetector::settings().resolve = [](const std::string&, auto done) { done({}); };
    DnsChecker::instance()->MakeCheck();
    ASSERT_TRUE(WaitUntil([] { return DnsChecker::instance()->result == DnsResult::Faild; }, 2));
    EXPECT_EQ(RedeemService::finalurl(), peer.Url("/cn/redeem/")) << "a failed probe keeps the address";
}

TEST_F(ServiceClientsTest, RedeemInfoReportsEveryOutcomeOnce) {
    struct Case {
        int status;
        std::string body;
        std::string result;  // Its start.
        std::string content;
    };
    // Only the first body yields an info. A refusal carries the server's body after "Failed:",
    // while "null", an empty body and broken JSON fail despite status 200; for those just the
    // prefix is checked, not the wording that follows.
    const std::vector<Case> cases{
        {200,
         R"({"code":{"code":"X","type":"gift","content":"coins:50","validFrom":1,"validTo":2,"duration":0,"group":"g"},"guid":"r1"})",
         "OK", "coins:50"},
        {400, R"({"error":"used"})", R"(Failed:{"error":"used"})", ""},
        {200, "null", "Failed:", ""},
        {200, "", "Failed:", ""},
        {200, "{not json", "Failed:", ""},
    };
    for (const Case& test : cases) {
        peer.When("POST", "/cn/redeem/code").Answer(test.status, test.body);
        std::optional<std::pair<std::string, std::optional<RedeemService::RedeemInfo>>> got;
        int calls = 0;
        RedeemService::DoRedeemToInfo("X", [&](const std::string& result, const auto& info) {
            ++calls;
            got = {result, info};
        });
        Await(got);
        // Extra steps after the first call give a second one the chance to show up in the count.
        Step(2);
        EXPECT_EQ(calls, 1) << test.body;
        EXPECT_THAT(got->first, StartsWith(test.result)) << test.body;
        EXPECT_EQ(got->second.has_value(), test.result == "OK") << test.body;
        if (got->second) {
            EXPECT_EQ(got->second->code.content, test.content);
        }
    }
}

TEST_F(ServiceClientsTest, AssignmentsAreFetchedAndMarkedWithoutDoubledSlashes) {
    peer.When("GET", "/assign").Answer(200, R"([{"AssignmentID":"a1","Content":"gold","Timestamp":1700000000000}])");
    peer.When("GET", "/bad").Answer(200, R"({"error":"nope"})");
    peer.When("POST", "/assign/process").Answer(200);
    peer.When("GET", "/assign/marked").Answer(200, "[]");
    // The base address is tried with and without its closing slash, and both must lead to the same
    // path.
    for (const std::string& base : {peer.Url("/assign"), peer.Url("/assign/")}) {
        AssignmentService::Init(base);
        std::optional<std::string> marked;
        AssignmentService::MarkAssignments({"a1", "a2"}, [&](const std::string& result) { marked = result; });
        EXPECT_EQ(Await(marked), "OK");
    }
    // This loop has to run before the fetches below: up to here the peer has seen nothing but the
    // two marking requests.
    for (const HttpPeer::Request& request : peer.Requests()) {
        EXPECT_EQ(request.target, "/assign/process");
        EXPECT_EQ(request.body, R"({"ids":["a1","a2"]})");
    }
    AssignmentService::Init(peer.Url("/assign"));
    // The outer optional says that the callback came, the inner one whether a list could be read.
    std::optional<std::pair<std::string, std::optional<std::vector<AssignmentService::AssignmentInfo>>>> list, bad, q;
    AssignmentService::GetAssignment([&](const std::string& result, const auto& got) { list = {result, got}; });
    Await(list);
    ASSERT_EQ(list->first, "OK");
    EXPECT_EQ(list->second->at(0).Content, "gold");
    // Milliseconds since 1970 do not fit into 32 bits, so the field needs a wider integer.
    EXPECT_EQ(list->second->at(0).Timestamp, 1700000000000);
    AssignmentService::GetMarkedAssignment("a b&c", [&](const std::string& result, const auto& got) {
        q = {result, got};
    });
    EXPECT_EQ(Await(q).first, "OK");
    // The id is percent-encoded; a bare & would end the value and start another parameter.
    EXPECT_EQ(peer.Requests().back().target, "/assign/marked?configid=a%20b%26c");
    // The peer answers 200 here, but with an object where a list is expected, and that counts as a
    // failure with no list.
    AssignmentService::Init(peer.Url("/bad"));
    AssignmentService::GetAssignment([&](const std::string& result, const auto& got) { bad = {result, got}; });
    EXPECT_THAT(Await(bad).first, StartsWith("Failed:"));
    EXPECT_FALSE(bad->second);
}

TEST(ReferralTest, AReferralWithoutAUserClearsTheProperties) {
    std::vector<std::string> calls;
    // The first function sets a property and the second removes one; the recorder marks a removal
    // with a leading minus.
    Referral::properties() = {
        [&](const std::string& key, const std::string& value) { calls.push_back(key + "=" + value); },
        [&](const std::string& key) { calls.push_back("-" + key); }};
    Referral::setReferralInfo(ReferData{"u1", "app", "c0de"});
    // An empty user is treated like no referral at all: the app and code given with it are not
    // written, and the three properties are removed. With the null case that makes 3 writes and 6
    // removals.
    Referral::setReferralInfo(ReferData{"", "app", "c0de"});
    Referral::setReferralInfo(std::nullopt);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"refer-user=u1", "refer-code=c0de", "refer-app=app", "-refer-app",
                                        "-refer-code", "-refer-user", "-refer-app", "-refer-code", "-refer-user"}));
    // The properties are static and the functions refer to the local `calls`, so they must be
    // taken out before it goes out of scope.
    Referral::properties() = {};
}

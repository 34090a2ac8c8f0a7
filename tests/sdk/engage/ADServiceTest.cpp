/*
 * Checks that the attribution query posts to the ad service and yields a node only for a good
 * answer, and that an incoming node is stored when it changes. The fixture points the service at
 * the test's peer, and Query turns the callback into a plain return value. The second test needs
 * no request: it calls ADPlus::OnNode directly and watches the three functions put into
 * ADPlus::Hooks.
 */
#include "sdk/engage/ADService.h"

#include "sdk/core/web/ServiceHelper.h"
#include "sdk/web/WebTest.h"

namespace {

using namespace Zuv;

class Attribution : public WebTest {
protected:
    Attribution() { ADService::URL(peer.Url("/ad/")); }

    std::optional<ADPlus::ADPlusNode> Query() {
        // The outer optional marks that the callback has run, the inner one whether it brought a
        // node. A callback without a node therefore still ends the wait.
        std::optional<std::pair<std::string, std::optional<ADPlus::ADPlusNode>>> got;
        ADPlus::GetAdPlusNode([&](const std::string& result, std::optional<ADPlus::ADPlusNode> node) {
            got.emplace(result, std::move(node));
        });
        return Await(got).second;
    }
};

constexpr std::string_view Node = R"({"mid":"1","rp_name":"rp","m_name":"m","chan_name":"c"})";

TEST_F(Attribution, AsksWithHashedIdsAndTakesOnlyAGoodAnswer) {
    peer.When("POST", "/ad/ADPlatformQuery").Answer(200, std::string{Node});
    const auto node = Query();
    ASSERT_TRUE(node);
    EXPECT_EQ(node->rp_name + ":" + node->m_name + ":" + node->chan_name, "rp:m:c");
    const auto body = JsonHelper::Parse(peer.Requests().at(0).body).as_object();
    // A desktop has no device ids: each is the digest of the empty text.
    for (const char* key : {"idfa_md5", "idfv_md5", "android_id_md5", "google_adid_md5"})
        EXPECT_EQ(body.at(key).as_string(), "d41d8cd98f00b204e9800998ecf8427e") << key;

    // An error page that happens to parse is not taken for the platform.
    peer.When("POST", "/ad/ADPlatformQuery").Answer(500, std::string{Node});
    EXPECT_FALSE(Query());
    peer.When("POST", "/ad/ADPlatformQuery").Answer(200, "not json");
    EXPECT_FALSE(Query());
}

TEST_F(Attribution, StoresAChangedPlatformAndLogsTheEventOnce) {
    std::vector<std::string> heard;
    bool enabled = false;
    ADPlus::Hooks() = {[&] { return enabled; },
                       [&](const Table& property) { heard.push_back("super " + JsonHelper::Compact(property)); },
                       [&](const std::string& category, const std::string& action, const std::string& label) {
                           heard.push_back(category + "|" + action + "|" + label);
                       }};
    ADPlus::ADPlusNode node;
    node.rp_name = "rp";
    node.m_name = "m";
    node.chan_name = "c";
    ADPlus::OnNode("OK", node);
    EXPECT_TRUE(heard.empty()) << "attribution is off";
    enabled = true;
    // The node refused while the switch was off was not remembered, so it still counts as new
    // here. The repeated call adds nothing. Changing chan_name to d sends the super property again
    // as rp:m:d, but the regSuperProperty event stays at one.
    ADPlus::OnNode("OK", node);
    ADPlus::OnNode("OK", node);
    node.chan_name = "d";
    ADPlus::OnNode("OK", node);
    EXPECT_EQ(heard, (std::vector<std::string>{R"(super {"ADPlatform":"rp:m:c"})", "ADPlus|regSuperProperty|rp:m:c",
                                               R"(super {"ADPlatform":"rp:m:d"})"}));
    EXPECT_EQ(ServiceHelper::GetHeaderInfo().adplatform, "rp:m:d");
}

}  // namespace

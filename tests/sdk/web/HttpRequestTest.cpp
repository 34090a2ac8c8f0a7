#include <boost/json.hpp>

#include "sdk/core/web/HttpTransfer.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/web/WebTest.h"

using namespace Zuv;
using testing::ElementsAre;
using testing::StartsWith;

namespace {

std::optional<std::string> Datum(const HttpAnalyticsEvent& event, std::string_view key) {
    for (const auto& [name, value] : event.data) {
        if (name == key) return boost::json::serialize(value);
    }
    return std::nullopt;
}

}  // namespace

TEST_F(WebTest, AnyCompletedExchangeIsOkAndFailuresNameTheHost) {
    peer.When("GET", "/ok").Answer(200, "fine");
    peer.When("GET", "/error").Answer(500, "broken");
    peer.When("GET", "/cut").CloseEarly();
    struct Case {
        std::string url;
        std::string result;  // Its start.
        long status;
        bool hasResponse;
    };
    const std::vector<Case> cases{
        {peer.Url("/ok"), "OK", 200, true},
        {peer.Url("/error"), "OK", 500, true},
        {peer.Url("/missing"), "OK", 404, true},
        {peer.Url("/cut"), "Failed==>", 0, true},
        {"ftp://127.0.0.1/file", "Failed==>Only http and https", 0, false},
        {"file:///etc/passwd", "Failed==>Only http and https", 0, false},
        {"not a url", "Failed==>Invalid URL", 0, false},
    };
    for (const Case& test : cases) {
        std::optional<Outcome> outcome;
        ZuvHttpRequest::MakeNormalRequest("", "GET", test.url, "", {}, 30, Catch(outcome));
        const Outcome& got = Await(outcome);
        EXPECT_THAT(got.result, StartsWith(test.result)) << test.url;
        EXPECT_EQ(got.response.has_value(), test.hasResponse) << test.url;
        if (got.response) {
            EXPECT_EQ(got.response->status, test.status) << test.url;
        }
    }
    std::optional<Outcome> cut;
    ZuvHttpRequest::MakeNormalRequest("", "GET", peer.Url("/cut"), "", {}, 30, Catch(cut));
    EXPECT_THAT(Await(cut).result, testing::EndsWith(" url:127.0.0.1"));
    EXPECT_EQ(Await(cut).response->failure, HttpFailure::Transport);
}

TEST_F(WebTest, HeaderValuesWithLineBreaksAreRefusedBeforeSending) {
    for (const std::string bad : {"a\r\nX-Injected: 1", "a\nb", "a\rb"}) {
        std::optional<Outcome> outcome;
        ZuvHttpRequest::MakeNormalRequest("", "GET", peer.Url("/ok"), "",
                                          std::map<std::string, std::string>{{"X", bad}}, 30, Catch(outcome));
        const Outcome& got = Await(outcome);
        EXPECT_THAT(got.result, StartsWith("Failed==>Invalid header"));
        EXPECT_FALSE(got.response);
    }
    EXPECT_TRUE(peer.Requests().empty());
}

TEST_F(WebTest, FrameworkRequestCarriesTheIdentityInOrderAndExtraHeadersWin) {
    peer.When("POST", "/api").Answer(200);
    std::optional<Outcome> outcome;
    ZuvHttpRequest::MakeZuvRequest("", "POST", peer.Url("/api"), R"({"a":1})",
                                   std::map<std::string, std::string>{{"Content-Type", "text/plain"}, {"Extra", "x"}},
                                   30, Catch(outcome));
    Await(outcome);
    const HttpPeer::Request request = peer.Requests().at(0);
    EXPECT_EQ(request.body, R"({"a":1})");
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers) names.push_back(name);
    const std::vector<std::string> identity{"Accept",   "Content-Type", "UserId",     "Authorization",
                                            "X-API-ID", "X-API-SIG",    "TRACKINGID", "DEVICEID"};
    const auto first = std::ranges::search(names, identity);
    EXPECT_FALSE(first.empty()) << "identity headers out of order";
    // Before any sign-in the user and token are sent empty.
    EXPECT_EQ(request.Header("UserId"), "");
    EXPECT_EQ(request.Header("Authorization"), "");
    EXPECT_EQ(request.Header("Content-Type"), "text/plain");
    EXPECT_EQ(request.Header("Extra"), "x");
    EXPECT_EQ(request.Header("DEVICEID"), DeviceID::GetDeviceID());
    EXPECT_EQ(request.Header("DEVICEID")->size(), 36u);
    EXPECT_EQ(request.Header("X-ZUV-TESTENV"), std::nullopt);
}

TEST_F(WebTest, NormalRequestSendsOnlyTheCallersHeadersAndBinaryBodies) {
    peer.When("PUT", "/blob").Answer(200);
    std::optional<Outcome> outcome;
    const Bytes blob{0, 1, 2, 255};
    ZuvHttpRequest::MakeNormalRequestWithBytes("", "PUT", peer.Url("/blob"), blob, {}, 30)
        .Then([&](const ZuvHttpRequest::Outcome& got) {
            outcome = Outcome{got.first, got.second};
        });
    EXPECT_EQ(Await(outcome).result, "OK");
    EXPECT_EQ(outcome->response->status, 200);
    const HttpPeer::Request request = peer.Requests().at(0);
    EXPECT_EQ(request.body, std::string("\0\1\2\xff", 4));
    EXPECT_FALSE(request.Header("DEVICEID"));
    EXPECT_FALSE(request.Header("Content-Type"));
    EXPECT_FALSE(request.Header("Expect"));
}

TEST_F(WebTest, TimeOutsRunOnGameTimeAndAreToldApart) {
    peer.When("GET", "/slow").Silent();
    auto& seen = CatchAnalytics();
    std::optional<Outcome> outcome;
    ZuvHttpRequest::MakeNormalRequest("Slow", "GET", peer.Url("/slow"), "", {}, 10, Catch(outcome));
    Wait(1);
    engine->SetPaused(true);
    engine->SetPaused(false);
    engine->SetPaused(true);
    engine->SetPaused(false);
    Wait(8);
    EXPECT_FALSE(outcome) << "timed out early";
    const Outcome& got = Await(outcome, 2);
    EXPECT_THAT(got.result, StartsWith("Failed==>Request timeout url:127.0.0.1"));
    EXPECT_EQ(got.response->failure, HttpFailure::TimedOut);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].category, "ZuvHttpReq");
    EXPECT_EQ(seen[0].action, "Timeout");
    EXPECT_EQ(seen[0].label, "Slow");
    EXPECT_EQ(Datum(seen[0], "BackgroundCount"), "2");
}

TEST_F(WebTest, NamedRequestsReportOutcomesAndUnnamedOnesDoNot) {
    peer.When("GET", "/error").Answer(500);
    peer.When("GET", "/cut").CloseEarly();
    auto& seen = CatchAnalytics();
    std::optional<Outcome> a, b, c;
    ZuvHttpRequest::MakeNormalRequest("", "GET", peer.Url("/error"), "", {}, 30, Catch(a));
    Await(a);
    EXPECT_TRUE(seen.empty());
    ZuvHttpRequest::MakeNormalRequest("Err", "GET", peer.Url("/error"), "", {}, 30, Catch(b));
    Await(b);
    ZuvHttpRequest::MakeNormalRequest("Cut", "GET", peer.Url("/cut"), "", {}, 30, Catch(c));
    Await(c);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].action, "Success");
    EXPECT_THAT(seen[0].providers, ElementsAre("TembrelGASDKInfo"));
    EXPECT_TRUE(Datum(seen[0], "ResponseTime"));
    EXPECT_EQ(seen[1].action, "Failed");
    EXPECT_TRUE(seen[1].providers.empty());
    EXPECT_TRUE(Datum(seen[1], "Error"));
    EXPECT_EQ(Datum(seen[1], "Url"), '"' + peer.Url("/cut") + '"');
}

TEST_F(WebTest, RequestOpenAtQuitIsReportedLostOnceAtTheNextStart) {
    peer.When("GET", "/slow").Silent();
    ZuvHttpRequest::MakeNormalRequest("Hanging", "GET", peer.Url("/slow"), "", {}, 60, {});
    Step(3);
    Restart();
    auto& seen = CatchAnalytics();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].action, "Lost");
    EXPECT_EQ(seen[0].label, "Hanging");
    EXPECT_EQ(Datum(seen[0], "Url"), '"' + peer.Url("/slow") + '"');
    EXPECT_EQ(Datum(seen[0], "BackgroundCount"), "0");
    ZuvHttpRequest::SendMissedLogInfo();
    EXPECT_EQ(seen.size(), 1u);
    Restart();
    EXPECT_EQ(CatchAnalytics().size(), 1u) << "an empty list at quit reports nothing";
}

TEST(UrlTest, ReadsSchemeAndHostAndRefusesWhatTheClientWouldNot) {
    struct Case {
        std::string url;
        std::optional<std::pair<std::string, std::string>> parts;  // Scheme and host.
    };
    using Parts = std::pair<std::string, std::string>;
    const std::vector<Case> cases{
        {"HTTP://Example.COM:8080/a?b#c", Parts{"http", "example.com"}},
        {"https://user:secret@host.test", Parts{"https", "host.test"}},
        {"https://host.test?x=@y", Parts{"https", "host.test"}},
        {"http://[::1]:80/", Parts{"http", "[::1]"}},
        {"http://127.0.0.1:/", Parts{"http", "127.0.0.1"}},
        {"file:///etc/passwd", Parts{"file", ""}},
        {"not a url", std::nullopt},
        {"http://a b/", std::nullopt},
        {"http://a\tb/", std::nullopt},
        {"http:/host/", std::nullopt},
        {"1http://host/", std::nullopt},
        {"://host/", std::nullopt},
        {"http://ho%73t/", std::nullopt},
        {"http://host,evil/", std::nullopt},
        {"http://[::1/", std::nullopt},
        {"http://[::1]x/", std::nullopt},
        {"http://[host]/", std::nullopt},
        {"http://host:99999/", std::nullopt},
        {"http://host:8a/", std::nullopt},
    };
    for (const Case& test : cases) {
        const auto parts = HttpTransfer::ParseUrl(test.url);
        ASSERT_EQ(parts.has_value(), test.parts.has_value()) << test.url;
        if (parts) {
            EXPECT_EQ((Parts{parts->scheme, parts->host}), *test.parts) << test.url;
        }
    }
}

// A new process, which has not loaded the HTTP client yet, is pointed at a library that is not there: each request
// fails as one that could not be sent, and nothing reaches the peer.
using WebDeathTest = WebTest;
TEST_F(WebDeathTest, RequestsFailWhenTheHttpClientCannotBeLoaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    peer.When("GET", "/ok").Answer(200, "fine");
    EXPECT_EXIT(
        {
            HttpTransfer::LoadClientFrom("libhenhouse-missing-client.so.4");
            bool failed = true;
            for (int round = 0; round < 2; ++round) {
                std::optional<Outcome> outcome;
                ZuvHttpRequest::MakeNormalRequest("", "GET", peer.Url("/ok"), "", {}, 30, Catch(outcome));
                const Outcome& got = Await(outcome);
                std::fputs((got.result + "\n").c_str(), stderr);
                failed = failed && got.response && got.response->failure == HttpFailure::Transport;
            }
            std::_Exit(failed && peer.Requests().empty() ? 3 : 4);
        },
        testing::ExitedWithCode(3),
        "Failed==>The HTTP client cannot be loaded: libhenhouse-missing-client.so.4.*url:127.0.0.1\n"
        "Failed==>The HTTP client cannot be loaded");
}

TEST(QueryStringTest, EscapesAndKeepsOrder) {
    ZuvHttpRequest::QueryString query{std::map<std::string, std::string>{{"b", "x y"}, {"a", "1&2=3"}}};
    query.Add("c", "é/");
    EXPECT_EQ(query.FormatQueryStr(), "a=1%262%3D3&b=x%20y&c=%C3%A9%2F");
    EXPECT_EQ(ZuvHttpRequest::QueryString{}.ToString(), "");
}

class TlsWebTest : public AppTest {
protected:
    HttpPeer peer{HttpPeer::Tls};
};

TEST_F(TlsWebTest, TalksToAPeerWhoseCertificateIsTrustedAndRefusesOtherwise) {
    peer.When("GET", "/secure").Answer(200, "sealed");
    std::optional<std::pair<std::string, std::string>> untrusted, trusted;
    ZuvHttpRequest::MakeNormalRequest("", "GET", peer.Url("/secure"), "", {}, 30,
                                      [&](const std::string& result, const HttpResponse*) {
                                          untrusted = {result, ""};
                                      });
    ASSERT_TRUE(WaitUntil([&] { return untrusted.has_value(); }));
    EXPECT_THAT(untrusted->first, StartsWith("Failed==>"));
    HttpTransfer::TrustCertificates(peer.CertificateFile());
    ZuvHttpRequest::MakeNormalRequest("", "GET", peer.Url("/secure"), "", {}, 30,
                                      [&](const std::string& result, const HttpResponse* response) {
                                          trusted = {result, response->Text()};
                                      });
    ASSERT_TRUE(WaitUntil([&] { return trusted.has_value(); }));
    EXPECT_EQ(trusted->first, "OK");
    EXPECT_EQ(trusted->second, "sealed");
}

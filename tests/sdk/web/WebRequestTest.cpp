/*
 * Checks the web request wrapper: what goes out for each method, which headers are added, and how
 * answers, retries and unsendable requests end. A request is built with Create, or with
 * CreateZuvRequest when it should carry the client's identity, and then started through send,
 * sendAsync or sendAsyncWithRetry. The outcome comes back as a ZuvWebResponse, also when nothing
 * could be sent, so a caller has one path to handle.
 */
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvWebRequest.h"
#include "sdk/web/WebTest.h"

using namespace Zuv;

namespace {

struct Sample {
    int a = 0;
};
// Describes the field to Boost.Describe, so that it can be decoded by name. The macro has to stand
// in the same namespace as the struct.
BOOST_DESCRIBE_STRUCT(Sample, (), (a))

}  // namespace

TEST_F(WebTest, WebRequestSendsBodiesOnlyWhereTheyBelong) {
    peer.When("*", "/echo").Answer(200, "back", {{"ETag", "\"v7\""}});
    struct Case {
        std::string method;
        std::string sentBody;
        bool hasText;
    };
    // Each request is given the same body, but GET and DELETE must not send it, and a DELETE
    // answer offers no text although the peer returns some. The length 8 is spelled out because a
    // string built from the literal alone would stop at the zero byte and hold just "pay".
    for (const Case& test : std::vector<Case>{{"GET", "", true},
                                              {"POST", std::string{"pay\0load", 8}, true},
                                              {"PUT", std::string{"pay\0load", 8}, true},
                                              {"DELETE", "", false}}) {
        peer.ForgetRequests();
        std::optional<ZuvWebResponse> response;
        // A text body is sent whole, also past a zero byte.
        ZuvWebRequest::Create(test.method, peer.Url("/echo"), std::string{"pay\0load", 8}, {}, 30)
            ->sendAsync()
            .Then([&](const ZuvWebResponse& got) { response = got; });
        Await(response);
        EXPECT_EQ(peer.Requests().at(0).method, test.method);
        EXPECT_EQ(peer.Requests().at(0).body, test.sentBody) << test.method;
        EXPECT_EQ(response->Text().has_value(), test.hasText) << test.method;
        EXPECT_EQ(response->responseCode(), 200);
        EXPECT_EQ(response->responseHeader().at("ETag"), "\"v7\"");
    }
}

TEST_F(WebTest, WebFrameworkRequestSkipsEmptyIdentityAndKeepsCallerHeaders) {
    peer.When("POST", "/api").Answer(200);
    std::optional<ZuvWebResponse> response;
    ZuvWebRequest::CreateZuvRequest("Buy", "POST", peer.Url("/api"), std::string{"{}"},
                                    std::map<std::string, std::string>{{"Content-Type", "text/x"}}, 30)
        ->send([&](const ZuvWebResponse& got) { response = got; });
    Await(response);
    const HttpPeer::Request request = peer.Requests().at(0);
    // Nobody has signed in, so the user id and token are empty, and their headers are left out
    // instead of being sent blank.
    EXPECT_FALSE(request.Header("UserId"));
    EXPECT_FALSE(request.Header("Authorization"));
    // The caller's own value wins, while Accept, which the caller did not give, is added.
    EXPECT_EQ(request.Header("Content-Type"), "text/x");
    EXPECT_EQ(request.Header("Accept"), "application/json");
    EXPECT_EQ(request.Header("DEVICEID"), DeviceID::GetDeviceID());
    EXPECT_EQ(response->request()->ZuvRequestLabel, "Buy");
}

TEST_F(WebTest, ParseDataDecodesOrDeclines) {
    peer.When("GET", "/good").Answer(200, R"({"a":5})");
    peer.When("GET", "/empty").Answer(200, "");
    peer.When("GET", "/bad").Answer(200, "[1,");
    for (const auto& [path, parses, value] : std::vector<std::tuple<std::string, bool, int>>{
             {"/good", true, 5}, {"/empty", false, 0}, {"/bad", false, 0}}) {
        std::optional<ZuvWebResponse> response;
        ZuvWebRequest::Create("GET", peer.Url(path), nullptr, {}, 30)->send([&](const ZuvWebResponse& got) {
            response = got;
        });
        // Declared anew for each path, so the 0 expected after a failed parse shows that the
        // target was left alone.
        Sample sample;
        EXPECT_EQ(Await(response).ParseData(sample), parses) << path;
        EXPECT_EQ(sample.a, value);
    }
}

TEST_F(WebTest, RetryStopsAtTheFirst200OrAfterEveryAttemptWithTheLastAnswer) {
    int calls = 0;
    // The replies are numbered, so the text tells which attempt's answer was handed back.
    peer.When("GET", "/flaky").AnswerWith([&calls](const HttpPeer::Request&) {
        ++calls;
        return HttpPeer::Reply{500, "no " + std::to_string(calls), {}};
    });
    // The outer optional says that the retries have finished, the inner one whether there was any
    // answer at all.
    std::optional<std::optional<ZuvWebResponse>> result;
    const float started = Time::SinceStart();
    ZuvWebRequest::Create("GET", peer.Url("/flaky"), nullptr, {}, 30)->sendAsyncWithRetry(3).Then([&](const auto& got) {
        result = got;
    });
    Await(result);
    EXPECT_EQ(calls, 3);
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->Text(), "no 3");
    // The pause also follows the last attempt: three attempts with a second each make at least 3
    // seconds.
    EXPECT_GE(Time::SinceStart() - started, 3.0f) << "a second after each attempt";
    std::optional<std::optional<ZuvWebResponse>> none;
    ZuvWebRequest::Create("GET", peer.Url("/flaky"), nullptr, {}, 30)->sendAsyncWithRetry(0).Then([&](const auto& got) {
        none = got;
    });
    // Zero attempts complete at once with no answer, so there is nothing to wait for.
    EXPECT_TRUE(none.has_value() && !none->has_value());
}

TEST_F(WebTest, WebRequestThatCannotBeSentCompletesAsAFailure) {
    // A line break inside a header value would begin a new header line, and gopher is not an HTTP
    // scheme; both are turned down before anything reaches the peer.
    for (const auto& [url, header] : std::vector<std::pair<std::string, std::string>>{
             {peer.Url("/x"), "v\r\nInjected: 1"}, {"gopher://127.0.0.1/", "v"}}) {
        std::optional<ZuvWebResponse> response;
        ZuvWebRequest::Create("GET", url, nullptr, std::map<std::string, std::string>{{"X", header}}, 30)
            ->send([&](const ZuvWebResponse& got) { response = got; });
        // The callback runs inside send, so a caller must have its state ready before calling it.
        ASSERT_TRUE(response) << "at once";
        EXPECT_EQ(response->responseCode(), 0);
        EXPECT_EQ(response->failure(), HttpFailure::Transport);
    }
    EXPECT_TRUE(peer.Requests().empty());
}

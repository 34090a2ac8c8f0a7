#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An HTTP server on loopback that records each request and answers as the test says.
//
//     HttpPeer peer;                                   // HttpPeer peer{HttpPeer::Tls} for https, see CertificateFile
//     peer.When("POST", "/code").Answer(200, R"({"ok":true})", {{"ETag", "\"7\""}});
//     peer.When("GET", "/slow").Silent();              // reads the request and never answers
//     peer.When("GET", "/cut").CloseEarly();           // reads the request and closes the connection
//     ... peer.Url("/code") ...
//     EXPECT_EQ(peer.Requests().at(0).body, R"({"codestring":"X"})");
//
// A request without a rule gets 404. It runs on a thread of its own. While one lives, each frame of the engine starts
// only once every open transfer of the framework has its answer or is held by a peer, so that the virtual clock
// cannot outrun the exchange and an answer arrives on the frame after its request.
class HttpPeer {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    struct Request {
        std::string method;
        std::string target;  // Path and query as sent.
        Headers headers;
        std::string body;

        std::string Path() const { return target.substr(0, target.find('?')); }
        // The first header of that name, compared without case.
        std::optional<std::string> Header(std::string_view name) const;
    };

    struct Reply {
        int status = 200;
        std::string body;
        Headers headers;
    };

    class Rule {
    public:
        Rule& Answer(int status, std::string body = {}, Headers headers = {});
        Rule& AnswerWith(std::function<Reply(const Request&)> makeReply);
        Rule& Silent();
        Rule& CloseEarly();

    private:
        friend class HttpPeer;
        enum class Kind { Answer, Silent, Close } kind = Kind::Answer;
        std::function<Reply(const Request&)> reply;
    };

    enum Mode { Plain, Tls };

    // On 127.0.0.1 at a free port, unless told another loopback address or a port.
    explicit HttpPeer(Mode mode = Plain, const std::string& address = "127.0.0.1", int port = 0);
    ~HttpPeer();
    HttpPeer(const HttpPeer&) = delete;
    HttpPeer& operator=(const HttpPeer&) = delete;

    int Port() const;
    // "http://ADDRESS:PORT" followed by the path; "https://" in Tls mode.
    std::string Url(std::string_view path = "/") const;
    // The PEM file of the certificate made for this peer, in Tls mode.
    const std::string& CertificateFile() const;

    // Replaces the rule for that method ("*" for any) and path (without the query).
    Rule& When(std::string method, std::string path);
    std::vector<Request> Requests() const;
    void ForgetRequests();
    // The requests so far, which are then forgotten.
    std::vector<Request> TakeRequests();
    // Requests read but never answered whose connection is still open.
    int HeldCount() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Bytes.h"

// The one way the framework talks HTTP. Transfers run on a worker thread of their own; each answer comes back on the
// main thread at the start of a frame. Time-outs run on the engine's clock, so a headless app times out on game time.
//
// Most code wants one of the two layers above this one:
//
//     #include "sdk/core/web/ZuvHttpRequest.h"    // callbacks, result texts "OK" / "Failed==>..."
//     Zuv::ZuvHttpRequest::MakeNormalRequest("", "GET", url, "", {}, 30,
//         [](const std::string& result, const Zuv::HttpResponse* response) {
//             if (result == "OK") Use(response->status, response->Text());
//         });
//
//     #include "sdk/core/web/ZuvWebRequest.h"     // a request object, sent with a callback or awaited
//     auto request = Zuv::ZuvWebRequest::Create("POST", url, R"({"a":1})", {}, 30);
//     request->send([](const Zuv::ZuvWebResponse& response) { Use(response.responseCode()); });
//
// Only "http" and "https" addresses are fetched; a header name or value holding CR or LF is refused.
namespace Zuv {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What cannot be sent: a bad address or header. Thrown at once by Send.
struct HttpRequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class HttpFailure {
    None,      // The exchange completed, whatever its status.
    TimedOut,  // No complete answer within the request's time-out.
    Transport  // The connection failed or broke.
};

struct HttpRequestSpec {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;        // Sent in this order.
    std::optional<Bytes> body;  // Not sent with GET.
    double timeoutSeconds = 30;
};

struct HttpResponse {
    HttpFailure failure = HttpFailure::None;
    std::string failureMessage;  // Empty without a failure.
    std::string host;            // Of the request's address.
    long status = 0;             // 0 when no status line came.
    HttpHeaders headers;         // Of the final answer, names as the server wrote them.
    Bytes body;

    std::string Text() const { return {body.begin(), body.end()}; }
    // The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

namespace HttpTransfer {

// Starts the transfer. The callback runs on the main thread exactly once, unless the app closes first.
// Throws HttpRequestError, before anything is sent, for an address that is not http or https or a bad header.
void Send(HttpRequestSpec request, std::function<void(HttpResponse)> done);

// Transfers started whose answer has not been handed to the main thread yet.
int OpenCount();
// Open transfers whose time-out has passed on the engine's clock but which are not reported yet.
int OverdueCount();

// Certificates to trust in place of the system's, as a PEM file; empty for the system's.
void TrustCertificates(std::string pemFile);

// The library that the first transfer loads the HTTP client from, in place of the system's; for tests. Has no effect
// once a transfer has loaded it.
void LoadClientFrom(std::string library);

// The parts of an address, or nullopt when it does not parse. Scheme and host in lower case; the host may be empty.
struct UrlParts {
    std::string scheme;
    std::string host;
};
std::optional<UrlParts> ParseUrl(const std::string& url);

}  // namespace HttpTransfer

}  // namespace Zuv

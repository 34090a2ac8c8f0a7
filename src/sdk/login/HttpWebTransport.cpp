/*
 * Carries the account client's JSON requests over HttpTransfer and turns each outcome into a
 * WebReply. The client made here adds identity headers to those requests.
 */
#include "sdk/login/HttpWebTransport.h"

#include "engine/core/Log.h"
#include "sdk/core/web/HttpTransfer.h"
#include "sdk/core/web/ZuvHttpRequest.h"

namespace Zuv {

void HttpWebTransport::PostJson(const std::string& url, const WebHeaders& headers, const std::string& body,
                                int timeoutSeconds, Callback<WebReply> done) {
    HttpRequestSpec request{"POST", url, headers, Bytes{body.begin(), body.end()}, static_cast<double>(timeoutSeconds)};
    try {
        // The callback is copied into the handler, so the catch below still has its own to answer
        // with.
        HttpTransfer::Send(std::move(request), [done](const HttpResponse& response) {
            switch (response.failure) {
                case HttpFailure::None:
                    return done({WebReply::Outcome::completed, static_cast<int>(response.status), response.Text()});
                case HttpFailure::TimedOut: return done({WebReply::Outcome::timedOut, 0, {}});
                case HttpFailure::Transport: return done({WebReply::Outcome::failed, 0, {}});
            }
        });
    } catch (const HttpRequestError& error) {
        // Send reports a request it cannot start by throwing HttpRequestError. Answering it as
        // failed lets the caller handle it like a transport failure.
        Log::Warning("[Login] a request is not sent: {}", error.what());
        done({WebReply::Outcome::failed, 0, {}});
    }
}

std::shared_ptr<AccountClient> MakeAccountClient(const std::string& baseUrl) {
    return std::make_shared<AccountClient>(std::make_shared<HttpWebTransport>(), baseUrl,
                                           [] { return ZuvHttpRequest::IdentityHeaders(true); });
}

}  // namespace Zuv

/*
 * Builds HTTP requests as shared objects, sends them through HttpTransfer and hands each answer
 * back as a response that holds on to its request. The Create overloads fill in the fields; the
 * CreateZuvRequest ones then add identity headers from ServiceHelper where the caller set none.
 * Single sends and retries all pass through send, which reports a refused send through the same
 * callback as a finished transfer, so results arrive by one path. A request has to be owned by a
 * shared_ptr before it is sent.
 */
#include "sdk/core/web/ZuvWebRequest.h"

#include <cctype>
#include <cstring>

#include "engine/core/Log.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/web/ServiceHelper.h"

namespace Zuv {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char above 127 can have.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Holds the retries' waits across scenes.
class ZuvWebRetry : public SingletonComponentClass<ZuvWebRetry> {
public:
    COMPONENT(ZuvWebRetry, SingletonComponentClass<ZuvWebRetry>)
};

DEFINE_COMPONENT(ZuvWebRetry)

void Attempt(std::shared_ptr<ZuvWebRequest> request, int left, std::optional<ZuvWebResponse> last,
             Pending<std::optional<ZuvWebResponse>> pending) {
    // With times = 3 the sends run at left 3, 2 and 1, and the call with left 0 hands over the
    // third response. The last failure therefore also waits its second before the pending
    // completes. A count of zero or less sends nothing and completes with no response.
    if (left <= 0) {
        pending.Complete(std::move(last));
        return;
    }
    request->send([request, left, pending](const ZuvWebResponse& response) {
        // Only 200 ends the loop early; other success codes such as 204, and 304 too, are tried
        // again.
        if (response.responseCode() == 200) {
            pending.Complete(response);
            return;
        }
        ZuvWebRetry::instance()->CallAfter(
            1.0f, [request, left, response, pending] { Attempt(request, left - 1, response, pending); });
    });
}

}  // namespace

ZuvWebResponse::ZuvWebResponse(std::shared_ptr<ZuvWebRequest> request, HttpResponse response)
    : m_request(std::move(request)), m_response(std::move(response)) {
    // If a name occurs more than once, the value read last wins.
    for (const auto& [name, value] : m_response.headers) m_headers[name] = value;
    const std::string method = Lower(m_request->method);
    // The method is compared in lower case, so "GET" and "get" count alike. For other methods Text
    // and Data stay empty even if bytes came back.
    m_hasBody = method == "get" || method == "post" || method == "put";
}

std::optional<std::string> ZuvWebResponse::Text() const {
    if (!m_hasBody) return std::nullopt;
    return m_response.Text();
}

std::optional<Bytes> ZuvWebResponse::Data() const {
    if (!m_hasBody) return std::nullopt;
    return m_response.body;
}

bool ZuvWebResponse::ParseWith(const std::function<void(const std::string&)>& decode, const char* typeName) const {
    const std::optional<std::string> text = Text();
    // A missing or empty text returns false without a log line; only a decode that throws is
    // logged.
    if (!text || text->empty()) return false;
    try {
        // In ParseData the assignment comes after parsing and conversion, so when either throws
        // the caller's object keeps its old value.
        decode(*text);
        return true;
    } catch (const std::exception& error) {
        Log::Warning("HttpResp Parse Data Failed:{} {}", typeName, error.what());
        return false;
    }
}

std::shared_ptr<ZuvWebRequest> ZuvWebRequest::Create(std::string method, std::string uri, std::optional<Bytes> bytes,
                                                     std::optional<Headers> headers, int timeout) {
    auto request = std::make_shared<ZuvWebRequest>();
    request->method = std::move(method);
    request->uri = std::move(uri);
    request->m_bodyBytes = std::move(bytes);
    request->headers = headers ? std::move(*headers) : Headers{};
    request->timeout = timeout;
    return request;
}

std::shared_ptr<ZuvWebRequest> ZuvWebRequest::Create(std::string method, std::string uri, const char* body,
                                                     std::optional<Headers> headers, int timeout) {
    // A null body means no body at all, while "" gives a body of zero bytes. The length stops at
    // the first zero byte, unlike in the std::string overload.
    auto request = body ? Create(std::move(method), std::move(uri), Bytes{body, body + std::strlen(body)},
                                 std::move(headers), timeout)
                        : Create(std::move(method), std::move(uri), std::nullopt, std::move(headers), timeout);
    request->m_jsonbody = true;
    return request;
}

// Every byte of the text is sent, a zero byte and what follows it included.
std::shared_ptr<ZuvWebRequest> ZuvWebRequest::Create(std::string method, std::string uri, const std::string& body,
                                                     std::optional<Headers> headers, int timeout) {
    auto request =
        Create(std::move(method), std::move(uri), Bytes{body.begin(), body.end()}, std::move(headers), timeout);
    request->m_jsonbody = true;
    return request;
}

std::shared_ptr<ZuvWebRequest> ZuvWebRequest::CreateZuvRequest(std::string label, std::string method, std::string uri,
                                                               std::optional<Bytes> bytes,
                                                               std::optional<Headers> headers, int timeout) {
    auto request = Create(std::move(method), std::move(uri), std::move(bytes), std::move(headers), timeout);
    request->ZuvRequestLabel = std::move(label);
    // This comes last because it reads the JSON flag that Create has set and must see the caller's
    // headers to leave them alone.
    request->AddZuvHeaders();
    return request;
}

std::shared_ptr<ZuvWebRequest> ZuvWebRequest::CreateZuvRequest(std::string label, std::string method, std::string uri,
                                                               const std::string& body, std::optional<Headers> headers,
                                                               int timeout) {
    auto request = Create(std::move(method), std::move(uri), body, std::move(headers), timeout);
    request->ZuvRequestLabel = std::move(label);
    request->AddZuvHeaders();
    return request;
}

void ZuvWebRequest::AddZuvHeaders() {
    isZuvRequest = true;
    const ServiceHelper::Header& header = ServiceHelper::GetHeaderInfo();
    AddHeaderPart("Accept", "application/json");
    AddHeaderPart("Content-Type", m_jsonbody ? "application/json" : "application/octet-stream");
    AddHeaderPart("UserId", header.userid);
    AddHeaderPart("Authorization", header.usertoken);
    AddHeaderPart("X-API-ID", header.apiid);
    AddHeaderPart("X-API-SIG", header.apisig);
    AddHeaderPart("TRACKINGID", header.trackingid());
    AddHeaderPart("DEVICEID", DeviceID::GetDeviceID());
}

void ZuvWebRequest::AddHeaderPart(const std::string& key, const std::string& val) {
    // An empty value adds no header. Keys are compared with their case, so a caller who wants to
    // override one has to spell it exactly as AddZuvHeaders does.
    if (!val.empty() && !headers.contains(key)) headers[key] = val;
}

void ZuvWebRequest::send(DelegateOnResponse callback) {
    // The fields are copied, not moved, so the request stays whole and the retry loop can send it
    // again.
    HttpRequestSpec spec{method, uri, {headers.begin(), headers.end()}, std::nullopt, static_cast<double>(timeout)};
    const std::string lower = Lower(method);
    // Bytes given to any other method, such as GET, are left out of the transfer.
    if (lower == "post" || lower == "put") spec.body = m_bodyBytes;
    // The callback holds this share, so the request lives until the answer even if the caller
    // drops it.
    auto self = shared_from_this();
    try {
        // The callback is captured by copy because the catch branch below still needs it.
        HttpTransfer::Send(std::move(spec), [self, callback](HttpResponse response) {
            callback(ZuvWebResponse{self, std::move(response)});
        });
    } catch (const HttpRequestError& error) {
        HttpResponse failed{HttpFailure::Transport, error.what(), {}, 0, {}, {}};
        // Here the callback runs before send returns. The status of 0 makes the retry loop treat
        // it like any other failed attempt.
        callback(ZuvWebResponse{self, std::move(failed)});
    }
}

Pending<ZuvWebResponse> ZuvWebRequest::sendAsync() {
    Pending<ZuvWebResponse> pending;
    send([pending](const ZuvWebResponse& response) { pending.Complete(response); });
    return pending;
}

Pending<std::optional<ZuvWebResponse>> ZuvWebRequest::sendAsyncWithRetry(int times) {
    Pending<std::optional<ZuvWebResponse>> pending;
    Attempt(shared_from_this(), times, std::nullopt, pending);
    return pending;
}

}  // namespace Zuv

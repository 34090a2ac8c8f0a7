#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include <boost/json/parse.hpp>
#include <boost/json/value_to.hpp>

#include "engine/core/Bytes.h"
#include "sdk/core/web/HttpTransfer.h"
#include "sdk/core/web/Pending.h"

// The request-object layer: no bookings, no analytics; identity headers only where given and not set by the caller.
//
//     auto request = ZuvWebRequest::Create("GET", url, std::string{}, {{"If-None-Match", tag}}, 30);
//     request->sendAsync().Then([](const ZuvWebResponse& response) { ... response.responseCode() ... });
namespace Zuv {

class ZuvWebRequest;

class ZuvWebResponse {
public:
    ZuvWebResponse(std::shared_ptr<ZuvWebRequest> request, HttpResponse response);

    const std::shared_ptr<ZuvWebRequest>& request() const { return m_request; }
    int64_t responseCode() const { return m_response.status; }
    const std::map<std::string, std::string>& responseHeader() const { return m_headers; }
    // Empty when the transfer had nowhere to put a body (methods other than GET, POST and PUT).
    std::optional<std::string> Text() const;
    std::optional<Bytes> Data() const;
    // Failed transfers complete too; this tells why, and whether it was the time-out.
    HttpFailure failure() const { return m_response.failure; }
    const std::string& failureMessage() const { return m_response.failureMessage; }

    // Decodes the text as JSON into `data`; false for an empty text or one that does not decode (logged).
    template <class T>
    bool ParseData(T& data) const;

private:
    bool ParseWith(const std::function<void(const std::string&)>& decode, const char* typeName) const;

    std::shared_ptr<ZuvWebRequest> m_request;
    HttpResponse m_response;
    std::map<std::string, std::string> m_headers;
    bool m_hasBody;
};

class ZuvWebRequest : public std::enable_shared_from_this<ZuvWebRequest> {
public:
    using Headers = std::map<std::string, std::string>;
    using DelegateOnResponse = std::function<void(const ZuvWebResponse&)>;

    static std::shared_ptr<ZuvWebRequest> Create(std::string method, std::string uri, std::optional<Bytes> bytes,
                                                 std::optional<Headers> headers, int timeout);
    static std::shared_ptr<ZuvWebRequest> Create(std::string method, std::string uri, const char* body,
                                                 std::optional<Headers> headers, int timeout);
    static std::shared_ptr<ZuvWebRequest> Create(std::string method, std::string uri, const std::string& body,
                                                 std::optional<Headers> headers, int timeout);
    static std::shared_ptr<ZuvWebRequest> CreateZuvRequest(std::string label, std::string method, std::string uri,
                                                           std::optional<Bytes> bytes, std::optional<Headers> headers,
                                                           int timeout);
    static std::shared_ptr<ZuvWebRequest> CreateZuvRequest(std::string label, std::string method, std::string uri,
                                                           const std::string& body, std::optional<Headers> headers,
                                                           int timeout);

    void AddZuvHeaders();
    void AddHeaderPart(const std::string& key, const std::string& val);

    // A failure to send (a bad address or header) completes as a response with status 0 and a Transport failure.
    void send(DelegateOnResponse callback);
    Pending<ZuvWebResponse> sendAsync();
    // Up to `times` attempts, 1 s of game time apart, until one answers 200; the last response, or none.
    Pending<std::optional<ZuvWebResponse>> sendAsyncWithRetry(int times);

    std::string method;
    std::string uri;
    Headers headers;
    int timeout = 30;
    bool isZuvRequest = false;
    std::string ZuvRequestLabel;

private:
    std::optional<Bytes> m_bodyBytes;
    bool m_jsonbody = false;
};

template <class T>
bool ZuvWebResponse::ParseData(T& data) const {
    return ParseWith([&](const std::string& text) { data = boost::json::value_to<T>(boost::json::parse(text)); },
                     typeid(T).name());
}

}  // namespace Zuv

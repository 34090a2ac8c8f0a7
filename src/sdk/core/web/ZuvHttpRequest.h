#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/value.hpp>

#include "engine/core/Bytes.h"
#include "engine/core/DateTime.h"
#include "sdk/core/web/HttpTransfer.h"
#include "sdk/core/web/Pending.h"

// The callback layer: framework requests carry the identity of ServiceHelper, normal ones only the caller's
// headers. The callback gets "OK" when the exchange completed, whatever the status (read it from the response), or
// "Failed==>" and the reason; the response is null when nothing could be sent. A request given a name is booked
// while it runs, reported to analytics under "ZuvHttpReq", and reported "Lost" at the next start when the app quit
// before its answer.
namespace Zuv {

using HttpCallback = std::function<void(const std::string& result, const HttpResponse* response)>;
using ExtraHeaders = std::optional<std::map<std::string, std::string>>;

// An event for the analytics layer; `providers` empty means all of them.
struct HttpAnalyticsEvent {
    std::string category, action, label;
    long value = 0;
    std::vector<std::pair<std::string, boost::json::value>> data;
    std::vector<std::string> providers;
};

class ZuvHttpRequest {
public:
    struct HttpRequestLogInfo {
        std::string requestname;
        std::string url;
        std::string datetime;  // ISO 8601, local time.
        double escapedtime = 0;
        int backgroundcount = 0;
        DateTime since;  // What `datetime` says, to the tick; not saved.
    };

    // Which request outcomes are reported.
    struct Reports {
        bool ReportZuvHttpReqTimeout = true;
        bool ReportZuvHttpReqFailed = true;
        bool ReportZuvHttpReqSuccess = true;
        bool ReportZuvHttpReqLost = true;
    };

    // The providers that hear of successes.
    static const std::vector<std::string>& ReqSuccessGAExpect();

    // Text and binary bodies; `otherheader` replaces or adds headers after the identity ones.
    static void MakeZuvRequest(const std::string& requestname, const std::string& method, const std::string& url,
                               const std::string& body, const ExtraHeaders& otherheader, double timeout,
                               HttpCallback callback);
    static void MakeZuvRequest(const std::string& requestname, const std::string& method, const std::string& url,
                               const Bytes& body, const ExtraHeaders& otherheader, double timeout,
                               HttpCallback callback);
    static void MakeNormalRequest(const std::string& requestname, const std::string& method, const std::string& url,
                                  const std::string& body, const ExtraHeaders& otherheader, double timeout,
                                  HttpCallback callback);
    static void MakeNormalRequest(const std::string& requestname, const std::string& method, const std::string& url,
                                  const Bytes& body, const ExtraHeaders& otherheader, double timeout,
                                  HttpCallback callback);

    // The same, awaited: the result text and the response, as the callback would have them.
    using Outcome = std::pair<std::string, std::optional<HttpResponse>>;
    static Pending<Outcome> MakeZuvRequestWithString(const std::string& requestName, const std::string& method,
                                                     const std::string& url, const std::string& body,
                                                     const ExtraHeaders& otherheader, double timeout);
    static Pending<Outcome> MakeZuvRequestWithBytes(const std::string& requestName, const std::string& method,
                                                    const std::string& url, const Bytes& body,
                                                    const ExtraHeaders& otherheader, double timeout);
    static Pending<Outcome> MakeNormalRequestWithString(const std::string& requestName, const std::string& method,
                                                        const std::string& url, const std::string& body,
                                                        const ExtraHeaders& otherheader, double timeout);
    static Pending<Outcome> MakeNormalRequestWithBytes(const std::string& requestName, const std::string& method,
                                                       const std::string& url, const Bytes& body,
                                                       const ExtraHeaders& otherheader, double timeout);

    // Reports the requests that were open when the app last quit, once. Called when analytics starts.
    static void SendMissedLogInfo();

    // Where the analytics layer hears of requests; attaching one is when analytics starts.
    static void SetAnalytics(std::function<void(const HttpAnalyticsEvent&)> sink);
    static Reports& ReportSwitches();

    // What a service client reports when it fails before sending:
    // {"responseStatus":{"errorCode":"ClientException","message":"..."}}
    static std::string ClientErrorText(const std::string& message);

    // The identity headers in the order they are sent.
    static HttpHeaders IdentityHeaders(bool textBody);

    class QueryString {
    public:
        explicit QueryString(std::optional<std::map<std::string, std::string>> data = {});
        void Add(const std::string& key, const std::string& value);
        std::string FormatQueryStr() const;
        std::string ToString() const { return FormatQueryStr(); }

    private:
        std::vector<std::pair<std::string, std::string>> m_data;
    };

private:
    static void Send(const std::string& requestname, const std::string& method, const std::string& url,
                     std::optional<Bytes> body, bool textBody, bool identity, const ExtraHeaders& otherheader,
                     double timeout, HttpCallback callback);
};

}  // namespace Zuv

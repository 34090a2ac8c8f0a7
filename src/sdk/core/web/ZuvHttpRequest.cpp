/*
 * Leads the public request calls into one path through Send, which builds the headers, starts the
 * transfer and passes the outcome to the caller's callback. A named request also gets a booking,
 * shared by the completion lambda and the manager; the manager stops its clock during pauses and
 * writes open bookings to the preferences at quit. Outcomes go through Report to the attached
 * sink. Attaching a sink reads the stored bookings back, so the report switches need their values
 * before SetAnalytics is called.
 */
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/core/Helper.h"

#include <boost/json.hpp>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "sdk/core/PrefHelper.h"
#include "sdk/core/Singleton.h"
#include "sdk/core/ZuvFramework.h"
#include "sdk/core/web/ServiceHelper.h"

namespace json = boost::json;

namespace Zuv {

namespace {

constexpr const char* Category = "ZuvHttpReq";
// Written by OnQuit and read by SendMissedLogInfo, so the stored format has to change in both
// together.
constexpr const char* MissedKey = "HttpRequestLogInfo";
constexpr const char* IsoPattern = "yyyy-MM-ddTHH:mm:ss";

using Booking = ZuvHttpRequest::HttpRequestLogInfo;

// Keeps the open bookings, follows pauses and saves what is still open at quit.
class ZuvHttpRequestManager : public SingletonComponentClass<ZuvHttpRequestManager> {
public:
    COMPONENT(ZuvHttpRequestManager, SingletonComponentClass<ZuvHttpRequestManager>)

    std::vector<std::shared_ptr<Booking>> missedRequests;  // Compared by identity.

    void Add(const std::shared_ptr<Booking>& booking) {
        if (std::ranges::find(missedRequests, booking) == missedRequests.end()) missedRequests.push_back(booking);
    }
    void Remove(const std::shared_ptr<Booking>& booking) { std::erase(missedRequests, booking); }

protected:
    // Keeps background time out of the measured time. Sent at 0 s and paused at 4 s, a booking has
    // escapedtime 4 and backgroundcount 1; a resume at 60 s moves since to 60 s, and an answer at
    // 63 s is reported by Send as 3 + 4 = 7 seconds.
    void OnPause(bool paused) override {
        const DateTime now = DateTime::Now();
        for (const auto& booking : missedRequests) {
            if (paused) {
                ++booking->backgroundcount;
                booking->escapedtime += (now - booking->since).TotalSeconds();
            } else {
                booking->since = now;
                // Moves together with since, so a booking saved after a resume carries the time of
                // the resume, not that of the sending.
                booking->datetime = now.ToString(IsoPattern);
            }
        }
    }

    void OnQuit() override {
        SingletonComponentClass::OnQuit();
        json::array saved;
        // SendMissedLogInfo looks these names up with at(), which throws when one is missing.
        for (const auto& booking : missedRequests) {
            saved.push_back(json::object{{"requestname", booking->requestname},
                                         {"url", booking->url},
                                         {"datetime", booking->datetime},
                                         {"escapedtime", booking->escapedtime},
                                         {"backgroundcount", booking->backgroundcount}});
        }
        // Replaces what was stored before, even when nothing is open; the text is then "[]".
        PrefHelper::SetString(MissedKey, json::serialize(saved));
    }
};

DEFINE_COMPONENT(ZuvHttpRequestManager)

struct AnalyticsState {
    std::function<void(const HttpAnalyticsEvent&)> sink;
    ZuvHttpRequest::Reports reports;
};
AppStatic<AnalyticsState> analytics;

// The request name becomes the event's label, and Url and BackgroundCount follow the caller's own
// entries: a Success event carries ResponseTime, Url and BackgroundCount, in that order. Without a
// sink the event is logged and dropped, not kept for later.
void Report(const Booking& booking, std::string action, std::vector<std::pair<std::string, json::value>> data,
            std::vector<std::string> providers = {}) {
    if (!analytics->sink) return ZuvFramework::Log("ZuvHttpRequest==>analytics is null, abort. " + action);
    data.emplace_back("Url", json::value(booking.url));
    data.emplace_back("BackgroundCount", json::value(booking.backgroundcount));
    analytics->sink({Category, std::move(action), booking.requestname, 0, std::move(data), std::move(providers)});
}

// Sends one event at most. A timeout has its own switch and does not turn into "Failed" when that
// switch is off. A request without a name has no booking and is not reported.
void ReportFailure(const Booking* booking, bool timedOut, const std::string& message) {
    if (!booking) return;
    const auto& reports = analytics->reports;
    if (timedOut && reports.ReportZuvHttpReqTimeout) Report(*booking, "Timeout", {});
    if (!timedOut && reports.ReportZuvHttpReqFailed) Report(*booking, "Failed", {{"Error", json::value(message)}});
}

// Ignores case, as HTTP does for header names, so a caller's "content-type" finds "Content-Type".
// Adding a header can invalidate the iterator, so it has to be used before that.
std::vector<std::pair<std::string, std::string>>::iterator FindHeader(HttpHeaders& headers, const std::string& name) {
    return std::ranges::find_if(headers, [&](const auto& header) {
        return std::ranges::equal(header.first, name,
                                  [](char a, char b) { return std::tolower(a) == std::tolower(b); });
    });
}

}  // namespace

const std::vector<std::string>& ZuvHttpRequest::ReqSuccessGAExpect() {
    static const std::vector<std::string> providers{"TembrelGASDKInfo"};
    return providers;
}

std::string ZuvHttpRequest::ClientErrorText(const std::string& message) {
    return json::serialize(
        json::object{{"responseStatus", json::object{{"errorCode", "ClientException"}, {"message", message}}}});
}

// Reads the current identity anew for each request, so one sent after ServiceHelper::Init carries
// the new user. The textBody flag changes the Content-Type and nothing else.
HttpHeaders ZuvHttpRequest::IdentityHeaders(bool textBody) {
    const ServiceHelper::Header& header = ServiceHelper::GetHeaderInfo();
    HttpHeaders headers{{"Accept", "application/json"},
                        {"Content-Type", textBody ? "application/json" : "application/octet-stream"},
                        {"UserId", header.userid},
                        {"Authorization", header.usertoken},
                        {"X-API-ID", header.apiid},
                        {"X-API-SIG", header.apisig},
                        {"TRACKINGID", header.trackingid()},
                        {"DEVICEID", DeviceID::GetDeviceID()}};
    if (ServiceHelper::isIOSSandbox()) headers.emplace_back("X-ZUV-TESTENV", "TestFlight");
    return headers;
}

// An empty requestname means no booking, hence no analytics events and nothing saved at quit,
// while the callback works the same. An exception from building or starting the transfer does not
// reach the caller: it becomes a "Failed==>" result.
void ZuvHttpRequest::Send(const std::string& requestname, const std::string& method, const std::string& url,
                          std::optional<Bytes> body, bool textBody, bool identity, const ExtraHeaders& otherheader,
                          double timeout, HttpCallback callback) {
    std::shared_ptr<Booking> booking;
    if (!requestname.empty()) {
        const DateTime now = DateTime::Now();
        booking = std::make_shared<Booking>(Booking{requestname, url, now.ToString(IsoPattern), 0, 0, now});
    }
    try {
        HttpRequestSpec request{method, url, identity ? IdentityHeaders(textBody) : HttpHeaders{}, std::move(body),
                                timeout};
        if (otherheader) {
            for (const auto& [name, value] : *otherheader) {
                // Replacing keeps the spelling and place of the header already there. Entries
                // "X-A" and "x-a" are two keys in the map but one header here: "X-A" sorts first,
                // and "x-a" then overwrites its value.
                if (auto found = FindHeader(request.headers, name); found != request.headers.end()) {
                    found->second = value;
                } else {
                    request.headers.emplace_back(name, value);
                }
            }
        }
        HttpTransfer::Send(std::move(request), [booking, callback](HttpResponse response) {
            // Taken off the list before the reports and the callback, so an answered request
            // cannot be saved as still open, even if the callback throws.
            if (booking) ZuvHttpRequestManager::instance()->Remove(booking);
            if (response.failure != HttpFailure::None) {
                ReportFailure(booking.get(), response.failure == HttpFailure::TimedOut, response.failureMessage);
                // The response is this lambda's own parameter, so the pointer is good only during
                // the callback. Whoever needs the response later has to copy it, as Completing
                // does.
                if (callback) callback("Failed==>" + response.failureMessage + " url:" + response.host, &response);
                return;
            }
            if (booking && analytics->reports.ReportZuvHttpReqSuccess) {
                const double seconds = (DateTime::Now() - booking->since).TotalSeconds() + booking->escapedtime;
                Report(*booking, "Success", {{"ResponseTime", json::value(seconds)}}, ReqSuccessGAExpect());
            }
            if (callback) callback("OK", &response);
        });
        // Added once the transfer has started, so one that throws leaves nothing on the list. The
        // order counts on the completion running after this line: a Remove before the Add would
        // leave the booking open until quit.
        if (booking) ZuvHttpRequestManager::instance()->Add(booking);
    } catch (const std::exception& error) {
        ReportFailure(booking.get(), false, error.what());
        if (callback) callback(std::string{"Failed==>"} + error.what(), nullptr);
    }
}

void ZuvHttpRequest::MakeZuvRequest(const std::string& requestname, const std::string& method, const std::string& url,
                                    const std::string& body, const ExtraHeaders& otherheader, double timeout,
                                    HttpCallback callback) {
    Send(requestname, method, url, Bytes{body.begin(), body.end()}, true, true, otherheader, timeout,
         std::move(callback));
}

void ZuvHttpRequest::MakeZuvRequest(const std::string& requestname, const std::string& method, const std::string& url,
                                    const Bytes& body, const ExtraHeaders& otherheader, double timeout,
                                    HttpCallback callback) {
    Send(requestname, method, url, body, false, true, otherheader, timeout, std::move(callback));
}

void ZuvHttpRequest::MakeNormalRequest(const std::string& requestname, const std::string& method,
                                       const std::string& url, const std::string& body, const ExtraHeaders& otherheader,
                                       double timeout, HttpCallback callback) {
    // Without the identity headers the text flag has no effect, so a Content-Type has to come from
    // otherheader.
    Send(requestname, method, url, Bytes{body.begin(), body.end()}, true, false, otherheader, timeout,
         std::move(callback));
}

void ZuvHttpRequest::MakeNormalRequest(const std::string& requestname, const std::string& method,
                                       const std::string& url, const Bytes& body, const ExtraHeaders& otherheader,
                                       double timeout, HttpCallback callback) {
    Send(requestname, method, url, body, false, false, otherheader, timeout, std::move(callback));
}

namespace {

// Copies the response into the outcome because the pointer ends with the callback; null becomes
// nullopt. The lambda holds its own copy of pending and relies on copies sharing one state with
// the one the caller awaits.
HttpCallback Completing(Pending<ZuvHttpRequest::Outcome> pending) {
    return [pending](const std::string& result, const HttpResponse* response) {
        pending.Complete({result, response ? std::optional{*response} : std::nullopt});
    };
}

}  // namespace

Pending<ZuvHttpRequest::Outcome> ZuvHttpRequest::MakeZuvRequestWithString(
    const std::string& requestName, const std::string& method, const std::string& url, const std::string& body,
    const ExtraHeaders& otherheader, double timeout) {
    Pending<Outcome> pending;
    // A request that cannot be started completes the pending before it is returned, since Send
    // calls back from its catch block.
    MakeZuvRequest(requestName, method, url, body, otherheader, timeout, Completing(pending));
    return pending;
}

Pending<ZuvHttpRequest::Outcome> ZuvHttpRequest::MakeZuvRequestWithBytes(const std::string& requestName,
                                                                         const std::string& method,
                                                                         const std::string& url, const Bytes& body,
                                                                         const ExtraHeaders& otherheader,
                                                                         double timeout) {
    Pending<Outcome> pending;
    MakeZuvRequest(requestName, method, url, body, otherheader, timeout, Completing(pending));
    return pending;
}

Pending<ZuvHttpRequest::Outcome> ZuvHttpRequest::MakeNormalRequestWithString(
    const std::string& requestName, const std::string& method, const std::string& url, const std::string& body,
    const ExtraHeaders& otherheader, double timeout) {
    Pending<Outcome> pending;
    MakeNormalRequest(requestName, method, url, body, otherheader, timeout, Completing(pending));
    return pending;
}

Pending<ZuvHttpRequest::Outcome> ZuvHttpRequest::MakeNormalRequestWithBytes(const std::string& requestName,
                                                                            const std::string& method,
                                                                            const std::string& url, const Bytes& body,
                                                                            const ExtraHeaders& otherheader,
                                                                            double timeout) {
    Pending<Outcome> pending;
    MakeNormalRequest(requestName, method, url, body, otherheader, timeout, Completing(pending));
    return pending;
}

void ZuvHttpRequest::SetAnalytics(std::function<void(const HttpAnalyticsEvent&)> sink) {
    // Stored before the missed bookings are sent: Report drops events without a sink, and the
    // stored text is cleared right after. An empty sink detaches analytics and leaves the stored
    // text alone.
    analytics->sink = std::move(sink);
    if (analytics->sink) SendMissedLogInfo();
}

ZuvHttpRequest::Reports& ZuvHttpRequest::ReportSwitches() {
    return analytics->reports;
}

void ZuvHttpRequest::SendMissedLogInfo() {
    const std::string saved = PrefHelper::GetString(MissedKey, "{}");
    // "{}" marks the text as cleared and has to be caught here, because it is an object and
    // as_array throws on anything but an array. The "[]" of a quit with nothing open passes,
    // yields no reports and is then cleared.
    if (saved.empty() || saved == "{}") return;
    try {
        ZuvFramework::Log("SendZuvHttpReqeustMissedLogInfo:" + saved);
        // With this switch off the stored bookings are cleared without being read.
        if (analytics->reports.ReportZuvHttpReqLost) {
            const json::value bookings = json::parse(saved);
            for (const json::value& entry : bookings.as_array()) {
                const json::object& fields = entry.as_object();
                const Booking booking{json::value_to<std::string>(fields.at("requestname")),
                                      json::value_to<std::string>(fields.at("url")),
                                      json::value_to<std::string>(fields.at("datetime")),
                                      json::value_to<double>(fields.at("escapedtime")),
                                      json::value_to<int>(fields.at("backgroundcount")),
                                      {}};
                Report(booking, "Lost", {});
            }
        }
        PrefHelper::SetString(MissedKey, "{}");
    } catch (const std::exception& error) {
        Log::Warning("[Zuv]SendMissed exception:{}", error.what());
    }
}

// The map brings its keys unique and sorted; keys added later follow in the order of the calls.
ZuvHttpRequest::QueryString::QueryString(std::optional<std::map<std::string, std::string>> data) {
    if (data) m_data.assign(data->begin(), data->end());
}

// Keeps keys unique: a repeated one gets the new value at its old place. From a=1&b=2, adding a
// with 3 gives a=3&b=2.
void ZuvHttpRequest::QueryString::Add(const std::string& key, const std::string& value) {
    const auto found = std::ranges::find(m_data, key, &std::pair<std::string, std::string>::first);
    if (found == m_data.end()) {
        m_data.emplace_back(key, value);
        return;
    }
    Log::Warning("duplicated querystring {}", key);
    found->second = value;
}

// Both sides are escaped, so that a '&' or '=' inside a value does not split the pair. The text
// has no leading '?', and no data gives an empty text.
std::string ZuvHttpRequest::QueryString::FormatQueryStr() const {
    std::string text;
    for (const auto& [key, value] : m_data) {
        if (!text.empty()) text += '&';
        text += BasisHelper::EscapeURL(key) + "=" + BasisHelper::EscapeURL(value);
    }
    return text;
}

}  // namespace Zuv

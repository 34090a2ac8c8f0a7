/*
 * Turns analytics calls into flat text maps, hands them to a durable log, and sends the messages
 * that log gives back over HTTP. Control crosses two threads: the logger's thread only appends to
 * the job queue through Submit, while the frame step takes the head, requests it and handles the
 * answer. The head leaves the queue only once its answer settles it, and its callback then tells
 * the log so. Start has to succeed first, since without a logger both recording and sending do
 * nothing.
 */
#include "sdk/engage/analytics/Tembrel.h"

#include <boost/json/serialize.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Device.h"
#include "engine/storage/DataFolder.h"
#include "sdk/core/Helper.h"
#include "sdk/core/web/RegionProbe.h"
#include "sdk/core/web/ServiceHelper.h"
#include "sdk/core/web/ZuvHttpRequest.h"
#include "sdk/engage/analytics/AnalyticsManager.h"

namespace Zuv {

namespace {
constexpr double RequestTimeout = 30;

std::string Text(const boost::json::value& value) {
    // Strings are returned bare because serialize would wrap them in quotes; other values become
    // their JSON text, so 3 gives "3" and true gives "true".
    return value.is_string() ? std::string{value.as_string()} : value.is_null() ? "" : boost::json::serialize(value);
}

// An answer that no later send of the same report can change: the service has refused the report itself. Failures
// of sign-in (401), of waiting (408) and of too many reports at once (429) may pass later, as may the server's own.
bool IsRefusedForGood(long status) {
    // So 404 drops the report, while 429, 503 and the 0 that stands for no answer all leave it to
    // be sent again.
    return status >= 400 && status < 500 && status != 401 && status != 408 && status != 429;
}

TembrelAnalyticsProviderImpl& Client() {
    return *TembrelAnalyticsProviderImpl::instance();
}
}  // namespace

bool TembrelAnalyticsProviderImpl::Start(const std::string& reportURL) {
    // A repeated start succeeds without looking at its argument: the first address stays in use.
    // After a failed start the logger is null again, so another attempt can be made.
    if (logger) return true;
    if (reportURL.empty()) return false;
    logger = std::make_unique<EventLogger>((DataFolder::Path() / "TembrelEvents").string(), *this);
    if (logger->Init(reportURL)) return true;
    logger.reset();  // Its files cannot be read, and are left as they are: no event is kept or sent.
    return false;
}

// Plain assignment means these values replace event data stored under the same key, so an event
// cannot supply its own "channel" or "timestamp".
void TembrelAnalyticsProviderImpl::AddCommonProperty(std::map<std::string, std::string>& kvs) {
    const auto& header = ServiceHelper::GetHeaderInfo();
    kvs["channel"] = header.channelversion;
    kvs["userid"] = header.userid;
    kvs["trackingid"] = TrackingID::GetTrackingID();
    kvs["appid"] = header.apiid;
    kvs["appversion"] = Device::AppVersion();
    kvs["devicemodule"] = Device::Model();
    kvs["timestamp"] = std::to_string(BasisHelper::TimeStampNow());
    kvs["guid"] = BasisHelper::GUID();
    kvs["APIVersion"] = "0.6.0";
    if (!header.adplatform.empty()) kvs["AdPlatform"] = header.adplatform;
    if (!header.abtestingname.empty()) kvs["abtestingname"] = header.abtestingname;
}

// The common properties are added when the event is recorded, not when it is sent, so the
// timestamp and user id still describe the event after a long time offline.
void TembrelAnalyticsProviderImpl::Record(std::map<std::string, std::string> kvs) {
    if (!logger) return;
    AddCommonProperty(kvs);
    logger->Append(kvs);
}

void TembrelAnalyticsProviderImpl::Submit(const std::string& message, std::function<void()> done) {
    const std::lock_guard lock{_lock};
    JobQueue.push_back({message, std::move(done)});
}

void TembrelAnalyticsProviderImpl::NextSubmit() {
    if (inFlight || Clock::Milliseconds() < resumeAt) return;
    std::string url;
    {
        // The lock covers only the copy of the address, so the logger's thread can go on queueing
        // while the request is made. The job itself stays at the head until TakeAnswer removes it.
        const std::lock_guard lock{_lock};
        if (JobQueue.empty()) return;
        url = JobQueue.front().Message;
    }
    // Set before the request goes out: if an answer came within the call itself, setting it
    // afterwards would leave it true and stop the queue.
    inFlight = true;
    const Ref<TembrelAnalyticsProviderImpl> self{this};
    ZuvHttpRequest::MakeNormalRequest("", "GET", url, std::string{}, std::nullopt, RequestTimeout,
                                      [self](const std::string&, const HttpResponse* response) {
                                          if (self) self->TakeAnswer(response ? response->status : 0);
                                      });
}

// Ends the flight in one of three ways: 200 removes the head, a lasting refusal removes it with a
// warning, and anything else keeps it and sets a pause. Failures in a row wait 1000, 2000, 4000 ms
// and so on; the ninth waits 256000, and the tenth would wait 512000 but is held to 300000.
void TembrelAnalyticsProviderImpl::TakeAnswer(long status) {
    inFlight = false;
    const bool isDropped = IsRefusedForGood(status);
    if (status != 200 && !isDropped) {
        // The head is sent again, after a pause that grows while the service keeps refusing.
        pauseMs = pauseMs == 0 ? FirstPauseMs : std::min(pauseMs * 2, LongestPauseMs);
        resumeAt = Clock::Milliseconds() + pauseMs;
        return;
    }
    pauseMs = 0;
    resumeAt = 0;
    Job done;
    {
        const std::lock_guard lock{_lock};
        if (JobQueue.empty()) return;
        // The head is still the job that was sent, since Submit adds only at the back and nothing
        // else removes jobs. It is moved out so that the callback runs after the lock is released;
        // a callback that led to Submit on this thread would otherwise block on the same mutex.
        done = std::move(JobQueue.front());
        JobQueue.pop_front();
    }
    if (isDropped) Log::Warning("the event service refused a report with status {}: it is dropped", status);
    // Either way the report is done with, and the log goes on to the next.
    if (done.Callback) done.Callback();
}

// Being offline makes no request, so it neither counts as a failure nor lengthens the pause.
void TembrelAnalyticsProviderImpl::OnStep() {
    // Each frame while the device is online; the device's own check is cheap.
    if (logger && Device::IsNetworkReachable()) NextSubmit();
}

void TembrelAnalyticsProviderImpl::OnQuit() {
    if (logger) logger->Close();
    SingletonComponentClass::OnQuit();
}

void TembrelAnalyticsProvider::InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) {
    const auto* url = data.if_contains("reportURL");
    const bool started = url && url->is_string() && Client().Start(std::string{url->as_string()});
    if (callback) callback(GASDKEnum::TembrelGASDKInfo, started, nullptr);
}

// The name goes in first and emplace keeps an existing key, so an "event" entry in the data cannot
// replace it. With data {"event": "x", "level": 3} the record keeps the given name and gains level
// "3".
void TembrelAnalyticsProvider::LogEvent(const std::string& name, const Table& data) {
    std::map<std::string, std::string> kvs{{"event", name}};
    for (const auto& [key, value] : data) kvs.emplace(std::string{key}, Text(value));
    Client().Record(std::move(kvs));
}

// The price is written with six decimals, so 4.99 is sent as "4.990000". The extra data is not
// recorded.
void TembrelAnalyticsProvider::LogTransaction(const std::string& itemName, const std::string& transId,
                                              const std::string& sku, double price, const std::string& currencyCode,
                                              const Table&) {
    Client().Record({{"event", "transaction"},
                     {"itemName", itemName},
                     {"transID", transId},
                     {"sku", sku},
                     {"price", std::to_string(price)},
                     {"currencycode", currencyCode}});
}

void TembrelAnalyticsProvider::LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                                            const std::optional<std::string>&, const Table&) {
    Client().Record({{"event", "exception"},
                     {"errormessage", desc},
                     {"isFatal", isFatal ? "true" : "false"},
                     {"exceptiontype", exceptType}});
}

}  // namespace Zuv

DEFINE_COMPONENT(Zuv::TembrelAnalyticsProviderImpl)

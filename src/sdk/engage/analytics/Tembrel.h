#pragma once

// The client of the maker's own event service: each event is kept in a durable log and sent as one GET whose query
// holds its keys, one request at a time, in order. A head that the service does not take with a 200 is sent again
// after a pause, which starts at a second and doubles with each refusal up to five minutes; an answer of 200 ends the
// pause, and the rest of the queue follows. A head that the service refuses for good, with a status of 4xx other than
// 401, 408 and 429, is dropped with a warning, and the rest follows at once. It starts only when its settings record
// is active and names a report address.

#include <deque>
#include <memory>
#include <mutex>

#include "sdk/core/Singleton.h"
#include "sdk/engage/analytics/AnalyticsSDK.h"
#include "sdk/engage/analytics/EventLogger.h"

namespace Zuv {

class TembrelAnalyticsProviderImpl : public SingletonComponentClass<TembrelAnalyticsProviderImpl>,
                                     public EventLogger::EventSubmmitHandler {
public:
    struct Job {
        std::string Message;
        std::function<void()> Callback;
    };

    // Opens the log in the data folder and starts sending; false without an address, or when the log is there but
    // cannot be read.
    bool Start(const std::string& reportURL);
    bool IsStarted() const { return logger != nullptr; }
    void Record(std::map<std::string, std::string> kvs);
    static void AddCommonProperty(std::map<std::string, std::string>& kvs);

    // From the logger's thread.
    void Submit(const std::string& message, std::function<void()> done) override;
    // Sends the head job unless one is in flight or the pause after a refusal runs.
    void NextSubmit();

    static constexpr int64_t FirstPauseMs = 1000;
    static constexpr int64_t LongestPauseMs = 5 * 60 * 1000;

    COMPONENT(TembrelAnalyticsProviderImpl, SingletonComponentClass<TembrelAnalyticsProviderImpl>)

protected:
    void OnStep() override;
    void OnQuit() override;

private:
    std::deque<Job> JobQueue;
    std::mutex _lock;
    std::unique_ptr<EventLogger> logger;
    // Main thread only.
    bool inFlight = false;
    int64_t pauseMs = 0;   // After the last refusal, or 0.
    int64_t resumeAt = 0;  // On the clock: when the head may go again.

    // The answer's status, or 0 without one.
    void TakeAnswer(long status);
};

class TembrelAnalyticsProvider : public EmptyAnalyticsProvider {
public:
    void InitSDK(const Table& data, ZuvAnalyticsInitCallback callback) override;
    void LogEvent(const std::string& name, const Table& data) override;
    void LogTransaction(const std::string& itemName, const std::string& transId, const std::string& sku, double price,
                        const std::string& currencyCode, const Table& data) override;
    void LogException(const std::string& desc, bool isFatal, const std::string& exceptType,
                      const std::optional<std::string>& stackTrace, const Table& data) override;
};

}  // namespace Zuv

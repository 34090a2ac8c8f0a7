#pragma once

// A durable event log: each event is one JSON line appended to "<path>.log"; a thread of its own hands the lines one
// by one to a submit handler, and "<path>.commitlog" keeps, as 4-byte offsets, how far the log has been delivered.
// What was not delivered when the app stopped is sent again at the next start, in order.

#include <atomic>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Zuv {

class EventLoggerException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventLogger {
public:
    class EventSubmmitHandler {
    public:
        virtual ~EventSubmmitHandler() = default;
        // Takes one request address; calls `done` once it was delivered. Called on the logger's thread.
        virtual void Submit(const std::string& message, std::function<void()> done) = 0;
    };

    EventLogger(std::string filePath, EventSubmmitHandler& submitHandler);
    ~EventLogger();
    EventLogger(const EventLogger&) = delete;
    EventLogger& operator=(const EventLogger&) = delete;

    // Reads what is left to deliver and starts the thread. False, with both files left as they are and nothing
    // started, when either is there but cannot be read: not a regular file, larger than any log the logger leaves, or
    // refused by the system.
    bool Init(const std::string& baseurl);
    void Append(const std::map<std::string, std::string>& kvs);
    void Append(const std::string& eventMessage);
    std::string ComposeUrl(const std::vector<std::pair<std::string, std::string>>& kvs) const;
    // Stops the thread; a record still waiting for its answer stays undelivered, to be sent at the next start. The log
    // is then cut down to the undelivered records.
    void Close();

    // The records not yet delivered.
    size_t Pending();

private:
    struct EventRecord {
        int64_t Pos = 0;
        std::string Message;
    };

    static int64_t LastCommitted(std::string_view commitLog);
    // The line that starts at `at`, trimmed, and `at` moved past its end; none for a torn last line.
    static std::optional<std::string> ReadLine(std::string_view text, size_t& at);
    void CommitLoop();
    bool HandleHead();
    void Compact();

    std::string logFilePath, commitLogFilePath, baseURL;
    bool inited = false;
    bool isFull = false;  // An event has not been kept, so that the log stays readable.
    std::mutex lockNeedCommitRecords;
    std::atomic<bool> running{true};
    EventSubmmitHandler& submitHandler;
    std::fstream logFileStream, commitLogFileStream;
    std::deque<EventRecord> NeedCommitRecordsQueue;
    std::thread commitThread;
};

}  // namespace Zuv

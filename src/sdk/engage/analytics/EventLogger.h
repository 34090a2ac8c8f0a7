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

    void Init(const std::string& baseurl);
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

    static int64_t MoveToLastCommited(std::fstream& commitLog);
    static std::optional<std::string> ReadLine(std::fstream& file);
    void CommitLoop();
    bool HandleHead();
    void Compact();

    std::string logFilePath, commitLogFilePath, baseURL;
    bool inited = false;
    std::mutex lockNeedCommitRecords;
    std::atomic<bool> running{true};
    EventSubmmitHandler& submitHandler;
    std::fstream logFileStream, commitLogFileStream;
    std::deque<EventRecord> NeedCommitRecordsQueue;
    std::thread commitThread;
};

}  // namespace Zuv

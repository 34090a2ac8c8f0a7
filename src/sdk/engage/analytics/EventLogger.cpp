#include "sdk/engage/analytics/EventLogger.h"

#include <chrono>
#include <filesystem>
#include <optional>

#include <boost/json/serialize.hpp>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/Files.h"
#include "sdk/core/Helper.h"
#include "sdk/core/JsonHelper.h"

namespace Zuv {

namespace {
constexpr auto Slice = std::chrono::milliseconds{10};

std::fstream OpenRW(const std::string& path, bool truncate) {
    if (truncate || !std::filesystem::exists(path)) std::ofstream{path, std::ios::binary | std::ios::trunc};
    return std::fstream{path, std::ios::binary | std::ios::in | std::ios::out};
}

int64_t Length(std::fstream& file) {
    file.clear();
    file.seekg(0, std::ios::end);
    return static_cast<int64_t>(file.tellg());
}
}  // namespace

EventLogger::EventLogger(std::string filePath, EventSubmmitHandler& submitHandler)
    : logFilePath(filePath + ".log"), commitLogFilePath(filePath + ".commitlog"), submitHandler(submitHandler) {}

EventLogger::~EventLogger() {
    Close();
}

int64_t EventLogger::MoveToLastCommited(std::fstream& commitLog) {
    const int64_t whole = Length(commitLog) / 4 * 4;
    if (whole < 4) return 0;  // Nothing committed, or only a fragment of the first value.
    commitLog.seekg(whole - 4);
    int32_t offset = 0;
    commitLog.read(reinterpret_cast<char*>(&offset), sizeof offset);
    commitLog.clear();
    commitLog.seekp(whole);  // A trailing fragment is overwritten by the next value.
    return offset;
}

std::optional<std::string> EventLogger::ReadLine(std::fstream& file) {
    const auto start = file.tellg();
    for (size_t size = 1024;; size *= 2) {
        std::string buffer(size, '\0');
        file.clear();
        file.seekg(start);
        file.read(buffer.data(), static_cast<std::streamsize>(size));
        const auto got = static_cast<size_t>(file.gcount());
        if (got == 0) return std::nullopt;
        const size_t end = buffer.find('\n');
        if (end < got) {
            file.clear();
            file.seekg(start + static_cast<std::streamoff>(end + 1));
            return std::string{Trim(std::string_view{buffer}.substr(0, end))};
        }
        if (got < size) return std::nullopt;  // A torn last line.
    }
}

void EventLogger::Init(const std::string& baseurl) {
    baseURL = baseurl;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path{logFilePath}.parent_path(), ignored);
    commitLogFileStream = OpenRW(commitLogFilePath, false);
    int64_t committed = MoveToLastCommited(commitLogFileStream);
    if (committed < 0) {
        // No offset is negative: the commit log is damaged, and what it says is delivered is unknown.
        Log::Warning("commit log damaged: the whole event log is sent again");
        commitLogFileStream.close();
        commitLogFileStream = OpenRW(commitLogFilePath, true);
        committed = 0;
    }
    logFileStream = OpenRW(logFilePath, false);
    const int64_t length = Length(logFileStream);
    if (committed < length) {
        logFileStream.seekg(committed);
        int64_t end = committed;
        while (const auto line = ReadLine(logFileStream)) {
            end = static_cast<int64_t>(logFileStream.tellg());
            if (!line->empty()) NeedCommitRecordsQueue.push_back({end, *line});
        }
        if (end < length) {
            Log::Warning("file corrupted");
            logFileStream.close();
            std::filesystem::resize_file(logFilePath, static_cast<uintmax_t>(end));
            logFileStream = OpenRW(logFilePath, false);
        }
    } else {
        logFileStream.close();
        commitLogFileStream.close();
        logFileStream = OpenRW(logFilePath, true);
        commitLogFileStream = OpenRW(commitLogFilePath, true);
    }
    logFileStream.clear();
    logFileStream.seekp(0, std::ios::end);
    inited = true;
    commitThread = std::thread{[this] { CommitLoop(); }};
}

void EventLogger::Append(const std::map<std::string, std::string>& kvs) {
    boost::json::object object;
    for (const auto& [key, value] : kvs) object[key] = value;
    Append(boost::json::serialize(object));
}

void EventLogger::Append(const std::string& eventMessage) {
    if (!running) throw EventLoggerException{"loggser stopped"};
    if (!inited) throw EventLoggerException{"must init first"};
    const std::string line{Trim(eventMessage)};
    logFileStream << line << '\n';
    logFileStream.flush();
    const int64_t pos = static_cast<int64_t>(logFileStream.tellp());
    const std::lock_guard lock{lockNeedCommitRecords};
    NeedCommitRecordsQueue.push_back({pos, line});
}

std::string EventLogger::ComposeUrl(const std::vector<std::pair<std::string, std::string>>& kvs) const {
    std::string url = baseURL.ends_with('?') ? baseURL : baseURL + "?";
    for (const auto& [key, value] : kvs) url += BasisHelper::EscapeURL(key) + "=" + BasisHelper::EscapeURL(value) + "&";
    return url;
}

size_t EventLogger::Pending() {
    const std::lock_guard lock{lockNeedCommitRecords};
    return NeedCommitRecordsQueue.size();
}

bool EventLogger::HandleHead() {
    EventRecord head;
    {
        const std::lock_guard lock{lockNeedCommitRecords};
        if (NeedCommitRecordsQueue.empty()) return false;
        head = NeedCommitRecordsQueue.front();
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    bool readable = true;
    try {
        const boost::json::value parsed = JsonHelper::Parse(head.Message);
        for (const auto& [key, value] : parsed.as_object())
            pairs.emplace_back(std::string{key}, std::string{value.as_string()});
    } catch (const std::exception&) {
        readable = false;  // Not an object of texts: counted as delivered.
    }
    if (readable && !pairs.empty()) {
        const auto delivered = std::make_shared<std::atomic<bool>>(false);
        submitHandler.Submit(ComposeUrl(pairs), [delivered] { *delivered = true; });
        while (!*delivered) {
            if (!running) return false;  // Left undelivered for the next start.
            std::this_thread::sleep_for(Slice);
        }
    }
    const auto committed = static_cast<int32_t>(head.Pos);
    commitLogFileStream.write(reinterpret_cast<const char*>(&committed), sizeof committed);
    commitLogFileStream.flush();
    const std::lock_guard lock{lockNeedCommitRecords};
    NeedCommitRecordsQueue.pop_front();
    return true;
}

void EventLogger::CommitLoop() {
    while (running) {
        try {
            if (!HandleHead()) std::this_thread::sleep_for(Slice);
        } catch (const std::exception& error) {
            Log::Warning("commit job crash:{}", error.what());
            std::this_thread::sleep_for(Slice);
        }
    }
    logFileStream.close();
    commitLogFileStream.close();
}

void EventLogger::Close() {
    running = false;
    if (!commitThread.joinable()) return;
    commitThread.join();
    Compact();
}

// At rest the log holds only what was not delivered, and the commit log nothing, so that no damage to the commit log
// can make delivered events go out again. A stop between the two writes leaves at worst an undelivered record sent
// twice, never one lost.
void EventLogger::Compact() {
    std::string pending;
    for (const EventRecord& record : NeedCommitRecordsQueue) pending += record.Message + '\n';
    // Opening a stream that truncates empties the file.
    const auto empty = [](const std::filesystem::path& path) {
        const std::ofstream file{path, std::ios::binary | std::ios::trunc};
    };
    if (pending.empty()) {
        // The log first: an empty log with any commit log starts afresh.
        empty(logFilePath);
        empty(commitLogFilePath);
        return;
    }
    empty(commitLogFilePath);
    if (const auto error = Files::Write(logFilePath, pending))
        Log::Warning("event log not compacted: {}", error.message());
}

}  // namespace Zuv

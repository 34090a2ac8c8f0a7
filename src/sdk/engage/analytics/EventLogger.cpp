#include "sdk/engage/analytics/EventLogger.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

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

// The whole file through the checked reader, which opens only a regular file of a sane size and waits for nothing; ""
// when it is missing. Empty when it is there but cannot be read, which is named in a warning.
std::optional<std::string> ReadWhole(const std::string& path) {
    std::error_code error;
    std::optional<std::string> text = Files::Read(path, error);
    if (text) return text;
    if (error == std::errc::no_such_file_or_directory) return std::string{};
    Log::Warning("cannot read {}, and the event log is left as it is: {}",
                 std::filesystem::path{path}.filename().string(), error.message());
    return std::nullopt;
}
}  // namespace

EventLogger::EventLogger(std::string filePath, EventSubmmitHandler& submitHandler)
    : logFilePath(filePath + ".log"), commitLogFilePath(filePath + ".commitlog"), submitHandler(submitHandler) {}

EventLogger::~EventLogger() {
    Close();
}

int64_t EventLogger::LastCommitted(std::string_view commitLog) {
    const size_t whole = commitLog.size() / 4 * 4;
    if (whole < 4) return 0;  // Nothing committed, or only a fragment of the first value.
    int32_t offset = 0;
    std::memcpy(&offset, commitLog.data() + whole - 4, sizeof offset);
    return offset;
}

std::optional<std::string> EventLogger::ReadLine(std::string_view text, size_t& at) {
    const size_t end = text.find('\n', at);
    if (end == text.npos) return std::nullopt;  // Nothing left, or a torn last line.
    std::string line{Trim(text.substr(at, end - at))};
    at = end + 1;
    return line;
}

bool EventLogger::Init(const std::string& baseurl) {
    baseURL = baseurl;
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path{logFilePath}.parent_path(), ignored);
    const std::optional<std::string> commits = ReadWhole(commitLogFilePath);
    const std::optional<std::string> log = commits ? ReadWhole(logFilePath) : std::nullopt;
    if (!commits || !log) return false;  // Left as they are, and no event is kept.

    int64_t committed = LastCommitted(*commits);
    bool commitLogDamaged = false;
    if (committed < 0) {
        // No offset is negative: the commit log is damaged, and what it says is delivered is unknown.
        Log::Warning("commit log damaged: the whole event log is sent again");
        commitLogDamaged = true;
        committed = 0;
    }
    const auto length = static_cast<int64_t>(log->size());
    if (committed < length) {
        size_t at = static_cast<size_t>(committed);
        while (const auto line = ReadLine(*log, at)) {
            if (!line->empty()) NeedCommitRecordsQueue.push_back({static_cast<int64_t>(at), *line});
        }
        if (std::cmp_less(at, length)) {
            Log::Warning("file corrupted");
            std::filesystem::resize_file(logFilePath, at);
        }
        commitLogFileStream = OpenRW(commitLogFilePath, commitLogDamaged);
        // A trailing fragment is overwritten by the next value.
        commitLogFileStream.seekp(commitLogDamaged ? 0 : static_cast<std::streamoff>(commits->size() / 4 * 4));
        logFileStream = OpenRW(logFilePath, false);
    } else {
        logFileStream = OpenRW(logFilePath, true);
        commitLogFileStream = OpenRW(commitLogFilePath, true);
    }
    logFileStream.seekp(0, std::ios::end);
    inited = true;
    commitThread = std::thread{[this] { CommitLoop(); }};
    return true;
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
    // Beyond what the next start can read back, the log would be refused whole.
    if (static_cast<int64_t>(logFileStream.tellp()) + std::ssize(line) + 1 > Files::MaxReadSize) {
        if (!std::exchange(isFull, true)) Log::Warning("the event log is full: later events are not kept");
        return;
    }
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

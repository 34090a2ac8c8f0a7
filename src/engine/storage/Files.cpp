/*
 * Reads, writes and checks files through replaceable system calls, and reports failures as error
 * codes. Write stores the content in an unfinished file beside the target, syncs it and renames it
 * over the target, so the old content or the new is found there. Read takes regular files up to a
 * size limit and refuses others with error codes of its own category.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

namespace fs = std::filesystem;

namespace Files {
namespace {

SystemCalls plainCalls;
// Not owned: an object given to UseForWrites or UseForReads must last as long as it is in use.
SystemCalls* callsForWrites = &plainCalls;
SystemCalls* callsForReads = &plainCalls;

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code WriteAll(int file, std::string_view content, SystemCalls& calls) {
    while (!content.empty()) {
        // A call may take just a part: if it takes 4 of 10 bytes, the loop goes on with the other
        // 6. An interrupted one is tried again.
        const ssize_t written = calls.Write(file, content);
        if (written < 0 && errno != EINTR) return LastError();
        if (written > 0) content.remove_prefix(written);
    }
    return {};
}

enum class Mode { ReplaceAndSync, Append };

std::error_code Store(const fs::path& path, std::string_view content, Mode mode, SystemCalls& calls) {
    std::error_code error;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), error);
    if (error) return error;
    // Without O_NONBLOCK a pipe in the file's place would hold the open until something reads it.
    const int file = calls.Open(path, O_WRONLY | O_CREAT | O_NONBLOCK | (mode == Mode::Append ? O_APPEND : O_TRUNC));
    if (file < 0) return LastError();
    error = WriteAll(file, content, calls);
    // The data must be on the disk before Write renames the file, or a crash could leave the final
    // name on incomplete content.
    if (!error && mode == Mode::ReplaceAndSync && calls.Sync(file) < 0) error = LastError();
    // Closed after a failure too, but the first error is the one reported.
    if (calls.Close(file) < 0 && !error) error = LastError();
    return error;
}

// Hastens a rename to the disk. Either outcome of a failure is a whole file, so none is reported.
void SyncFolder(const fs::path& folder, SystemCalls& calls) {
    const int handle = calls.Open(folder, O_RDONLY | O_DIRECTORY);
    if (handle < 0) return;
    calls.Sync(handle);
    calls.Close(handle);
}

}  // namespace

int SystemCalls::Open(const fs::path& path, int flags) {
    constexpr mode_t ReadWrite = 0666;
    return open(path.c_str(), flags | O_CLOEXEC, ReadWrite);
}

ssize_t SystemCalls::Write(int file, std::string_view bytes) {
    return write(file, bytes.data(), bytes.size());
}

int SystemCalls::Sync(int file) {
    return fsync(file);
}

int SystemCalls::Close(int file) {
    return close(file);
}

int SystemCalls::Rename(const fs::path& from, const fs::path& to) {
    return rename(from.c_str(), to.c_str());
}

ssize_t SystemCalls::Read(int file, std::span<char> into) {
    return read(file, into.data(), into.size());
}

std::optional<std::string> Read(const fs::path& path) {
    std::error_code ignored;
    return Read(path, ignored);
}

// `error` is not cleared on success, and a value left in it would be taken for a failure, so it
// must come in clear.
std::optional<std::string> Read(const fs::path& path, std::error_code& error) {
    SystemCalls& calls = *callsForReads;
    // Without O_NONBLOCK a pipe with no writer would hold the open for ever.
    const int file = calls.Open(path, O_RDONLY | O_NONBLOCK);
    if (file < 0) {
        error = LastError();
        return {};
    }
    struct stat facts {};
    // Asks about the open file, since the path may name another one by now.
    if (fstat(file, &facts) < 0) {
        error = LastError();
    } else if (!S_ISREG(facts.st_mode)) {
        error = ReadRefusal::NotARegularFile;
    } else if (facts.st_size > MaxReadSize) {
        error = ReadRefusal::TooLarge;
    }
    if (error) {
        calls.Close(file);
        return {};
    }
    std::string content;
    std::array<char, 1 << 16> chunk;
    // Zero is the end of the file. An interrupted read gives -1, appends nothing and is tried
    // again. A file of exactly MaxReadSize passes, since the loop goes on until it has seen the
    // end.
    ssize_t size = 0;
    // A file that grows while it is read is cut off one chunk beyond the limit.
    while (std::ssize(content) <= MaxReadSize && ((size = calls.Read(file, chunk)) > 0 || (size < 0 && errno == EINTR)))
        content.append(chunk.data(), std::max<ssize_t>(size, 0));
    if (size < 0) error = LastError();
    calls.Close(file);
    if (std::ssize(content) > MaxReadSize) error = ReadRefusal::TooLarge;
    if (error) return {};
    return content;
}

namespace {

class RefusalCategory final : public std::error_category {
public:
    const char* name() const noexcept override { return "file read"; }
    std::string message(int value) const override {
        switch (static_cast<ReadRefusal>(value)) {
            case ReadRefusal::NotARegularFile: return "not a regular file";
            case ReadRefusal::TooLarge: return "larger than 16 MiB";
        }
        return "refused";
    }
};

const RefusalCategory& Refusals() {
    // Two error categories are equal only if they are the same object, so IsRefusal needs this
    // single one.
    static const RefusalCategory category;
    return category;
}

}  // namespace

std::error_code make_error_code(ReadRefusal refusal) {
    return {static_cast<int>(refusal), Refusals()};
}

bool IsRefusal(const std::error_code& error) {
    return error.category() == Refusals();
}

std::error_code CheckReadable(const fs::path& path, bool isFolder) {
    SystemCalls& calls = *callsForReads;
    const int file = calls.Open(path, O_RDONLY | (isFolder ? O_DIRECTORY : 0));
    if (file < 0) return LastError();
    std::array<char, 1> first;
    std::error_code error;
    // A file can open and still fail to be read, so one byte is tried. An empty file gives zero
    // and passes.
    if (!isFolder && calls.Read(file, first) < 0) error = LastError();
    calls.Close(file);
    return error;
}

std::error_code Write(const fs::path& path, std::string_view content) {
    return Write(path, content, *callsForWrites);
}

std::error_code Write(const fs::path& path, std::string_view content, SystemCalls& calls) {
    // It shares the target's folder, and so its file system, because rename cannot move a file to
    // another.
    const fs::path unfinished = fs::path{path} += UnfinishedSuffix;
    std::error_code error = Store(unfinished, content, Mode::ReplaceAndSync, calls);
    if (!error && calls.Rename(unfinished, path) < 0) error = LastError();
    if (error) {
        unlink(unfinished.c_str());
    } else {
        SyncFolder(path.parent_path(), calls);
    }
    return error;
}

void UseForWrites(SystemCalls& calls) {
    callsForWrites = &calls;
}

void UseForReads(SystemCalls& calls) {
    callsForReads = &calls;
}

std::error_code Append(const fs::path& path, std::string_view content) {
    // Not affected by UseForWrites, and not synced.
    return Store(path, content, Mode::Append, plainCalls);
}

bool IsFile(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool StaysInside(std::string_view relativeName) {
    const fs::path path{relativeName};
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end
    // inside.
    const bool climbs = std::find(path.begin(), path.end(), "..") != path.end();
    // System calls take the path as a C string, which a zero byte would cut short, so that it
    // named another file. An empty name passes and stands for the folder itself.
    return path.is_relative() && !climbs && relativeName.find('\0') == relativeName.npos;
}

}  // namespace Files

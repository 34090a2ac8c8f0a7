#include "buildtools/FileInPlace.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

// The file that a path names: what a link names, else the path itself.
fs::path Target(const fs::path& path) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    fs::path target = fs::canonical(path, error);
    if (error) Fail("Cannot follow the link", path, error.value());
    return target;
}

// What a temporary file of the file's edits is called: the file's name, after a dot, and six letters of mkstemp's.
constexpr std::string_view TemporaryMark = ".edit-";
constexpr size_t TemporaryLetters = 6;

std::string TemporaryPrefix(const fs::path& target) {
    return "." + target.filename().string() + std::string(TemporaryMark);
}

// The temporary files of edits of this file that were killed before they could remove them. Only the user's own
// regular files of exactly that form go; whatever else fails here is left for the write to report.
void RemoveStaleTemporaries(const fs::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    for (fs::directory_iterator entry{folder, error}, end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() != prefix.size() + TemporaryLetters || !name.starts_with(prefix)) continue;
        struct stat found {};
        if (::lstat(entry->path().c_str(), &found) != 0 || !S_ISREG(found.st_mode) || found.st_uid != ::geteuid()) {
            continue;
        }
        ::unlink(entry->path().c_str());
    }
}

// The temporary file being written, for a signal that ends the program to remove. Set only where a program's main
// asked for it, before its threads.
constinit bool removesOnSignal = false;
char signalledTemporary[4096];
volatile std::sig_atomic_t temporaryOpen = 0;

extern "C" void RemoveTemporaryAndEnd(int signal) {
    if (temporaryOpen) ::unlink(signalledTemporary);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void TemporaryOpened(const std::string& name) {
    if (!removesOnSignal || name.size() >= sizeof signalledTemporary) return;
    temporaryOpen = 0;
    std::memcpy(signalledTemporary, name.c_str(), name.size() + 1);
    temporaryOpen = 1;
}

void TemporaryGone() {
    temporaryOpen = 0;
}

}  // namespace

void FileInPlace::RemoveTemporaryOnSignal() {
    removesOnSignal = true;
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

FileInPlace::EditLock::EditLock(const fs::path& path) {
    // Another edit may replace the file between its opening and the lock: then the lock is on a file that is no longer
    // there, and the one that is is locked afresh.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const fs::path target = Target(path);
        struct stat before {};
        const bool there = ::stat(target.c_str(), &before) == 0;
        if (there && !S_ISREG(before.st_mode)) return;
        const fs::path locked = there ? target : target.has_parent_path() ? target.parent_path() : fs::path(".");
        const int file = ::open(locked.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (file < 0) Fail("Cannot lock", locked, errno);
        while (::flock(file, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            const int cause = errno;
            ::close(file);
            Fail("Cannot lock", locked, cause);
        }
        struct stat held {
        }, now{};
        const bool nowThere = ::stat(target.c_str(), &now) == 0;
        if (there ? nowThere && ::fstat(file, &held) == 0 && held.st_dev == now.st_dev && held.st_ino == now.st_ino
                  : !nowThere) {
            descriptor = file;
            return;
        }
        ::close(file);
    }
    throw std::runtime_error("Cannot lock " + path.string() + ": it keeps being replaced");
}

FileInPlace::EditLock::~EditLock() {
    if (descriptor >= 0) ::close(descriptor);
}

std::string FileInPlace::Read(const fs::path& path) {
    std::error_code error;
    const auto status = fs::status(path, error);
    if (error || !fs::exists(status)) throw std::runtime_error("File doesn't exist: " + path.string());
    if (!fs::is_regular_file(status)) throw std::runtime_error("Not a regular file: " + path.string());
    if (fs::file_size(path, error) > MaxSize || error) {
        throw std::runtime_error("Too large to be a build file: " + path.string());
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void FileInPlace::Replace(const fs::path& path, std::string_view content) {
    // A link stays a link: what it names gets the new content.
    const fs::path target = Target(path);
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT) Fail("Cannot read the mode of", target, errno);
        old.st_mode = 0644;  // A new file.
    } else if ((old.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0) {
        // The rename would go around the mode: a file kept read-only stays as it is.
        throw std::runtime_error("Read-only, so left as it is: " + target.string());
    }

    RemoveStaleTemporaries(target);
    std::string name = (target.parent_path() / (TemporaryPrefix(target) + std::string(TemporaryLetters, 'X'))).string();
    // A signal that came between the file's making and its naming for the handler would leave it behind: the ending
    // signals wait until it is named.
    sigset_t ending, before;
    sigemptyset(&ending);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_BLOCK, &ending, &before);
    const int file = ::mkstemp(name.data());
    const int made = errno;
    if (file >= 0) TemporaryOpened(name);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    if (file < 0) Fail("Cannot write beside", target, made);
    const auto fail = [&](const char* what) {
        const int cause = errno;
        ::close(file);
        ::unlink(name.c_str());
        TemporaryGone();
        Fail(what, target, cause);
    };
    for (size_t written = 0; written < content.size();) {
        const ssize_t step = ::write(file, content.data() + written, content.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) fail("Cannot write");
        written += static_cast<size_t>(step);
    }
    if (::fchmod(file, old.st_mode & 07777) != 0) fail("Cannot keep the mode of");
    if (::fsync(file) != 0) fail("Cannot write");
    if (::close(file) != 0) {
        const int cause = errno;
        ::unlink(name.c_str());
        TemporaryGone();
        Fail("Cannot write", target, cause);
    }
    if (::rename(name.c_str(), target.c_str()) != 0) {
        const int cause = errno;
        ::unlink(name.c_str());
        TemporaryGone();
        Fail("Cannot replace", target, cause);
    }
    TemporaryGone();
}

std::string_view FileInPlace::LineEnding(std::string_view text) {
    const size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

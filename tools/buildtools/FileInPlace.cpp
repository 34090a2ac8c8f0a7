#include "buildtools/FileInPlace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const fs::path& path, int error) {
    throw std::runtime_error(what + " " + path.string() + ": " + std::strerror(error));
}

}  // namespace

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
    std::error_code error;
    fs::path target = path;
    if (fs::is_symlink(fs::symlink_status(path, error))) {
        target = fs::canonical(path, error);
        if (error) Fail("Cannot follow the link", path, error.value());
    }
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) {
        if (errno != ENOENT) Fail("Cannot read the mode of", target, errno);
        old.st_mode = 0644;  // A new file.
    }

    std::string name = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    const int file = ::mkstemp(name.data());
    if (file < 0) Fail("Cannot write beside", target, errno);
    const auto fail = [&](const char* what) {
        const int cause = errno;
        ::close(file);
        ::unlink(name.c_str());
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
        Fail("Cannot write", target, cause);
    }
    if (::rename(name.c_str(), target.c_str()) != 0) {
        const int cause = errno;
        ::unlink(name.c_str());
        Fail("Cannot replace", target, cause);
    }
}

std::string_view FileInPlace::LineEnding(std::string_view text) {
    const size_t end = text.find('\n');
    return end != std::string_view::npos && end > 0 && text[end - 1] == '\r' ? "\r\n" : "\n";
}

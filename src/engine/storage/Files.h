#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

// Whole files by their full path. Game code goes through DataFolder and Resources.
namespace Files {

// The system calls of a write or a read, so that a test can make each one fail. They answer -1 and set errno as those
// do.
class SystemCalls {
public:
    virtual ~SystemCalls() = default;
    virtual int Open(const std::filesystem::path& path, int flags);
    virtual ssize_t Write(int file, std::string_view bytes);
    virtual int Sync(int file);
    virtual int Close(int file);
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
    virtual ssize_t Read(int file, std::span<char> into);
};

// Added to a file's name while its new content is being written.
inline constexpr std::string_view UnfinishedSuffix = ".saving";

// Larger than any file that the game writes or ships.
inline constexpr int64_t MaxReadSize = 16 << 20;

// Why a file that opens is not read.
enum class ReadRefusal {
    NotARegularFile = 1,  // A pipe, a device, a socket, or a link to one: it may block or never end.
    TooLarge,             // Over MaxReadSize.
};
std::error_code make_error_code(ReadRefusal refusal);
bool IsRefusal(const std::error_code& error);

// Empty when the file is missing, is not a regular file, is larger than MaxReadSize, or cannot be read to its end;
// `error` then tells why. Nothing is waited for.
std::optional<std::string> Read(const std::filesystem::path& path);
std::optional<std::string> Read(const std::filesystem::path& path, std::error_code& error);
// Why the file, or the folder, cannot be opened and read; nothing when it can.
std::error_code CheckReadable(const std::filesystem::path& path, bool isFolder);

// Temporary file, sync, rename: a failure, a kill or a power cut leaves the old content or the new, whole. Missing
// folders are made. Two writes of one path must not overlap.
std::error_code Write(const std::filesystem::path& path, std::string_view content);
std::error_code Write(const std::filesystem::path& path, std::string_view content, SystemCalls& calls);

// From now on every write that names no calls goes through these, which must outlive it.
void UseForWrites(SystemCalls& calls);
// The same for every read.
void UseForReads(SystemCalls& calls);

std::error_code Append(const std::filesystem::path& path, std::string_view content);

bool IsFile(const std::filesystem::path& path);
// Whether the name, joined to any folder, lies inside that folder.
bool StaysInside(std::string_view relativeName);

}  // namespace Files

template <>
struct std::is_error_code_enum<Files::ReadRefusal> : std::true_type {};

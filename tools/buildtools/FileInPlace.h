#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The build tools edit files that belong to a developer's project, so a file is read only when it is a regular file of
// a sane size, and written back the way it was found: through a link to the file it names, with its mode, and whole or
// not at all.
namespace FileInPlace {

// Larger than any file of a build that the tools edit.
inline constexpr std::uintmax_t MaxSize = 16 << 20;

// The whole file. Throws std::runtime_error naming the file when it is missing, not a regular file, or too large.
std::string Read(const std::filesystem::path& path);

// Replaces the content of the file, or of the file that a link names, keeping its permissions: the new content goes
// into a temporary file beside it (".NAME.edit-XXXXXX"), which is synced and renamed over it. A file that nobody may
// write is refused rather than replaced around its mode. Temporary files of the same file that an edit killed before
// it finished are removed first; call it under an EditLock of the file, so that none of them is another edit's.
// Throws std::runtime_error on failure, leaving the old content.
void Replace(const std::filesystem::path& path, std::string_view content);

// "\r\n" when the text's first line ends so, else "\n".
std::string_view LineEnding(std::string_view text);

// Held from reading a file to writing it back, so that two edits of one file at once take turns instead of one of them
// losing the other's change. It locks the file that a link names (flock), or its folder while the file is not there
// yet, and holds the file that the path names when it has the lock, also when another edit replaced it meanwhile.
// Anything other than a regular file is left unlocked, for Read to refuse.
class EditLock {
public:
    explicit EditLock(const std::filesystem::path& path);  // Waits for the lock; throws std::runtime_error.
    ~EditLock();
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

private:
    int descriptor = -1;
};

// From now on a temporary file that a signal to end the program (SIGINT, SIGTERM, SIGHUP) finds being written is
// removed before the program ends. For a program's main, before any thread starts.
void RemoveTemporaryOnSignal();

}  // namespace FileInPlace

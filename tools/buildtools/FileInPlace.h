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
// into a temporary file beside it, which is synced and renamed over it. Throws std::runtime_error on failure, leaving
// the old content.
void Replace(const std::filesystem::path& path, std::string_view content);

// "\r\n" when the text's first line ends so, else "\n".
std::string_view LineEnding(std::string_view text);

}  // namespace FileInPlace

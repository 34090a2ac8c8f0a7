#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// The player's files. A name is relative, may have sub-folders, and cannot leave the folder. Any thread may call.
namespace DataFolder {
const std::filesystem::path& Path();
bool Exists(std::string_view name);
// Empty when the file is missing or cannot be read; `error` then tells why. A file that is not a regular one or is too
// large to be a save (Files::ReadRefusal) is not read. One that is there but cannot be read is named in a warning and
// kept as it is: no Write replaces it while it is there, unless a later Read succeeds.
std::optional<std::string> Read(std::string_view name);
std::optional<std::string> Read(std::string_view name, std::error_code& error);
// Whatever happens, the old content or the new is left, whole. A failure is logged as a warning, and the content is
// kept and written again once the disk takes another save, or when the folder is closed, unless a newer one comes.
// Until then Exists and Read answer with it. False, quietly and with nothing kept for later, for a file that could not
// be read or set aside.
bool Write(std::string_view name, std::string_view content);
// Whether a save that the disk refused is still waiting.
bool HasUnsaved();
// For logs only: makes no such promise, and logs nothing.
bool Append(std::string_view name, std::string_view content);
void Remove(std::string_view name);
// Renames a damaged file to a free name beside it, so that it is never overwritten. One that cannot be renamed is kept
// as one that cannot be read.
void SetAside(std::string_view name);
// The names of the files in a sub-folder, sorted.
std::vector<std::string> List(std::string_view folder);
}  // namespace DataFolder

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The content under assets/, and what the build derives from it. A path has no extension: "Prefabs/UI/UI_Control".
namespace Resources {
// `extension` includes its dot.
std::optional<std::filesystem::path> Locate(std::string_view path, std::string_view extension);
// A ".txt" or ".xml" file. Empty when there is none. Any thread may call.
std::optional<std::string> LoadText(std::string_view path);
// The paths of the files in a folder and below it, sorted.
std::vector<std::string> List(std::string_view folder, std::string_view extension);
}  // namespace Resources

#pragma once

#include <filesystem>
#include <vector>

// What Lifecycle.cpp needs of the other sources of this folder.
namespace Detail {
void OpenDataFolder(const std::filesystem::path& path);  // Throws StartupError.
void CloseDataFolder();

void LoadPrefs();
void ClosePrefs();

void SetExtraAssetDirs(const std::vector<std::filesystem::path>& folders);
}  // namespace Detail

#pragma once

#include <filesystem>
#include <vector>

// How the Engine starts, ticks and stops the services of engine/storage. Game code calls none of this.
namespace Lifecycle {

// Opens and locks the data folder, reads the preferences and sets where resources are searched. Make it after Core,
// and destroy it after the statics are reset: it then saves the preferences and unlocks the folder.
class Storage {
public:
    // An empty `dataDir` means the XDG data folder. Throws StartupError.
    Storage(const std::filesystem::path& dataDir, const std::vector<std::filesystem::path>& extraAssetDirs);
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;
};

// Last in every frame, and on a pause.
void SaveChangedPrefs();

}  // namespace Lifecycle

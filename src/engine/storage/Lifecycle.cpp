/*
 * Opens the storage services for the lifetime of a Storage object and closes them in its
 * destructor. The data folder comes first and goes last, because the preferences are read from it
 * and saved to it.
 */
#include "engine/storage/Lifecycle.h"

#include <cstdlib>

#include "engine/core/Errors.h"
#include "engine/storage/Services.h"

namespace fs = std::filesystem;

namespace {

fs::path DefaultDataFolder() {
    const auto folderIn = [](const char* variable) {
        const char* const value = std::getenv(variable);
        return fs::path{value ? value : ""};
    };
    // An unset, empty or relative variable fails is_absolute() and is passed over, so the working
    // directory never decides where saves go.
    if (const fs::path data = folderIn("XDG_DATA_HOME"); data.is_absolute()) return data / "henhouse";
    if (const fs::path home = folderIn("HOME"); home.is_absolute()) return home / ".local/share/henhouse";
    throw StartupError{"there is no home folder to save in; name a folder with --data-dir"};
}

}  // namespace

Lifecycle::Storage::Storage(const fs::path& dataDir, const std::vector<fs::path>& extraAssetDirs) {
    Detail::OpenDataFolder(dataDir.empty() ? DefaultDataFolder() : dataDir);
    Detail::SetExtraAssetDirs(extraAssetDirs);
    Detail::LoadPrefs();
}

Lifecycle::Storage::~Storage() {
    // Must run before CloseDataFolder, since it saves through the data folder.
    Detail::ClosePrefs();
    Detail::SetExtraAssetDirs({});
    Detail::CloseDataFolder();
}

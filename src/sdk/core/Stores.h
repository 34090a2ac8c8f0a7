#pragma once

// Two small stores that must not lose what they hold. Both write through Files::Write (temporary file, sync,
// rename), keep the previous content as a backup, read the backup when the main file is missing or damaged, and set
// a damaged main file aside. Their files are readable by the owner only, and their content is never logged.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Files.h"

namespace Zuv {

// Texts by key that outlive a reinstall on a phone: one hidden JSON file at the root of shared storage, named "."
// and the MD5 of the bundle identifier. Where the data folder does not lie in shared storage (a desktop), the file
// lives in the data folder. Main thread only.
namespace ReinstallPersistent {

void SetKeyValue(std::string_view key, std::string_view value);
// "" when the key or both copies are missing or unreadable.
std::string GetValue(std::string_view key);
std::filesystem::path GetSDRootPath();
std::filesystem::path StorePath();

// The phone's keychain; this platform has none.
inline void IOSSetKeyChainValue(std::string_view, std::string_view) {}
inline std::optional<std::string> IOSGetKeyChainValue(std::string_view) {
    return std::nullopt;
}
inline bool SharedKeychainPut(std::string_view, std::string_view, std::string_view) {
    return false;
}
inline std::string SharedKeychainGet(std::string_view, std::string_view) {
    return "";
}
inline bool SharedKeychainRemove(std::string_view, std::string_view) {
    return false;
}
inline bool SharedKeychainClear(std::string_view) {
    return false;
}

// For tests: the system calls of the next writes, which must outlive them; none for the real ones.
void UseCalls(Files::SystemCalls* calls);

}  // namespace ReinstallPersistent

// One text file with a backup copy ("<path>.back") that survives a failed write.
class PersistentFileStorage {
public:
    static PersistentFileStorage create(std::filesystem::path path) { return PersistentFileStorage{std::move(path)}; }
    explicit PersistentFileStorage(std::filesystem::path path);

    bool FileExist() const;
    // False, with a warning, when the disk refuses; the old content then stays whole.
    bool WriteData(std::string_view text);
    // True for a non-empty text. A missing or unreadable main file falls back to the backup.
    bool ReadData(std::string& text) const;

    const std::filesystem::path& Path() const { return m_filePath; }
    void UseCalls(Files::SystemCalls* calls) { this->calls = calls; }

private:
    std::filesystem::path m_filePath;
    Files::SystemCalls* calls = nullptr;
};

namespace Detail {
// Writes as Files::Write does, with the file readable and writable by its owner only.
std::error_code WriteOwnerOnly(const std::filesystem::path& path, std::string_view content, Files::SystemCalls* calls);
// Renames a damaged file to a free "<name>.damaged" name beside it.
void SetAsideDamaged(const std::filesystem::path& path);
}  // namespace Detail

}  // namespace Zuv

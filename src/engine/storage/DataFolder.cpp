#include "engine/storage/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Services.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view LockName = ".lock";

fs::path root;
int lockFile = -1;
std::mutex writeMutex;
// What the disk refused, by name, in its latest content. It is tried again whenever the disk takes another save, and
// at the latest when the folder is closed.
std::map<std::string, std::string, std::less<>> unsaved;
// The files that could not be read, or were found damaged and could not be set aside. Their content may be whole, so
// none is written over while it is there.
std::set<std::string, std::less<>> kept;

// Empty for a name that would leave the folder, and while no folder is open.
std::optional<fs::path> Resolve(std::string_view name) {
    if (root.empty() || !Files::StaysInside(name)) return {};
    return root / name;
}

StartupError CannotWrite(const fs::path& path, std::error_code error) {
    return StartupError{fmt::format("cannot write to the data folder {}: {}", path.string(), error.message())};
}

// The system drops the lock with the process, so a kill leaves nothing to clean up.
int Lock(const fs::path& folder) {
    if (const auto error = Files::Append(folder / LockName, "")) throw CannotWrite(folder, error);
    const int file = access(folder.c_str(), W_OK) == 0 ? open((folder / LockName).c_str(), O_RDWR | O_CLOEXEC) : -1;
    if (file < 0) throw CannotWrite(folder, {errno, std::generic_category()});
    if (flock(file, LOCK_EX | LOCK_NB) < 0 && errno == EWOULDBLOCK) {
        close(file);
        throw StartupError{fmt::format("another game is already using the data folder {}", folder.string())};
    }
    return file;
}

// With the write lock held. Quietly: each refusal was told when it first came.
void SaveUnsaved() {
    for (auto held = unsaved.begin(); held != unsaved.end();) {
        held = Files::Write(root / held->first, held->second) ? std::next(held) : unsaved.erase(held);
    }
}

// With the write lock held.
bool IsKept(std::string_view name, const fs::path& path) {
    const auto found = kept.find(name);
    if (found == kept.end()) return false;
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(path, ignored))) return true;
    kept.erase(found);  // It has gone: nothing is in the way any longer.
    return false;
}

bool IsOurs(const std::string& name) {
    return name == LockName || name.ends_with(Files::UnfinishedSuffix);
}

// A save that cannot be read is not a damaged one, and a game that started afresh over it would lose it. So the game
// refuses to start until every file of the folder can be read and every folder listed.
void RefuseWhatCannotBeRead(const fs::path& folder) {
    std::error_code error = Files::CheckReadable(folder, true);
    std::vector<fs::directory_entry> entries;
    if (!error) {
        for (fs::directory_iterator entry{folder, error}, end; !error && entry != end; entry.increment(error)) {
            entries.push_back(*entry);
        }
    }
    if (error) throw StartupError{fmt::format("cannot list the folder {}: {}", folder.string(), error.message())};

    for (const fs::directory_entry& entry : entries) {
        if (IsOurs(entry.path().filename())) continue;
        std::error_code unknown;
        const fs::file_type type = entry.status(unknown).type();
        if (type == fs::file_type::directory) {
            RefuseWhatCannotBeRead(entry.path());
        } else if (type == fs::file_type::regular || unknown) {
            error = Files::CheckReadable(entry.path(), false);
            // One that went or points nowhere is as good as missing.
            if (error && error != std::errc::no_such_file_or_directory) {
                throw StartupError{fmt::format("cannot read {}: {}", entry.path().string(), error.message())};
            }
        }
    }
}

}  // namespace

void Detail::OpenDataFolder(const fs::path& path) {
    const int lock = Lock(path);
    try {
        RefuseWhatCannotBeRead(fs::absolute(path));
    } catch (const StartupError&) {
        close(lock);
        throw;
    }
    lockFile = lock;
    root = fs::absolute(path);
}

void Detail::CloseDataFolder() {
    {
        const std::lock_guard lock{writeMutex};
        SaveUnsaved();
        for (const auto& [name, content] : unsaved)
            Log::Warning("{} could not be saved, and its changes are lost", name);
        unsaved.clear();
        kept.clear();
    }
    close(std::exchange(lockFile, -1));
    root.clear();
}

const fs::path& DataFolder::Path() {
    return root;
}

bool DataFolder::Exists(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) return false;
    {
        const std::lock_guard lock{writeMutex};
        if (unsaved.contains(name)) return true;
    }
    std::error_code ignored;
    return fs::exists(*path, ignored);
}

std::optional<std::string> DataFolder::Read(std::string_view name) {
    std::error_code ignored;
    return Read(name, ignored);
}

std::optional<std::string> DataFolder::Read(std::string_view name, std::error_code& error) {
    const auto path = Resolve(name);
    if (!path) {
        error = std::make_error_code(std::errc::invalid_argument);
        return {};
    }
    {
        // What waits to be saved is newer than the file.
        const std::lock_guard lock{writeMutex};
        if (const auto held = unsaved.find(name); held != unsaved.end()) return held->second;
    }
    std::optional<std::string> text = Files::Read(*path, error);
    const bool isThere = text || error != std::errc::no_such_file_or_directory;
    {
        const std::lock_guard lock{writeMutex};
        if (text || !isThere) {
            kept.erase(std::string{name});
        } else {
            kept.emplace(name);
        }
    }
    if (!text && isThere) Log::Warning("cannot read {}, and it is kept as it is: {}", name, error.message());
    return text;
}

bool DataFolder::Write(std::string_view name, std::string_view content) {
    const auto path = Resolve(name);
    if (!path) {
        Log::Warning("cannot save {}: {}", name, std::make_error_code(std::errc::invalid_argument).message());
        return false;
    }
    const std::lock_guard lock{writeMutex};
    if (IsKept(name, *path)) return false;  // Named when it was found so.
    if (const std::error_code error = Files::Write(*path, content)) {
        const auto [held, isNew] = unsaved.insert_or_assign(std::string{name}, std::string{content});
        if (isNew) Log::Warning("cannot save {}, and will try again: {}", name, error.message());
        return false;
    }
    unsaved.erase(std::string{name});
    SaveUnsaved();
    return true;
}

bool DataFolder::HasUnsaved() {
    const std::lock_guard lock{writeMutex};
    return !unsaved.empty();
}

bool DataFolder::Append(std::string_view name, std::string_view content) {
    const auto path = Resolve(name);
    return path && !Files::Append(*path, content);
}

void DataFolder::Remove(std::string_view name) {
    const auto path = Resolve(name);
    if (!path) return;
    const std::lock_guard lock{writeMutex};
    unsaved.erase(std::string{name});
    unlink(path->c_str());
}

void DataFolder::SetAside(std::string_view name) {
    if (!Exists(name)) return;
    std::string freeName = fmt::format("{}.damaged", name);
    for (int number = 2; Exists(freeName); ++number) freeName = fmt::format("{}.damaged-{}", name, number);
    std::error_code error;
    fs::rename(root / name, root / freeName, error);
    {
        const std::lock_guard lock{writeMutex};
        if (error) {
            kept.emplace(name);
        } else {
            kept.erase(std::string{name});
        }
    }
    if (error) {
        Log::Warning("{} is damaged and cannot be set aside: {}", name, error.message());
    } else {
        Log::Warning("{} is damaged and was set aside as {}", name, freeName);
    }
}

std::vector<std::string> DataFolder::List(std::string_view folder) {
    std::vector<std::string> names;
    const auto path = Resolve(folder);
    if (!path) return names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator{*path, ignored}) {
        const std::string name = entry.path().filename();
        if (Files::IsFile(entry) && !IsOurs(name)) names.push_back(name);
    }
    std::ranges::sort(names);
    return names;
}

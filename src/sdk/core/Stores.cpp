/*
 * Keeps texts in small files on disk so that a lost or damaged file, or a failed write, still
 * leaves a readable copy. Both stores save the previous content to a backup first and replace the
 * main file second, stopping at the first error; reads try the main file, then the backup. Writes
 * go through Detail::WriteOwnerOnly, which restricts a file's mode as it is opened. The keyed
 * store works on a whole JSON object: SetKeyValue reads it, changes one member and writes
 * everything back, so its calls must not overlap.
 */
#include "sdk/core/Stores.h"

#include <fcntl.h>
#include <sys/stat.h>

#include "engine/core/AppStatic.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "sdk/core/Helper.h"
#include "sdk/core/JsonHelper.h"
#include "sdk/core/ZuvLog.h"

namespace fs = std::filesystem;

namespace Zuv {

namespace Detail {
namespace {

// Makes each new file private before a byte is written to it.
class OwnerOnlyCalls : public Files::SystemCalls {
public:
    explicit OwnerOnlyCalls(Files::SystemCalls& inner) : inner(inner) {}

    int Open(const fs::path& path, int flags) override {
        const int file = inner.Open(path, flags);
        // Only opens that may create a file are restricted. The mode is set on the open
        // descriptor, so the process umask has no say in it. A file that cannot be restricted is
        // closed and reported as a failed open, so no content reaches it.
        if (file >= 0 && (flags & O_CREAT) && fchmod(file, S_IRUSR | S_IWUSR) != 0) {
            inner.Close(file);
            return -1;
        }
        return file;
    }
    ssize_t Write(int file, std::string_view bytes) override { return inner.Write(file, bytes); }
    int Sync(int file) override { return inner.Sync(file); }
    int Close(int file) override { return inner.Close(file); }
    int Rename(const fs::path& from, const fs::path& to) override { return inner.Rename(from, to); }

private:
    Files::SystemCalls& inner;
};

}  // namespace

std::error_code WriteOwnerOnly(const fs::path& path, std::string_view content, Files::SystemCalls* calls) {
    // Used when `calls` is null. The wrapper below keeps a reference to whichever is chosen, so it
    // must outlive the write.
    static Files::SystemCalls system;
    OwnerOnlyCalls ownerOnly{calls ? *calls : system};
    return Files::Write(path, content, ownerOnly);
}

void SetAsideDamaged(const fs::path& path) {
    fs::path freePath = path.string() + ".damaged";
    // An earlier damaged copy is kept: with x.damaged and x.damaged-2 present, x becomes
    // x.damaged-3.
    for (int number = 2; fs::exists(freePath); ++number)
        freePath = path.string() + ".damaged-" + std::to_string(number);
    std::error_code error;
    fs::rename(path, freePath, error);
    if (error) {
        ::Log::Warning("{} is damaged and cannot be set aside: {}", path.string(), error.message());
    } else {
        ::Log::Warning("{} is damaged and was set aside as {}", path.string(), freePath.filename().string());
    }
}

}  // namespace Detail

namespace ReinstallPersistent {
namespace {

constexpr std::string_view Tag = "ReinstallPersistent android ";

Files::SystemCalls*& Calls() {
    static AppStatic<Files::SystemCalls*> calls;
    return *calls;
}

fs::path BackupOf(const fs::path& path) {
    return path.string() + "-back";
}

// The object in the file; none when the file is missing, and FormatError when it cannot be read or parsed.
std::optional<boost::json::object> ReadObject(const fs::path& path) {
    if (!fs::exists(path)) return std::nullopt;
    const auto text = Files::Read(path);
    // Thrown rather than returned as none, so that SetKeyValue can tell a damaged file, which it
    // sets aside, from one never written.
    if (!text) throw FormatError{"cannot be read"};
    return JsonHelper::jsonDecode(*text);
}

std::string ValueIn(const boost::json::object& object, std::string_view key) {
    const auto* value = object.if_contains(key);
    return value ? JsonHelper::TextOf(*value) : "";
}

}  // namespace

fs::path GetSDRootPath() {
    const std::string data = DataFolder::Path().string();
    const std::string lower = Helper::ToLowerAscii(data);
    const size_t at = lower.find("android/data/" + Helper::ToLowerAscii(ApplicationHelper::BundleIdentifier()));
    return at == std::string::npos ? fs::path{data} : fs::path{lower.substr(0, at)};
}

fs::path StorePath() {
    return GetSDRootPath() / ("." + Helper::CalculateMD5Hash(ApplicationHelper::BundleIdentifier()));
}

void SetKeyValue(std::string_view key, std::string_view value) {
    const fs::path path = StorePath();
    const fs::path backup = BackupOf(path);
    std::optional<boost::json::object> current;
    bool mainIsWhole = false;
    try {
        current = ReadObject(path);
        // Stays false for a missing file as well as a damaged one; either way there is nothing to
        // copy over the backup.
        mainIsWhole = current.has_value();
    } catch (const std::exception& error) {
        Detail::SetAsideDamaged(path);
    }
    if (!current) {
        // What the last whole write left: the main file was lost or damaged after it.
        try {
            current = ReadObject(backup);
        } catch (const std::exception&) {
            Detail::SetAsideDamaged(backup);
        }
    }
    boost::json::object content = current.value_or(boost::json::object{});
    content[key] = value;
    WriteFrameworkLine("Zuv", std::string{Tag} + "write file path:" + path.string());
    // The backup is refreshed only from a main file that was read whole. When `current` came from
    // the backup, that copy stays untouched, since it is the good one until the main write
    // succeeds. Example: with {"a":"1"} in the main file, setting b to 2 leaves {"a":"1"} in the
    // backup and both keys in the main file.
    if (mainIsWhole) {
        if (const auto error = Detail::WriteOwnerOnly(backup, JsonHelper::Indented(*current), Calls())) {
            ::Log::Warning("{}exception:{}", Tag, error.message());
            // Going on would replace the main file with no fresh backup behind it, so the main
            // file keeps its content and the new value is dropped.
            return;
        }
    }
    if (const auto error = Detail::WriteOwnerOnly(path, JsonHelper::Indented(content), Calls())) {
        ::Log::Warning("{}exception:{}", Tag, error.message());
    }
}

std::string GetValue(std::string_view key) {
    const fs::path path = StorePath();
    WriteFrameworkLine("Zuv", std::string{Tag} + "read file path:" + path.string());
    try {
        // A whole main file decides alone: a key it lacks gives "" without a look at the backup. A
        // missing file throws nothing and falls through to the backup.
        if (const auto object = ReadObject(path)) return ValueIn(*object, key);
    } catch (const std::exception&) {
        WriteFrameworkLine("Zuv", std::string{Tag} + "read normal file error, try backup file");
    }
    try {
        const auto object = ReadObject(BackupOf(path));
        return object ? ValueIn(*object, key) : "";
    } catch (const std::exception&) {
        WriteFrameworkLine("Zuv", std::string{Tag} + "read backup file error!");
        return "";
    }
}

void UseCalls(Files::SystemCalls* calls) {
    Calls() = calls;
}

}  // namespace ReinstallPersistent

PersistentFileStorage::PersistentFileStorage(fs::path path) : m_filePath(std::move(path)) {
    ::Log::Info("[FileStore] {}", m_filePath.string());
    std::error_code ignored;
    fs::create_directories(m_filePath.parent_path(), ignored);
}

bool PersistentFileStorage::FileExist() const {
    return fs::exists(m_filePath);
}

bool PersistentFileStorage::WriteData(std::string_view text) {
    const fs::path backup = m_filePath.string() + ".back";
    std::error_code error;
    // Held in memory before anything is written. It is none on the first write, which therefore
    // makes no backup.
    const std::optional<std::string> previous = FileExist() ? Files::Read(m_filePath) : std::nullopt;
    if (FileExist() && !previous) {
        // What is there cannot be read (not a regular file, too big, refused): it is left as it is.
        ::Log::Warning("Write file failed: {} msg:what is there cannot be read", m_filePath.string());
        return false;
    }
    if (previous) error = Detail::WriteOwnerOnly(backup, *previous, calls);
    // Skipped when the backup failed, so the main file is replaced only once its old text is
    // stored beside it.
    if (!error) error = Detail::WriteOwnerOnly(m_filePath, text, calls);
    if (error) ::Log::Warning("Write file failed: {} msg:{}", m_filePath.string(), error.message());
    return !error;
}

bool PersistentFileStorage::ReadData(std::string& text) const {
    const fs::path backup = m_filePath.string() + ".back";
    std::optional<std::string> read;
    if (FileExist()) {
        read = Files::Read(m_filePath);
        if (!read) ::Log::Warning("Read file failed: {} msg:cannot be read", m_filePath.string());
    }
    if (!read && fs::exists(backup)) {
        read = Files::Read(backup);
        if (!read) ::Log::Warning("Read file failed: {} msg:cannot be read", backup.string());
    }
    // An empty main file counts as read, so it gives false here without trying the backup. `text`
    // is left unchanged whenever the result is false.
    if (!read || read->empty()) return false;
    text = std::move(*read);
    return true;
}

}  // namespace Zuv

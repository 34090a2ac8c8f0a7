#pragma once

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

// What may stand where a save is looked for and must be neither read nor written over: a pipe would hold its reader
// for ever, a device or a huge file would fill the memory. Each makes its kind at the path; `says` is what the warning
// that names it says.
struct UnreadableFile {
    const char* name;
    void (*make)(const std::filesystem::path& path);
    const char* says;
};

inline const std::array<UnreadableFile, 3>& UnreadableFiles() {
    namespace fs = std::filesystem;
    static const std::array<UnreadableFile, 3> files{{
        {"a pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "not a regular file"},
        {"a link to /dev/zero", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); },
         "not a regular file"},
        {"3 GB of holes",
         [](const fs::path& path) {
             std::ofstream{path};
             fs::resize_file(path, uintmax_t{3} << 30);
         },
         "larger than 16 MiB"},
    }};
    return files;
}

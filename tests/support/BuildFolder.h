#pragma once

#include <filesystem>

// build/<preset>, whose bin/ holds the running program.
inline std::filesystem::path BuildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

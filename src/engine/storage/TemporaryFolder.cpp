/*
 * Makes a uniquely named folder on construction and deletes its tree on destruction.
 */
#include "engine/storage/TemporaryFolder.h"

#include <cstdlib>

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "henhouse-XXXXXX";
    // mkdtemp replaces the X's in `name` itself.
    if (!mkdtemp(name.data())) throw std::system_error{errno, std::generic_category(), "cannot make " + name};
    path = name;
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

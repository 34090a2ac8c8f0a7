/*
 * Finds content files by searching a list of root folders in order, so a file in an earlier root
 * hides one of the same name in a later root. Locate and LoadText share LocateAny, while List
 * merges all roots.
 */
#include "engine/storage/Resources.h"

#include <set>

#include "engine/storage/Files.h"
#include "engine/storage/Services.h"

namespace fs = std::filesystem;

namespace {

// Beside its bin/ the build leaves `content`, a link to the source tree's assets/, and what it derives in `assets`.
std::vector<fs::path> GameRoots() {
    // The executable's folder is dropped as well: /b/bin/game gives /b.
    const fs::path build = fs::read_symlink("/proc/self/exe").parent_path().parent_path();
    return {fs::weakly_canonical(build / "content"), build / "assets"};
}

// In the order they are searched. Changed only while no other thread runs.
std::vector<fs::path>& Roots() {
    static std::vector<fs::path> roots = GameRoots();
    return roots;
}

std::optional<fs::path> LocateAny(std::string_view path, std::initializer_list<std::string_view> extensions) {
    if (!Files::StaysInside(path)) return {};
    // Roots come before extensions: a ".xml" in the first root beats a ".txt" in the second.
    for (const fs::path& root : Roots()) {
        for (const std::string_view extension : extensions) {
            fs::path file = root / path;
            // Appends rather than replaces, so a name with a dot keeps it: "Menu.Main" becomes
            // "Menu.Main.xml".
            if (Files::IsFile(file += extension)) return file;
        }
    }
    return {};
}

}  // namespace

void Detail::SetExtraAssetDirs(const std::vector<fs::path>& folders) {
    // Starting again from the game's roots keeps repeated calls from piling up; an empty list
    // restores the default. Extra folders go in front, so their files override the game's.
    Roots() = GameRoots();
    Roots().insert(Roots().begin(), folders.begin(), folders.end());
}

std::optional<fs::path> Resources::Locate(std::string_view path, std::string_view extension) {
    return LocateAny(path, {extension});
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    const auto file = LocateAny(path, {".txt", ".xml"});
    auto text = file ? Files::Read(*file) : std::nullopt;
    if (text && text->starts_with(ByteOrderMark)) text->erase(0, ByteOrderMark.size());
    return text;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
    if (!Files::StaysInside(folder)) return {};
    // The set sorts the paths and lists a file found under several roots once.
    std::set<std::string> paths;
    for (const fs::path& root : Roots()) {
        // With an error code, a root that lacks the folder gives an empty iteration instead of an
        // exception.
        std::error_code missing;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root / folder, missing}) {
            const std::string path = entry.path().lexically_relative(root);
            if (!path.ends_with(extension) || !Files::IsFile(entry)) continue;
            paths.insert(path.substr(0, path.size() - extension.size()));
        }
    }
    return {paths.begin(), paths.end()};
}

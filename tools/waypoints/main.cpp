// build-waypoints FOLDER MAP...: checks the descriptions of those maps and writes the bots' waypoint file of each.

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "engine/storage/Files.h"
#include "engine/storage/Services.h"
#include "match/world/map/plan/MapPlan.h"
#include "match/world/map/plan/Waypoints.h"

namespace fs = std::filesystem;

// Reduces each MAP argument to a bare map name, collecting a content folder for each one given as
// a path, then builds and writes one waypoint file per name. Arguments are all checked before the
// first write, so a bad path returns 2 with no output. A map that fails later only turns the
// result to 1, and the remaining maps are still processed.
int main(int argc, char** argv) {
    CLI::App app{"Checks map descriptions and writes the bots' waypoint file of each into FOLDER.", "build-waypoints"};
    std::string folder;
    std::vector<std::string> maps;
    std::vector<fs::path> assets;
    app.add_option("FOLDER", folder, "Where the waypoint files go")->required();
    app.add_option("MAP", maps,
                   "A map's name under Maps/ of the content, or the path of its description, Maps/NAME.xml in a "
                   "content folder of your own")
        ->required();
    app.add_option("--assets", assets, "Content that is searched before the game's own")->check(CLI::ExistingDirectory);
    CLI11_PARSE(app, argc, argv);

    // A description given by its path is found through the content folder that holds it.
    std::vector<std::string> names;
    for (const std::string& map : maps) {
        const fs::path path{map};
        if (path.extension() != ".xml") {
            names.push_back(map);
            continue;
        }
        // Made absolute so that a bare arena.xml, given from inside a Maps folder, still has
        // parents to inspect.
        const fs::path absolute = fs::absolute(path);
        if (!fs::is_regular_file(absolute) || absolute.parent_path().filename() != "Maps") {
            fmt::print(stderr, "{}: a map's description is a file Maps/NAME.xml in a content folder\n", map);
            return 2;
        }
        // /my/Maps/arena.xml adds /my and leaves the name arena; such folders follow those from
        // --assets.
        assets.push_back(absolute.parent_path().parent_path());
        names.push_back(path.stem().string());
    }
    Detail::SetExtraAssetDirs(assets);

    int status = 0;
    for (const std::string& name : names) {
        try {
            const auto file = fs::path{folder} / (name + ".xml");
            // Throwing the returned code sends write failures through the same per-map handler as
            // exceptions from building the plan.
            if (const std::error_code error = Files::Write(file, WaypointFileOf(MapPlan{name})))
                throw std::system_error{error};
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", name, error.what());
            status = 1;
        }
    }
    return status;
}

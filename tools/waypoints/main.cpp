// build-waypoints FOLDER MAP...: checks the descriptions of those maps and writes the bots' waypoint file of each.

#include <fmt/format.h>

#include <span>

#include "engine/storage/Files.h"
#include "match/world/map/plan/MapPlan.h"
#include "match/world/map/plan/Waypoints.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        fmt::print(stderr, "usage: build-waypoints FOLDER MAP...\n");
        return 2;
    }
    int status = 0;
    for (const std::string name : std::span{argv + 2, argv + argc}) {
        try {
            const auto file = std::filesystem::path{argv[1]} / (name + ".xml");
            if (const std::error_code error = Files::Write(file, WaypointFileOf(MapPlan{name})))
                throw std::system_error{error};
        } catch (const std::exception& error) {
            fmt::print(stderr, "{}: {}\n", name, error.what());
            status = 1;
        }
    }
    return status;
}

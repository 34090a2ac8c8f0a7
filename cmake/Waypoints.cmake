# Derives the bots' waypoint file of each map under assets/Maps. A description that cannot be built fails the build.
file(GLOB plan_sources CONFIGURE_DEPENDS src/match/world/map/plan/*.cpp)
add_executable(build-waypoints tools/waypoints/main.cpp ${plan_sources})
henhouse_link(build-waypoints engine)
target_link_libraries(build-waypoints PRIVATE CLI11::CLI11)

file(GLOB map_files CONFIGURE_DEPENDS assets/Maps/*.xml)
file(GLOB kit_files CONFIGURE_DEPENDS assets/Maps/Kits/*.xml)
# One command for each map, so that the maps are derived side by side: under the thread sanitizer the tool takes up
# to half a minute over one map.
set(waypoint_files "")
foreach(map_file ${map_files})
    cmake_path(GET map_file STEM map)
    set(waypoint_file ${PROJECT_BINARY_DIR}/assets/${map}.xml)
    add_custom_command(
        OUTPUT ${waypoint_file}
        COMMAND build-waypoints ${PROJECT_BINARY_DIR}/assets ${map}
        DEPENDS build-waypoints ${map_file} ${kit_files}
        COMMENT "Building the waypoints of ${map}")
    list(APPEND waypoint_files ${waypoint_file})
endforeach()
add_custom_target(waypoints DEPENDS ${waypoint_files})

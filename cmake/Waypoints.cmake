# Derives the bots' waypoint file of each map under assets/Maps. A description that cannot be built fails the build.
file(GLOB plan_sources CONFIGURE_DEPENDS src/match/world/map/plan/*.cpp)
add_executable(build-waypoints tools/waypoints/main.cpp ${plan_sources})
henhouse_link(build-waypoints engine)

file(GLOB map_files CONFIGURE_DEPENDS assets/Maps/*.xml)
file(GLOB kit_files CONFIGURE_DEPENDS assets/Maps/Kits/*.xml)
list(TRANSFORM map_files REPLACE ".*/(.*)\\.xml$" "\\1" OUTPUT_VARIABLE maps)
list(TRANSFORM maps REPLACE ".+" "${PROJECT_BINARY_DIR}/assets/\\0.xml" OUTPUT_VARIABLE waypoint_files)
add_custom_command(
    OUTPUT ${waypoint_files}
    COMMAND build-waypoints ${PROJECT_BINARY_DIR}/assets ${maps}
    DEPENDS build-waypoints ${map_files} ${kit_files}
    COMMENT "Building the waypoints")
add_custom_target(waypoints DEPENDS ${waypoint_files})

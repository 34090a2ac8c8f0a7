find_package(CLI11 REQUIRED)

# henhouse_tool_library(NAME sources...) holds the part of a tool that tests use too. Its includes start at tools/.
function(henhouse_tool_library name)
    list(FILTER ARGN EXCLUDE REGEX "/main\\.cpp$")
    add_library(${name} OBJECT ${ARGN})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${name} PUBLIC common_libraries)
    target_precompile_headers(${name} PRIVATE ${COMMON_PRECOMPILED_HEADERS})
endfunction()

# henhouse_program(NAME sources...) is a program with the whole game in it.
function(henhouse_program name)
    add_executable(${name} ${ARGN})
    henhouse_link(${name} app)
    target_link_libraries(${name} PRIVATE CLI11::CLI11)
endfunction()

henhouse_program(henhouse src/app/main.cpp)

# The commands in tools/drive need only the engine; those in its game/ folder may use every layer.
file(GLOB sources CONFIGURE_DEPENDS tools/drive/*.cpp)
henhouse_tool_library(drive ${sources})
set(DRIVE_LIBRARIES drive)
file(GLOB sources CONFIGURE_DEPENDS tools/drive/game/*.cpp)
if(sources)
    henhouse_tool_library(drive_game ${sources})
    list(APPEND DRIVE_LIBRARIES drive_game)
endif()
henhouse_program(henhouse-drive tools/drive/main.cpp)
target_link_libraries(henhouse-drive PRIVATE ${DRIVE_LIBRARIES})

file(GLOB sources CONFIGURE_DEPENDS tools/soak/*.cpp)
if(sources)
    henhouse_program(henhouse-soak ${sources})
    target_link_libraries(henhouse-soak PRIVATE ${DRIVE_LIBRARIES})
endif()

# The servers of the online road on loopback, for the drive scripts. It plays the tests' scripted peer.
file(GLOB sources CONFIGURE_DEPENDS tools/peers/*.cpp)
file(GLOB match_peer CONFIGURE_DEPENDS tests/support/MatchPeer*.cpp)
add_executable(henhouse-peer ${sources} ${match_peer} ${PROJECT_SOURCE_DIR}/tests/support/ScriptedPeer.cpp
                             ${PROJECT_SOURCE_DIR}/tests/support/PeerWire.cpp ${PROJECT_SOURCE_DIR}/tests/support/RoomUdpPeer.cpp
                             ${PROJECT_SOURCE_DIR}/tests/support/ScriptedPeer.Social.cpp
                             ${PROJECT_SOURCE_DIR}/tests/support/HttpPeer.cpp)
henhouse_link(henhouse-peer backend)
target_include_directories(henhouse-peer PRIVATE ${PROJECT_SOURCE_DIR}/tools ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(henhouse-peer PRIVATE CLI11::CLI11 OpenSSL::SSL OpenSSL::Crypto)

# The game with the developer tools linked in.
henhouse_program(henhouse-dev src/devtools/main.cpp)
henhouse_link(henhouse-dev devtools)
# Its sample scenes are searched after --assets and before the game's content.
target_compile_definitions(henhouse-dev PRIVATE HENHOUSE_SAMPLE_ASSETS="${PROJECT_SOURCE_DIR}/src/devtools/assets")
# With --script it plays a drive script, with the commands that press the samples' buttons too.
file(GLOB sources CONFIGURE_DEPENDS tools/devdrive/*.cpp)
target_sources(henhouse-dev PRIVATE ${sources})
target_include_directories(henhouse-dev PRIVATE ${PROJECT_SOURCE_DIR}/tools)
target_link_libraries(henhouse-dev PRIVATE drive)

# Edits the files of a build: property lists, script projects and the Gradle build.
file(GLOB sources CONFIGURE_DEPENDS tools/buildtools/*.cpp)
henhouse_tool_library(buildtools ${sources})
add_executable(henhouse-buildtool tools/buildtools/main.cpp)
target_link_libraries(henhouse-buildtool PRIVATE buildtools CLI11::CLI11)

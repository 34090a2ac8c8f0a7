find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(Boost 1.81 REQUIRED COMPONENTS json)
find_package(CURL REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(pugixml REQUIRED)
pkg_check_modules(PLATFORM REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf fontconfig bullet imgui)
# The headers alone of the sound library and of OpenGL ES and EGL: each is opened when the game first makes sound or
# draws, so a headless run never loads them.
pkg_check_modules(OPENED_LATER REQUIRED openal glesv2 egl)
find_library(RECAST Recast REQUIRED)
find_library(DETOUR Detour REQUIRED)
find_library(DETOUR_CROWD DetourCrowd REQUIRED)
# Recast's allocation header includes its neighbours without the folder's name.
find_path(RECAST_HEADERS RecastAssert.h PATH_SUFFIXES recastnavigation REQUIRED)

# What any source may include.
add_library(common_libraries INTERFACE)
target_include_directories(common_libraries INTERFACE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(common_libraries INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
target_link_libraries(common_libraries INTERFACE Boost::headers Boost::json fmt::fmt glm::glm pugixml::pugixml Threads::Threads)

# What only the engine's own sources may include.
add_library(engine_libraries INTERFACE)
target_link_libraries(engine_libraries INTERFACE PkgConfig::PLATFORM ${DETOUR_CROWD} ${DETOUR} ${RECAST} ${CMAKE_DL_LIBS})
target_include_directories(engine_libraries SYSTEM INTERFACE ${RECAST_HEADERS} ${OPENED_LATER_INCLUDE_DIRS})

set(COMMON_PRECOMPILED_HEADERS
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional>
    <set> <span> <stdexcept> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <boost/describe.hpp> <boost/mp11.hpp> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <pugixml.hpp>)

# What only the framework's own sources may include: HTTP and TLS, digests and randomness. The headers alone of the HTTP
# client and of OpenSSL's crypto library: each is opened on first use, so that a program that stays offline loads
# neither. MD5 comes from the system's small digest library.
pkg_check_modules(DIGESTS REQUIRED IMPORTED_TARGET libmd)
add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>
                                                          $<TARGET_PROPERTY:OpenSSL::Crypto,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(web_libraries INTERFACE ${CMAKE_DL_LIBS} PkgConfig::DIGESTS)

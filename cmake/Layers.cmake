# Layers are object libraries: components register themselves from static initialisers, which the linker would drop
# from an archive.
set(HENHOUSE_LAYERS "")

# henhouse_layer(NAME FOLDER [USES libraries...]) makes the library NAME of everything under src/FOLDER.
function(henhouse_layer name folder)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(layers ${HENHOUSE_LAYERS})
    if(sources)
        add_library(${name} OBJECT ${sources})
        target_link_libraries(${name} PUBLIC common_libraries PRIVATE ${ARG_USES})
        target_precompile_headers(${name} PRIVATE ${COMMON_PRECOMPILED_HEADERS})
        list(APPEND layers ${name})
    endif()
    set(HENHOUSE_LAYERS ${layers} PARENT_SCOPE)
    set(HENHOUSE_LAYERS_UP_TO_${name} ${layers} PARENT_SCOPE)
endfunction()

# Links a program with the layer TOP and all that lies beneath it.
function(henhouse_link program top)
    target_link_libraries(${program} PRIVATE common_libraries ${HENHOUSE_LAYERS_UP_TO_${top}})
endfunction()

add_compile_definitions(HENHOUSE_VERSION="${PROJECT_VERSION}")

# The programs find the game's content through this link, and what the build derives from it in assets/ beside it.
file(RELATIVE_PATH content_folder ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/assets)
file(CREATE_LINK ${content_folder} ${PROJECT_BINARY_DIR}/content SYMBOLIC)

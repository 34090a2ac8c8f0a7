# Layers are object libraries: components register themselves from static initialisers, which the linker would drop
# from an archive.
set(HENHOUSE_LAYERS "")
set(HENHOUSE_LAYER_FOLDERS "")

# Linked into every program, the layers of a sanitized build come to about 500 MB a program, and the tests are twenty
# programs. With this option each layer is also a shared library in lib/, which links the one below it, and programs
# link those: one copy of the game for all of them. An optimised build keeps them inside its programs.
option(HENHOUSE_SHARED_LAYERS "Share the layers between the programs as libraries" OFF)
set(HENHOUSE_SHARED_LAYER "")

# Makes the build of `target` fail when a file under `folder` includes anything but the `allowed` folders of src/.
function(henhouse_check_includes target folder allowed)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.h ${folder}/*.cpp)
    set(script ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake)
    set(stamp ${PROJECT_BINARY_DIR}/CMakeFiles/${target}.includes)
    list(JOIN allowed "|" allowed)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -DFOLDER=${folder} -DALLOWED=${allowed} -P ${script}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${script} ${files}
        COMMENT "Checking the includes of ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${stamp})
endfunction()

# henhouse_layer(NAME FOLDER [USES libraries...] [APART_FROM folder]) makes the library NAME of everything under
# src/FOLDER. It may include the layers named before it, except the one it is kept apart from.
function(henhouse_layer name folder)
    cmake_parse_arguments(ARG "" "APART_FROM" "USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    set(layers ${HENHOUSE_LAYERS})
    set(allowed ${HENHOUSE_LAYER_FOLDERS} ${folder})
    set(HENHOUSE_LAYER_FOLDERS ${allowed} PARENT_SCOPE)
    list(REMOVE_ITEM allowed "${ARG_APART_FROM}")
    if(sources)
        add_library(${name} OBJECT ${sources})
        target_link_libraries(${name} PUBLIC common_libraries PRIVATE ${ARG_USES})
        if(ARG_USES)
            target_precompile_headers(${name} PRIVATE ${COMMON_PRECOMPILED_HEADERS})
        else()
            target_precompile_headers(${name} REUSE_FROM common_headers)
        endif()
        henhouse_check_includes(${name} ${PROJECT_SOURCE_DIR}/src/${folder} "${allowed}")
        list(APPEND layers ${name})
        if(HENHOUSE_SHARED_LAYERS)
            set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE ON)
            add_library(${name}_shared SHARED)
            # The programs link what the layer uses, as they would with its objects, without its compile flags.
            list(TRANSFORM ARG_USES REPLACE "(.+)" "$<LINK_ONLY:\\1>" OUTPUT_VARIABLE uses_to_link)
            target_link_libraries(${name}_shared PRIVATE ${name} PUBLIC common_libraries ${HENHOUSE_SHARED_LAYER}
                                  ${uses_to_link})
            set_target_properties(${name}_shared PROPERTIES OUTPUT_NAME henhouse-${name}
                                  LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
            set(HENHOUSE_SHARED_LAYER ${name}_shared PARENT_SCOPE)
        endif()
    endif()
    set(HENHOUSE_LAYERS ${layers} PARENT_SCOPE)
    set(HENHOUSE_LAYERS_UP_TO_${name} ${layers} PARENT_SCOPE)
endfunction()

# Links a program with the layer TOP and all that lies beneath it.
function(henhouse_link program top)
    if(HENHOUSE_SHARED_LAYERS)
        target_link_libraries(${program} PRIVATE common_libraries ${top}_shared)
    else()
        target_link_libraries(${program} PRIVATE common_libraries ${HENHOUSE_LAYERS_UP_TO_${top}})
    endif()
    if("match" IN_LIST HENHOUSE_LAYERS_UP_TO_${top})
        add_dependencies(${program} waypoints)
    endif()
endfunction()

add_compile_definitions(HENHOUSE_VERSION="${PROJECT_VERSION}")

# One precompiled header of 100 MB serves all the layers that are compiled alike.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/common_headers.cpp CONTENT "")
add_library(common_headers OBJECT ${PROJECT_BINARY_DIR}/common_headers.cpp)
target_link_libraries(common_headers PRIVATE common_libraries)
target_precompile_headers(common_headers PRIVATE ${COMMON_PRECOMPILED_HEADERS})
# The layers that share its header are compiled as it is.
set_target_properties(common_headers PROPERTIES POSITION_INDEPENDENT_CODE ${HENHOUSE_SHARED_LAYERS})

# The programs find the game's content through this link, and what the build derives from it in assets/ beside it.
file(RELATIVE_PATH content_folder ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/assets)
file(CREATE_LINK ${content_folder} ${PROJECT_BINARY_DIR}/content SYMBOLIC)

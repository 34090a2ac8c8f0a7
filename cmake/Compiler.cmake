set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Fused multiply-add would make a seed play differently from one processor to the next.
add_compile_options(-ffp-contract=off)
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # With optimisation on, GCC 12 raises these falsely inside std::string and std::vector.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Without the first two settings it would read the whole precompiled header twice for every source.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_INODECACHE=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        add_compile_options(-fpch-preprocess)
    endif()
endif()

# mold where it is: it links much the quickest. Relative relocations go packed into a bitmap where the linker's output
# then runs (henhouse-soak's 630 KB of relocations become 92 KB); mold before 2.0 packs them without marking the C
# library's version that reads them, which then refuses the program, so an optimised build links with the system's
# linker instead, which marks it.
include(CheckCXXSourceRuns)
function(henhouse_packs_relocations linker result)
    set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=${linker} -Wl,-z,pack-relative-relocs)
    set(CMAKE_REQUIRED_QUIET ON)
    check_cxx_source_runs("static const char* const names[] = {\"a\", \"b\"};
                           int main() { return names[1][0] == 'b' ? 0 : 1; }" ${result})
endfunction()

find_program(MOLD mold)
set(HENHOUSE_LINKER bfd)
if(MOLD)
    set(HENHOUSE_LINKER mold)
endif()
henhouse_packs_relocations(${HENHOUSE_LINKER} HENHOUSE_PACKS_WITH_${HENHOUSE_LINKER})
set(HENHOUSE_PACKS OFF)
if(HENHOUSE_PACKS_WITH_${HENHOUSE_LINKER})
    set(HENHOUSE_PACKS ON)
endif()
if(NOT HENHOUSE_PACKS AND MOLD AND CMAKE_BUILD_TYPE STREQUAL "Release")
    henhouse_packs_relocations(bfd HENHOUSE_PACKS_WITH_bfd)
    if(HENHOUSE_PACKS_WITH_bfd)
        set(HENHOUSE_LINKER bfd)
        set(HENHOUSE_PACKS ON)
    endif()
endif()
add_link_options(-fuse-ld=${HENHOUSE_LINKER})
if(HENHOUSE_PACKS)
    add_link_options(-Wl,-z,pack-relative-relocs)
endif()
message(STATUS "Linker: ${HENHOUSE_LINKER}, relative relocations packed: ${HENHOUSE_PACKS}")

# An optimised build leaves out the functions and data that no program calls or reads: each goes into a section of its
# own, which the linker drops when nothing refers to it (henhouse-soak's code shrinks from 9.6 to 8.5 MB, and a soak
# keeps about 0.9 MB less of it in memory).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
    add_compile_options(-ffunction-sections -fdata-sections)
    add_link_options(-Wl,--gc-sections)
endif()

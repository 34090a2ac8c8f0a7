# Derives the text files that the game loads from assets/Texts, and the header of their keys, before anything that uses
# the data layer is compiled.
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)

add_executable(build-texts tools/texts/main.cpp)
target_link_libraries(build-texts PRIVATE common_libraries PkgConfig::OPENCC)

set(text_folder ${PROJECT_SOURCE_DIR}/assets/Texts)
set(derived_assets ${PROJECT_BINARY_DIR}/assets)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${text_folder}/*.xml)
set(text_keys ${PROJECT_BINARY_DIR}/generated/data/text/TextKeys.h)
add_custom_command(
    OUTPUT ${derived_assets}/AssetData/NumberedTexts.xml
    BYPRODUCTS ${text_keys}
    COMMAND build-texts ${text_folder} ${derived_assets} ${text_keys}
    DEPENDS build-texts ${text_sources}
    COMMENT "Building the texts")
add_custom_target(texts DEPENDS ${derived_assets}/AssetData/NumberedTexts.xml)
# The keys are constants in a header of the build, which every layer from the data up may include.
target_include_directories(common_libraries INTERFACE ${PROJECT_BINARY_DIR}/generated)
foreach(layer ${HENHOUSE_LAYERS})
    if(NOT layer MATCHES "^(engine|sdk)$")
        add_dependencies(${layer} texts)
    endif()
endforeach()

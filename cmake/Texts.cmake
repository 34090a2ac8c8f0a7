# Derives the text files that the game loads from assets/Texts, before anything that uses the data layer is linked.
pkg_check_modules(OPENCC REQUIRED IMPORTED_TARGET opencc)

add_executable(build-texts tools/texts/main.cpp)
target_link_libraries(build-texts PRIVATE common_libraries PkgConfig::OPENCC)

set(text_folder ${PROJECT_SOURCE_DIR}/assets/Texts)
set(derived_assets ${PROJECT_BINARY_DIR}/assets)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${text_folder}/*.xml)
add_custom_command(
    OUTPUT ${derived_assets}/AssetData/NumberedTexts.xml
    COMMAND build-texts ${text_folder} ${derived_assets}
    DEPENDS build-texts ${text_sources}
    COMMENT "Building the texts")
add_custom_target(texts DEPENDS ${derived_assets}/AssetData/NumberedTexts.xml)
add_dependencies(data texts)

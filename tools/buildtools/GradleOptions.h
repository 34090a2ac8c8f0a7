#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The Android build options that a vendor kit asks of the Gradle build, applied as edits of the project's text files.
// Each edit keeps the rest of the file as it was (line endings, mode, links) and writes nothing when the option is
// already so; each answers whether it changed the file and throws std::runtime_error naming what stands in its way.
namespace Zuv::Android {

// Whether resource packaging uses the second-generation packager: `android.enableAapt2` in gradle.properties.
struct AndroidBuildOptionAAPT2 {
    bool Enable = true;
    bool Apply(const std::filesystem::path& gradleFolder) const;
};

// The compile SDK version of one Gradle sub-project: `compileSdkVersion` in its build.gradle's android block.
struct AndroidBuildOptionCompileSDKVersion {
    int CompileSDKVersion = 0;
    std::string Subproject;
    bool Apply(const std::filesystem::path& gradleFolder) const;
};

// Libraries that packaging must not strip: `doNotStrip` rules in the packagingOptions of a Gradle file's android
// block, "build.gradle" unless another is named.
struct AutoBuildOptionPackaginDoNotStrip {
    AutoBuildOptionPackaginDoNotStrip(std::string subProj, std::vector<std::string> rules);
    std::string SubProj;
    std::vector<std::string> Rules;
    bool Apply(const std::filesystem::path& gradleFolder) const;
};

}  // namespace Zuv::Android

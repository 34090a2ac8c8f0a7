#include <CLI/CLI.hpp>
#include <iostream>

#include "buildtools/GradleOptions.h"
#include "buildtools/PropertyList.h"

// henhouse-buildtool: edits the files of a build in place: property lists, script projects and the Gradle build.
int main(int argc, char** argv) {
    CLI::App app{"Edits property lists, script projects and Gradle files in place.", "henhouse-buildtool"};
    app.require_subcommand(1);
    std::string file, key, type, value, subproject, gradleFile;
    std::vector<std::string> rules;
    int version = 0;
    bool enable = true;

    auto* show = app.add_subcommand("plist-show", "Print a property list's root table as JSON");
    show->add_option("FILE", file)->required()->check(CLI::ExistingFile);
    auto* set = app.add_subcommand("plist-set", "Set one key of a property list's root table");
    set->add_option("FILE", file)->required()->check(CLI::ExistingFile);
    set->add_option("KEY", key)->required();
    set->add_option("TYPE", type, "string, integer, real, bool, date or data")->required();
    set->add_option("VALUE", value)->required();
    auto* remove = app.add_subcommand("plist-remove", "Remove one key of a property list's root table");
    remove->add_option("FILE", file)->required()->check(CLI::ExistingFile);
    remove->add_option("KEY", key)->required();
    auto* project = app.add_subcommand("project-show", "Print what a script project holds as JSON");
    project->add_option("FILE", file)->required();
    auto* analyzer = app.add_subcommand("project-add-analyzer", "Add an analyzer to a script project");
    analyzer->add_option("FILE", file)->required();
    analyzer->add_option("INCLUDE", value)->required();
    auto* solution = app.add_subcommand("solution-show", "Print an engine project folder's solution and projects");
    solution->add_option("FOLDER", file)->required();
    auto* aapt2 = app.add_subcommand("gradle-aapt2", "Switch the second-generation resource packager on or off");
    aapt2->add_option("FOLDER", file, "The Gradle project")->required()->check(CLI::ExistingDirectory);
    aapt2->add_option("ENABLE", enable, "true or false")->required();
    auto* sdk = app.add_subcommand("gradle-compile-sdk", "Set a sub-project's compile SDK version");
    sdk->add_option("FOLDER", file, "The Gradle project")->required()->check(CLI::ExistingDirectory);
    sdk->add_option("SUBPROJECT", subproject)->required();
    sdk->add_option("VERSION", version)->required()->check(CLI::Range(1, 1000));
    auto* strip =
        app.add_subcommand("gradle-do-not-strip", "Add packaging rules for libraries that must not be stripped");
    strip->add_option("FOLDER", file, "The Gradle project")->required()->check(CLI::ExistingDirectory);
    strip->add_option("RULE", rules)->required();
    strip->add_option("--file", gradleFile, "The Gradle file inside FOLDER (default: build.gradle)");

    CLI11_PARSE(app, argc, argv);
    try {
        if (*show) {
            std::cout << boost::json::serialize(PropertyList::Load(file).Table()) << "\n";
        } else if (*set || *remove) {
            auto list = PropertyList::Load(file);
            if (*set) {
                if (list.Set(key, type, value)) list.Save(file);
            } else if (!list.Remove(key)) {
                std::cerr << "No key " << key << "\n";
                return 1;
            } else {
                list.Save(file);
            }
        } else if (*solution) {
            const auto found = ScriptSolution::Parse(file);
            if (!found) {
                std::cerr << "No solution in " << file << "\n";
                return 1;
            }
            std::cout << boost::json::serialize(found->Summary()) << "\n";
        } else if (*aapt2) {
            Zuv::Android::AndroidBuildOptionAAPT2{enable}.Apply(file);
        } else if (*sdk) {
            Zuv::Android::AndroidBuildOptionCompileSDKVersion{version, subproject}.Apply(file);
        } else if (*strip) {
            Zuv::Android::AutoBuildOptionPackaginDoNotStrip{gradleFile, rules}.Apply(file);
        } else {
            auto parsed = ScriptProject::Parse(file);
            if (!parsed) {
                std::cerr << "Not a script project: " << file << "\n";
                return 1;
            }
            if (*analyzer) {
                if (parsed->AddAnalyzer(value)) {
                    parsed->WriteToFile();
                } else {
                    std::cerr << file << " has the analyzer " << value << " already\n";
                }
            } else {
                std::cout << boost::json::serialize(parsed->Summary()) << "\n";
            }
        }
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}

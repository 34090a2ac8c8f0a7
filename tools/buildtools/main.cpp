#include <CLI/CLI.hpp>
#include <iostream>

#include "buildtools/PropertyList.h"

// henhouse-buildtool: edits the XML files of the build, property lists and script projects.
int main(int argc, char** argv) {
    CLI::App app{"Edits property lists and script project files in place.", "henhouse-buildtool"};
    app.require_subcommand(1);
    std::string file, key, type, value;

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

    CLI11_PARSE(app, argc, argv);
    try {
        if (*show) {
            std::cout << boost::json::serialize(PropertyList::Load(file).Table()) << "\n";
        } else if (*set || *remove) {
            auto list = PropertyList::Load(file);
            if (*set) {
                list.Set(key, type, value);
            } else if (!list.Remove(key)) {
                std::cerr << "No key " << key << "\n";
                return 1;
            }
            list.Save(file);
        } else {
            auto parsed = ScriptProject::Parse(file);
            if (!parsed) {
                std::cerr << "Not a script project: " << file << "\n";
                return 1;
            }
            if (*analyzer) {
                parsed->AddAnalyzer(value);
                parsed->WriteToFile();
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

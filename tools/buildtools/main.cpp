/*
 * Turns one command line into one edit or one JSON print of a build's files. Options are bound to
 * a shared record before parsing, parsing fills it, and the subcommand that was named picks one of
 * three handlers, which pass the values on to the classes that do the work. JSON goes to standard
 * output and messages to standard error. A handler's return value is the exit code, and a
 * std::exception from below ends as its message and code 1.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "buildtools/FileInPlace.h"
#include "buildtools/GradleOptions.h"
#include "buildtools/PropertyList.h"

namespace {

// What the command line gave, for whichever command it named.
struct Given {
    // Several commands share a field: file also holds the folder of the solution and Gradle
    // commands, and value also holds the analyzer's INCLUDE. That works because one run takes
    // exactly one command.
    std::string file, key, type, value, subproject, gradleFile;
    std::vector<std::string> rules;
    int version = 0;
    bool enable = true;
};

// The pointers belong to the CLI::App and are valid only as long as it lives. Dereferenced in a
// condition, each tells whether its command was on the command line.
struct Commands {
    CLI::App *show, *set, *remove, *project, *analyzer, *solution, *aapt2, *sdk, *strip;
};

// The options keep references into given, so it must outlive the parsing and must not be copied in
// between.
Commands Declare(CLI::App& app, Given& given) {
    Commands commands{};
    commands.show = app.add_subcommand("plist-show", "Print a property list's root table as JSON");
    commands.show->add_option("FILE", given.file)->required()->check(CLI::ExistingFile);
    commands.set = app.add_subcommand("plist-set", "Set one key of a property list's root table");
    commands.set->add_option("FILE", given.file)->required()->check(CLI::ExistingFile);
    commands.set->add_option("KEY", given.key)->required();
    commands.set->add_option("TYPE", given.type, "string, integer, real, bool, date or data")->required();
    commands.set->add_option("VALUE", given.value)->required();
    commands.remove = app.add_subcommand("plist-remove", "Remove one key of a property list's root table");
    commands.remove->add_option("FILE", given.file)->required()->check(CLI::ExistingFile);
    commands.remove->add_option("KEY", given.key)->required();
    commands.project = app.add_subcommand("project-show", "Print what a script project holds as JSON");
    commands.project->add_option("FILE", given.file)->required();
    commands.analyzer = app.add_subcommand("project-add-analyzer", "Add an analyzer to a script project");
    commands.analyzer->add_option("FILE", given.file)->required();
    commands.analyzer->add_option("INCLUDE", given.value)->required();
    commands.solution = app.add_subcommand("solution-show", "Print an engine project folder's solution and projects");
    commands.solution->add_option("FOLDER", given.file)->required();
    commands.aapt2 = app.add_subcommand("gradle-aapt2", "Switch the second-generation resource packager on or off");
    commands.aapt2->add_option("FOLDER", given.file, "The Gradle project")->required()->check(CLI::ExistingDirectory);
    commands.aapt2->add_option("ENABLE", given.enable, "true or false")->required();
    commands.sdk = app.add_subcommand("gradle-compile-sdk", "Set a sub-project's compile SDK version");
    commands.sdk->add_option("FOLDER", given.file, "The Gradle project")->required()->check(CLI::ExistingDirectory);
    commands.sdk->add_option("SUBPROJECT", given.subproject)->required();
    // Both bounds are allowed: 1 and 1000 pass, while 0 and 1001 end the run during parsing,
    // before any file is touched.
    commands.sdk->add_option("VERSION", given.version)->required()->check(CLI::Range(1, 1000));
    commands.strip =
        app.add_subcommand("gradle-do-not-strip", "Add packaging rules for libraries that must not be stripped");
    commands.strip->add_option("FOLDER", given.file, "The Gradle project")->required()->check(CLI::ExistingDirectory);
    // Takes one or more values, each becoming an element of the vector.
    commands.strip->add_option("RULE", given.rules)->required();
    commands.strip->add_option("--file", given.gradleFile, "The Gradle file inside FOLDER (default: build.gradle)");
    return commands;
}

int PropertyListCommand(const Commands& commands, const Given& given) {
    if (*commands.show) {
        std::cout << boost::json::serialize(PropertyList::Load(given.file).Table()) << "\n";
        return 0;
    }
    // The list holds the file's lock until the function returns, so loading, changing and saving
    // count as one edit.
    auto list = PropertyList::Load(given.file);
    if (*commands.set) {
        // Setting a key to the value it already has leaves the file unwritten and still succeeds.
        // A value that does not read as its type throws before Save is reached.
        if (list.Set(given.key, given.type, given.value)) list.Save(given.file);
        return 0;
    }
    if (!list.Remove(given.key)) {
        std::cerr << "No key " << given.key << "\n";
        return 1;
    }
    list.Save(given.file);
    return 0;
}

int ProjectCommand(const Commands& commands, const Given& given) {
    // Comes first because its argument is a folder, which must not reach the project parser below.
    if (*commands.solution) {
        const auto found = ScriptSolution::Parse(given.file);
        if (!found) {
            std::cerr << "No solution in " << given.file << "\n";
            return 1;
        }
        std::cout << boost::json::serialize(found->Summary()) << "\n";
        return 0;
    }
    auto parsed = ScriptProject::Parse(given.file);
    if (!parsed) {
        std::cerr << "Not a script project: " << given.file << "\n";
        return 1;
    }
    if (!*commands.analyzer) {
        std::cout << boost::json::serialize(parsed->Summary()) << "\n";
    } else if (parsed->AddAnalyzer(given.value)) {
        parsed->WriteToFile();
    } else {
        // Still exits with 0, so a build step can be repeated; the file is not written.
        std::cerr << given.file << " has the analyzer " << given.value << " already\n";
    }
    return 0;
}

int GradleCommand(const Commands& commands, const Given& given) {
    if (*commands.aapt2) {
        Zuv::Android::AndroidBuildOptionAAPT2{given.enable}.Apply(given.file);
    } else if (*commands.sdk) {
        Zuv::Android::AndroidBuildOptionCompileSDKVersion{given.version, given.subproject}.Apply(given.file);
    } else {
        // Whatever is neither of the two above lands here, so a new Gradle command needs its own
        // branch before this one.
        Zuv::Android::AutoBuildOptionPackaginDoNotStrip{given.gradleFile, given.rules}.Apply(given.file);
    }
    return 0;
}

}  // namespace

// henhouse-buildtool: edits the files of a build in place: property lists, script projects and the Gradle build.
int main(int argc, char** argv) {
    CLI::App app{"Edits property lists, script projects and Gradle files in place.", "henhouse-buildtool"};
    app.require_subcommand(1);
    Given given;
    const Commands commands = Declare(app, given);
    // On a parse error or a call for help, this macro returns from main, so nothing below it runs.
    CLI11_PARSE(app, argc, argv);
    FileInPlace::RemoveTemporaryOnSignal();
    try {
        if (*commands.show || *commands.set || *commands.remove) return PropertyListCommand(commands, given);
        if (*commands.project || *commands.analyzer || *commands.solution) return ProjectCommand(commands, given);
        // The rest are Gradle commands; one of another kind must be tested for above.
        return GradleCommand(commands, given);
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

/*
 * Turns the command line into a match set-up, plays the wanted number of matches one after another
 * and prints each report as soon as its match is done. The seed goes up by one from match to
 * match, and each line names its own, so a single match can be asked for again. The program
 * succeeds only if every match ended without a logged error.
 */
#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "app/Launch.h"
#include "data/GManager.h"
#include "engine/core/Containers.h"
#include "engine/core/Time.h"
#include "soak/SoakMatch.h"

namespace {

void Print(const SoakSetUp& setUp, const SoakReport& report, bool withDetails) {
    const MatchWatcher::Findings& seen = report.findings;
    // The object stays open until the last print, so that the details can go in between. The
    // winner's quotes come with the name and not with the format, so that an unfinished match
    // gives a bare null. The hash is text because many JSON readers round integers above 2^53.
    fmt::print(
        R"({{"map": {}, "seed": {}, "ended": {}, "winner": {}, "match_seconds": {:.1f}, "steps": {}, )"
        R"("player_escaped": {}, "step_us": {:.1f}, "longest_stall": {:.1f}, "errors": {}, "state_hash": "{:016x}")",
        setUp.map, setUp.seed, report.ended, report.ended ? fmt::format(R"("{}")", EnumName(report.winner)) : "null",
        report.steps * Time::DeltaTime, report.steps, report.playerEscaped, report.stepMicroseconds, seen.longestStall,
        report.errors, seen.stateHash);
    if (withDetails) {
        fmt::print(
            R"(, "player": "{}", "hunter": "{}", "gears": {}, "rescues": {}, "hides": {}, "broken_obstacles": {}, )"
            R"("escapes": {}, "deaths": {}, "hits": {}, "downs": {}, "hooks": {}, "player_hit_at": {:.1f}, )"
            R"("player_hooked_at": {:.1f}, "player_end_at": {:.1f}, "stall": "{}")",
            EnumName(report.playerType), EnumName(report.hunterType), seen.openedGears, seen.rescues, seen.hides,
            seen.brokenObstacles, seen.escapes, seen.deaths, seen.hits, seen.downs, seen.hooks, seen.playerHitAt,
            seen.playerHookedAt, seen.playerEndAt, seen.stallPlace);
    }
    fmt::print("}}\n");
    // Output to a pipe is buffered, so without this a reader would wait for the lines, and a crash
    // in a later match could lose them.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App commandLine{"Plays whole offline matches of Henhouse with nothing drawn, and prints a JSON line for each.",
                         "henhouse-soak"};
    SoakSetUp setUp;
    int matches = 1;
    std::string side = "ck", player = "bot";
    bool withDetails = false;
    // Must come before the options are added, since each takes over these defaults when it is
    // made.
    commandLine.option_defaults()->always_capture_default();
    commandLine.add_option("--map", setUp.map, "The map")
        ->check(CLI::Range(0, Count(GameData::GManager::MapScenes) - 1));
    commandLine.add_option("--seed", setUp.seed, "The first match's seed; each next one has the next")
        ->check(CLI::Range(0.0, 1e18).description(""));
    commandLine.add_option("--matches", matches, "How many")->check(CLI::Range(1, 1'000'000));
    commandLine.add_option("--side", side, "The player's side: hunter or chickens")->check(CLI::IsMember({"lm", "ck"}));
    commandLine
        .add_option("--player", player,
                    "Who has the player's seat; a random player keeps it for 120 s, a newcomer throughout")
        ->check(CLI::IsMember({"bot", "random", "newcomer"}));
    commandLine.add_flag("--details", withDetails, "Also tell what happened, and where the longest stall was");

    return RunProgram(commandLine, argc, argv, [&] {
        // The membership checks above admit only names of the enum's values, so value() has
        // something to return here and below.
        setUp.side = ParseEnum<CharGroupType>(side).value();
        setUp.player = ParseEnum<SoakPlayer>(player).value();
        bool allPassed = true;
        for (int match = 0; match < matches; ++match, ++setUp.seed) {
            const SoakReport report = PlaySoakMatch(setUp);
            Print(setUp, report, withDetails);
            // A failed match does not stop the ones after it; it only decides the exit code.
            allPassed &= report.ended && report.errors == 0;
        }
        return allPassed ? EXIT_SUCCESS : EXIT_FAILURE;
    });
}

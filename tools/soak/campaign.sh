#!/usr/bin/env bash
# campaign.sh PROGRAMS [MATCHES [SEED]]: that many matches for each map, side and kind of player, on all cores.
# Prints a line for each map, and how the newcomer fared there. Fails when a match does not end or logs an error, a bot stalls, one side hardly ever
# wins against bots (judged from 20 matches on: fewer are luck), or a part of the game never comes into play.
set -euo pipefail
soak=${1:?folder of the programs}/henhouse-soak
results=$(mktemp)
trap 'rm -f "$results"' EXIT

play() { "$soak" --details --map "$1" --side "$2" --player "$3" --matches "$matches" --seed "$seed" | sed -u "s/^/$3 $2 /"; }
export -f play
export soak matches=${2:-20} seed=${3:-1}
status=0
printf '%s\n' {0..3}\ {lm,ck}\ {bot,random,newcomer} |
    xargs -P "${JOBS:-$(nproc)}" -L 1 bash -o pipefail -c 'play "$@"' - >>"$results" || status=1

awk -v longest_stall=15 -v least_share=0.2 -v judges_balance=$((matches >= 20)) '
    function field(name,    rest) {
        rest = substr($0, index($0, "\"" name "\": ") + length(name) + 4)
        sub(/[,}].*/, "", rest)
        return rest
    }
    function fail(why) { print "FAILED: " why; failed = 1 }
    function keep_largest(name) { if (field(name) + 0 > most[map, name]) most[map, name] = field(name) + 0 }
    BEGIN { split("rescues hides broken_obstacles escapes", events) }
    {
        map = field("map")
        played[map]++
        cost[map] += field("step_us")
        keep_largest("match_seconds")
        keep_largest("longest_stall")
        if (field("ended") != "true" || field("errors") + 0 > 0 || field("longest_stall") + 0 > longest_stall) fail($0)
        if ($1 == "newcomer") {
            newcomer[map, $2]++
            newcomer_won[map, $2] += $2 == "lm" ? field("winner") ~ /lm/ : field("player_escaped") == "true"
        }
        if ($1 != "bot") next
        by_bots[map]++
        hunter_wins[map] += field("winner") ~ /lm/
        for (e in events) seen[map, events[e]] += field(events[e])
    }
    END {
        for (map = 0; map < 4; map++) {
            if (!by_bots[map]) { fail("no match on map " map); continue }
            share = hunter_wins[map] / by_bots[map]
            printf "map %d: %d matches, the longest %d s; longest stall %.1f s; %.0f us a step; the hunter won %d of %d among bots\n",
                map, played[map], most[map, "match_seconds"], most[map, "longest_stall"], cost[map] / played[map],
                hunter_wins[map], by_bots[map]
            printf "       the newcomer won %d of %d as the hunter, and escaped in %d of %d as a chicken\n",
                newcomer_won[map, "lm"], newcomer[map, "lm"], newcomer_won[map, "ck"], newcomer[map, "ck"]
            if (judges_balance && (share < least_share || 1 - share < least_share)) fail("map " map " is one-sided")
            for (e in events) if (!seen[map, events[e]]) fail("no " events[e] " on map " map)
        }
        exit failed
    }' "$results" || status=1
exit $status

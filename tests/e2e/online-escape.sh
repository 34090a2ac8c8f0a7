#!/usr/bin/env bash
# online-escape.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, run
# into its last phase: the server opens five gears by itself a few seconds in, which opens the gates, and a scout that
# stands just inside the south gate runs out through it; the time left after the gates opened runs out, and the chef
# goes into his rage. The server's bots play the other chickens far off. Both games must come to the result screen of
# the one settlement with nothing logged as an error and agree there on that settlement, with the scout shown as
# escaped, and the server must have answered the escape and the rage. HOST is a loopback address (default 127.0.0.9,
# which online-hooks.sh also uses: the two never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.9}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-escape
work=$(mktemp -d)
shots=$programs/../shots/online-escape
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# The map of area 2: its south gate stands at (-20, -75) and leads south. The scout starts 4 m inside it; the chef at
# a hunter's start in the middle of the map and the bots in the far north-west corner. Hunters: 0 chef; chickens:
# 1 scout, 2 nurse, 0 hen, 6 muscle.
characters=0,1,2,0,6
places="0 2, -20 -71, -60 58, -58 60, -60 60"
# The gears open 5 s in, so that the time left is cut to 20 s then; the match is settled once the rage has gone out, with
# time to spare for a game that a busy machine keeps a few seconds behind.
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 42 \
    --gears-open-after 5 --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer scout "$host" --veteran --searches-wait

status=0
play_all hunter scout || status=$?
settle "$status"
# The chef's rage at the escape time (124); the scout's escape (72).
answered 0/0 124
answered 1/1 72
# The rage goes out once, right after the small action that tells the server of the escape time (145 with id 5).
chef=$(grep -E '^seat [0-9]+ side 0 ' "$work/report.txt" | cut -d' ' -f2)
turns=" $(grep "^turns $chef:" "$work/report.txt" | cut -d: -f2-) "
[[ $turns == *" 145:5 124 "* ]] || fail "the chef's rage did not follow the escape time's small action: $turns"
rages=$(tr ' ' '\n' <<<"$turns" | grep -cx 124 || true)
((rages == 1)) || fail "the chef raged $rages times"

# The one settlement as each game shows it on its result screen: the scout escaped; the chef wins only if no more
# than one chicken got out, and the server's bots may have followed her through a gate.
escapes=$(grep -cE '^seat .* 72x' "$work/report.txt" || true)
verdict="Victory!"
((escapes >= 2)) && verdict=Defeat
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_titles "$work" hunter="$verdict" scout="Escaped!"

#!/usr/bin/env bash
# online-snare.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which a trapper sets a trap where he stands and walks on, and the scout that starts behind him walks onto it and is
# caught; then he lets a hawk fly, and it follows her. The server's bots play the other chickens far off. Both games
# must show the scout wounded by the trap, and the hunter's must go on showing her while the hawk follows her; both
# must come to the result screen of the one settlement with nothing logged as an error and agree there on that
# settlement, and the server must have answered the trap and the hawk. HOST is a loopback address (default
# 127.0.0.10, which online-struggle.sh also uses: the two never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.10}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-snare
work=$(mktemp -d)
shots=$programs/../shots/online-snare
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 1 trapper; chickens: 1 scout, 2 nurse, 0 hen, 6 muscle. The scout starts 5 m south of the trapper, both
# facing north; the bots start in the far north-west corner.
characters=1,1,2,0,6
places="0 2, 0 -3, -60 58, -58 60, -60 60"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer scout "$host" --veteran --searches-wait

status=0
play_all hunter scout || status=$?
settle "$status"
# The trapper's trap (93) and hawk (89); the trap sprung by the scout (95) and the hawk after her (91), told to both
# games. Each game's screen showed her wounded once she had sprung the trap (its script demands it).
answered 0/1 93 89
sent_to "0 1" 95 91
# The trap shows the caught chicken to the hunter for a few seconds; well after that, the hawk that follows her still
# shows her to him, a few metres off.
grep -qE '^Match/Hud/Show/Event/Show/Distances/Distance \[.*\] "[0-9] m"$' "$work/hunter.out" ||
    fail "the hunter's screen does not show the scout that the hawk follows"

source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter scout

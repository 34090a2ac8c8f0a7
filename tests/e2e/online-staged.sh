#!/usr/bin/env bash
# online-staged.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the server starts each player where a skill meets what it needs, and the keys alone play it: the repairman
# starts by a gear and beside two boxes along a wall; a hen opens the gear, he sends his repair machine to it, she
# hits the machine, and the finished gear ends it; he breaks the near box with a swing and charges into the other. The
# server's bots play the other chickens far off. The games must come to the result screen with nothing logged as an
# error and agree there on the one settlement, and the server must have answered each of those requests. HOST is a
# loopback address (default 127.0.0.6, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.6}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-staged
work=$(mktemp -d)
shots=$programs/../shots/online-staged
source "$tree/tests/e2e/online-peers.bash"

# The map of area 2 with its boxes as that area's seed lays them: boxes 24 and 26 stand at (10.37, 41) and
# (17.67, 41) against a wall. The repairman starts 1.2 m south of the first, so that the second lies within his
# charge's reach as he runs east along the wall, and the first gear stands 4.3 m south of him, within his reach and
# the hen's, who starts beside it; the bots start in the far south-west corner. Hunters: 3 repairman; chickens: 0 hen,
# 2 nurse, 6 muscle, 3 engineer.
characters=3,0,2,6,3
places="10.37 39.8, 12 35.5, -60 -58, -58 -60, -58 -58"
gears="10.37 35.5"
# Each player has a name of its own, so that the result screens tell the rows apart.
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --gears "$gears" --match-report "$work/report.txt"
start_named_peer chicken "$host" --veteran --searches-wait

status=0
play_all hunter chicken || status=$?
settle "$status"

# Each player's seat, then the request types that must have been answered for it: the repair machine (199), its
# arrival and end at the gear (208, 210), the broken box (98) and the charge into a box (206); the hen's gear (58)
# and her hit on the machine (212).
answered 0/3 199 208 210 98 206
answered 1/0 58 212

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter chicken

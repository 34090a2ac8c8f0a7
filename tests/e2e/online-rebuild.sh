#!/usr/bin/env bash
# online-rebuild.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which two players stand where the keys alone bring about what otherwise only chance does: the chef breaks a board
# with a swing and the engineer beside it builds it up again; then she hides in a box that he watches her get into,
# and his swing knocks her out of it. The server's bots play the other chickens far off. Both games must come to the
# result screen of the one settlement with nothing logged as an error and agree there on that settlement, and the
# server must have answered each of those requests. HOST is a loopback address (default 127.0.0.8, clear of the other
# online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.8}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-rebuild
common=$tree/tests/e2e/online-rescue
work=$(mktemp -d)
shots=$programs/../shots/online-rebuild
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$common
source "$tree/tests/e2e/online-peers.bash"

# The map of area 2 with its boxes as that area's seed lays them: obstacle 0, a board in a gap of a wall that runs
# north, stands at (-30, 24), and box 18 at (-27, 26.56). The chef starts 3 m east of the board and 3 m south of the
# box, facing north as everybody starts, so that he need only turn west to reach the board and north to reach the box;
# the engineer starts 1.5 m south of the box, within her reach of the board. The bots start in the far south-west
# corner. Hunters: 0 chef; chickens: 3 engineer, 2 nurse, 0 hen, 6 muscle.
characters=0,3,2,0,6
places="-27 23.5, -27 25, -60 -58, -58 -60, -60 -60"
# Each player has a name of its own, so that the result screens tell the rows apart.
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 20 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer engineer "$host" --veteran --searches-wait

status=0
play_all hunter engineer || status=$?
settle "$status"
# Each player's seat, then the request types that must have been answered for it: the chef's swings (45) and the
# board that one broke (47); the engineer's rebuild, begun (120) and finished (122), and the box that she got into
# (96); and that she left it (112) after she got in, which the swing brings about.
answered 0/0 45 47
answered 1/3 120 122 96 112
engineer=$(grep -E '^seat [0-9]+ side 1 character 3 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $engineer:" "$work/report.txt") " =~ \ 96\ (.*\ )?112\  ]] ||
    fail "the engineer did not leave the box after she got into it"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter engineer

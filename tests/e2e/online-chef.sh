#!/usr/bin/env bash
# online-chef.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the chef starts where his swings meet what they need: a box against a wall before him, which his first swing
# breaks, and a bomb pile behind him, which he knocks over once he has turned round. A hen starts on an ash spot far
# off and tips it over; the server's bots stand far off too. Both games must come to the result screen of the one
# settlement with nothing logged as an error and agree there on that settlement, and the server must have answered
# the broken box, the knocked pile and the ash spot, and told both games of each. HOST is a loopback address (default
# 127.0.0.21, which online-charge.sh and the other staged hunters' tests also use: they never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.21}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-chef
work=$(mktemp -d)
shots=$programs/../shots/online-chef
# What the game and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# The map of area 2 with its boxes as that area's seed lays them: box 24 stands at (10.37, 41) against a wall, and
# box 26, the next one, 7.3 m east of it, out of a swing's reach. The chef starts 1.2 m south of box 24, facing north
# as everybody starts; the one bomb pile of the match stands 2.3 m south of him, within a swing's reach of a pile
# whichever way he faces, but a box before him is struck first. The area's seed also puts the map's six ash bins on
# its points 9, 4, 1, 11, 0 and 5, so that spot 3 stands at (64, 36), in the east, 20 m from the nearest gear: the
# hen starts on it, and the bots start in the far south-west corner.
# Hunters: 0 chef; chickens: 0 hen, 2 nurse, 6 muscle, 3 engineer.
characters=0,0,2,6,3
places="10.37 39.8, 64 36, -58 -60, -58 -58, -60 -60"
piles="10.37 37.5"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --bomb-piles "$piles" --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait

status=0
play_all --pause-after hunter 2 hunter hen || status=$?
settle "$status"
# The chef's seat, then the request types that must have been answered for it: the box that a swing broke (98) and
# the pile that one knocked over (249), in that order, each told to both games (99, 244). The hen's ash spot (188),
# told to both games too (189).
answered 0/0 98 249
chef=$(grep -E '^seat [0-9]+ side 0 character 0 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^turns $chef:" "$work/report.txt") " =~ \ 98\ (.*\ )?249\  ]] ||
    fail "the chef did not knock the pile over after he broke the box"
answered 1/0 188
sent_to "0 1" 99 244 189

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen

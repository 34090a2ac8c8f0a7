#!/usr/bin/env bash
# online-odds.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the keys alone bring about what otherwise only chance does: a hen lays an egg before the repairman, who walks
# onto it; a nurse takes a bomb from a pile and drops it by a gear, where it goes off; the repairman charges into
# another bomb pile; the nurse sends the hen a quick phrase, which the hen's screen shows. The server's bots play the
# other chickens far off. Each game must come to the result screen of the one settlement with nothing logged as an
# error and agree there on that settlement; the server must have answered each of those requests and told every game
# of the trodden egg, the explosion and the charged pile, and the hunter's and the nurse's maps must show what the
# bomb left of the gear. HOST is a loopback address (default 127.0.0.24, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.24}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-odds
work=$(mktemp -d)
shots=$programs/../shots/online-odds
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 3 repairman; chickens: 0 hen, 2 nurse, 6 muscle, 3 engineer. The chickens' games queue one after the
# other, so that each is handed its place: the hen 2.5 m north of the repairman, on his way to bomb pile 0, 9 m north
# of him; the nurse 8 m east of him, 2 m south of bomb pile 1 and 3.5 m north of the first gear, so that a bomb that
# she drops where she stands goes off within a bomb's reach of that gear and out of his. The bots start in the far
# north-west corner, among the map's other six gears: a bot goes to the gear that is near and has least work left, and
# the bomb takes a third off the first gear, so a bot with no gear beside it would walk across the map to that one and
# change what it shows before a game that a busy machine holds back has looked. Beside their own gears the bots never
# come so far, and once they have opened five the exits open and they make for those.
characters=3,0,2,6,3
places="0 0, 0 2.5, 8 0, -60 58, -58 60"
piles="0 9, 8 2"
gears="8 -3.5, -64 70, -50 70, -36 70, -64 48, -50 48, -36 48"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 3 --settle-after 60 \
    --characters "$characters" --start-places "$places" --bomb-piles "$piles" --gears "$gears" \
    --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait
start_named_peer nurse "$host" --veteran --searches-wait

status=0
play_all --pause-after hen 4 hunter hen nurse || status=$?
settle "$status"

# Each player's seat, then the request types that must have been answered for it: the hen's own egg (49); the
# nurse's bomb, taken (247) and dropped (242), and her quick phrase (83); the repairman's charge (201) into a pile
# (250).
answered 1/0 49
answered_in_order 1/2 247 242 83
answered_in_order 0/3 201 250
# Every game was told of the trodden egg (198), the explosion (245) and the charged pile (251).
sent_to "0 1 2" 198 245 251
# Each game had the egg and the bomb that the server named.
for side in hunter hen nurse; do
    ! grep -qE "Dropped the (end of egg|explosion of bomb)" "$work/$side.out" ||
        fail "the $side's game did not know the egg or the bomb that the server named"
done
# The bomb took 34 off the gear, whose marker on the hunter's map and on the nurse's tells what is left of it.
for side in hunter nurse; do
    grep -qE '^Match/Hud/Show/Map/Show/Gear/Text \[.*\] "66"$' "$work/$side.out" ||
        fail "the $side's map does not show the gear that the bomb struck at 66"
done

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen nurse

#!/usr/bin/env bash
# online-charge.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the repairman charges west along a row of boxes: he runs past a hen who stands in his way, and the server
# knocks her as he meets her; then he runs into a board in a gap of a wall and breaks it. The server's bots play the
# other chickens far off. Both games must show the hen wounded, come to the result screen of the one settlement with
# nothing logged as an error and agree there on that settlement; the server must have answered the charge and the
# broken board, and told both games of the hit and of the board. HOST is a loopback address (default 127.0.0.21,
# which online-chef.sh and the other staged hunters' tests also use: they never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.21}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-charge
work=$(mktemp -d)
shots=$programs/../shots/online-charge
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# The map of area 2 with its boxes as that area's seed lays them: obstacle 0, a board in a gap of a wall that runs
# north, stands at (-30, 24), and box 18 at (-27, 26.56). The repairman starts 6 m east of the board and turns west
# to face it; the hen stands 3 m before him on his way, 1 m north of it and clear of the box. The bots start in the
# far south-west corner. Hunters: 3 repairman; chickens: 0 hen, 2 nurse, 6 muscle, 3 engineer.
characters=3,0,2,6,3
places="-24 24, -27 25, -60 -58, -58 -60, -60 -60"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait

status=0
play_all --pause-after hunter 2 hunter hen || status=$?
settle "$status"
# The repairman's seat, then the request types that must have been answered for him: the charge, begun and ended
# (201), and the board that it ran into (204). Both games were told of the charge's hit on the hen (203) and of the
# broken board (205).
answered 0/3 201 204
sent_to "0 1" 203 205
# Each game took the hit: its row of the hen says wounded.
for side in hunter hen; do
    row=$(grep -E '/List_CK/CK[0-9]/Info \[.*\] "Hen\\n' "$work/$side.out" | grep -oE 'CK[0-9]' | head -1 || true)
    [[ -n $row ]] || fail "the $side's screen has no row of the hen"
    state=$(grep -E "/List_CK/$row/Text \[" "$work/$side.out" | head -1 | sed -E 's/^[^"]*"(.*)"$/\1/' || true)
    [[ $state == Wounded ]] || fail "the $side's row of the hen says \"$state\" after the charge"
done

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen

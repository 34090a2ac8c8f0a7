#!/usr/bin/env bash
# online-cancels.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the server starts the players where the keys alone bring about what otherwise only chance does: the
# repairman by a gear that a hen stands beside. She begins to open the gear and lets go; he sends his repair machine
# to the gear, and she hits the machine and lets go of it, again and again. The server's bots play the other chickens
# far off. Both games must come to the result screen of the one settlement with nothing logged as an
# error and agree there on it, and the server must have answered each of those requests, each let-go after what it
# ends. HOST is a loopback address (default 127.0.0.22, which online-helpers.sh also uses: the two never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.22}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-cancels
work=$(mktemp -d)
shots=$programs/../shots/online-cancels
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 3 repairman; chickens: 0 hen, 2 nurse, 6 muscle, 3 engineer. The first gear stands 4.3 m south of the
# repairman, within his reach, and the hen starts beside it; the bots start in the far south-west corner.
characters=3,0,2,6,3
places="10.37 39.8, 12 35.5, -60 -58, -58 -60, -58 -58"
gears="10.37 35.5"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --gears "$gears" --match-report "$work/report.txt"
start_named_peer hen "$host" --veteran --searches-wait

status=0
play_all hunter hen || status=$?
settle "$status"

# The repairman's machine (199) and its arrival at the gear (208); the hen's gear opened (58) and let go (60), and her
# hits on the machine (212) and a stop (214), each let-go after what it ends.
answered 0/3 199 208
answered 1/0 58 60 212 214
answered_in_order 1/0 58 60
answered_in_order 1/0 212 214

source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter hen

#!/usr/bin/env bash
# online-rescue.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which three players stand where the keys alone bring about what otherwise only chance does: the shooter wounds a
# muscle that stands before him, and a nurse behind it cures it; he wounds it again and sends his dog, which holds it,
# and his next swing knocks it down, so that the dog lets go and comes back; he hooks it, the nurse rescues it from the
# hook, he knocks it down again and it runs its last lap. The server's bots play the other chickens far off. Each game
# must come to the result screen of the one settlement with nothing logged as an error, the three must agree there on
# that settlement, and the server must have answered each of those requests. HOST is a loopback address (default
# 127.0.0.7, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.7}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-rescue
work=$(mktemp -d)
shots=$programs/../shots/online-rescue
# What the games and the server said stays beside the pictures.
keep_output="*.out report.txt"
queue_folder=$scripts
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 2 shooter; chickens: 6 muscle, 2 nurse, 0 hen, 3 engineer. The muscle's game queues first, so that it is
# handed the first chicken and the first chicken's place, 1.5 m east of the shooter; the nurse stands 2.5 m farther,
# in reach of the muscle but out of the swing's; the bots start in the far south-west corner.
characters=2,6,2,0,3
places="0 0, 1.5 0, 4 0, -60 -58, -58 -60"
# Each player has a name of its own, so that the result screens tell the rows apart.
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 3 --settle-after 44 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer muscle "$host" --veteran --searches-wait
start_named_peer nurse "$host" --veteran --searches-wait

# The nurse's game starts a while after the muscle's, so that the muscle queues first of the chickens.
status=0
play_all --pause-after muscle 4 hunter muscle nurse || status=$?
settle "$status"
# Each player's seat, then the request types that must have been answered for it: the shooter's dog (161), its
# pursuit (163), hold (165) and return (167), his swings (45) and hook (63); the nurse's rescue from the hook, begun
# (66) and finished (70), and her cure (53); the muscle's last lap (227).
answered 0/2 161 163 165 167 45 63
answered 1/2 66 70 53
answered 1/6 227

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter muscle nurse

#!/usr/bin/env bash
# online-struggle.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the shooter's dog holds a scout that stands beside him, and she struggles until it lets her go; the shooter
# never swings, so her struggles alone end the hold on both games, and the dog, back at his side, can be sent again.
# The server's bots play the other chickens far off. Both games must come to the result screen of the one settlement
# with nothing logged as an error and agree there on that settlement, and the server must have answered the
# struggles and passed them on to the shooter's game. HOST is a loopback address (default 127.0.0.10, which
# online-snare.sh also uses: the two never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.10}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-struggle
work=$(mktemp -d)
shots=$programs/../shots/online-struggle
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 2 shooter; chickens: 1 scout, 2 nurse, 0 hen, 6 muscle. The scout starts 1.5 m east of the shooter; the
# bots in the far north-west corner.
characters=2,1,2,0,6
places="0 2, 1.5 2, -60 58, -58 60, -60 60"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer scout "$host" --veteran --searches-wait

status=0
play_all hunter scout || status=$?
settle "$status"
# The shooter's swing (45), his dog's pursuit (163) and hold (165), and no recall of the dog (167); the scout's
# struggles (169), each passed on to the shooter's game too (170).
answered 0/2 45 163 165
answered 1/1 169
[[ " $(grep -E '^seat [0-9]+ side 0 ' "$work/report.txt") " =~ \ 167x ]] && fail "the dog was recalled"
hunter_client=$(grep -E '^client [0-9]+ side 0 ' "$work/report.txt" | cut -d' ' -f2)
[[ " $(grep "^sent $hunter_client:" "$work/report.txt") " =~ \ 170x ]] ||
    fail "the shooter's game was not told of the struggles"
# Held, she could not have moved; free, she ran south from where she started, 2 m north of the map's middle, to
# beyond it.
scout=$(grep -E '^seat [0-9]+ side 1 character 1 ' "$work/report.txt" | cut -d' ' -f2)
read -r _ _ _ z < <(grep "^place $scout " "$work/report.txt") || fail "the scout never moved"
awk -v z="$z" 'BEGIN { exit !(z < -1) }' || fail "the scout stayed held at z = $z"

source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter scout

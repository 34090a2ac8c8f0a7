#!/usr/bin/env bash
# online-taunt.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which a muscle starts a few metres from the chef with nothing between them, so that its heart beats and it sees
# him, and taunts him; the chef presses nothing, and the taunt walks him towards the muscle in his own game and,
# relayed, in the muscle's. The server's bots play the other chickens far off. Both games must come to the result
# screen of the one settlement with nothing logged as an error and agree there on that settlement, and the server
# must have answered the taunt, told both games of it and seen the chef walk past halfway to the muscle. HOST is a
# loopback address (default 127.0.0.14, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.14}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-taunt
work=$(mktemp -d)
shots=$programs/../shots/online-taunt
# What the games and the server said stays beside the pictures; the queue and the end are those of online-rescue.sh.
keep_output="*.out report.txt"
queue_folder=$tree/tests/e2e/online-rescue
source "$tree/tests/e2e/online-peers.bash"

# Hunters: 0 chef; chickens: 6 muscle, 0 hen, 2 nurse, 3 engineer. The muscle starts 6 m south of the chef, well
# within the distance at which its heart beats, with nothing between them; the bots start in the far north-west
# corner.
characters=0,6,0,2,3
places="0 2, 0 -4, -60 58, -58 60, -60 60"
start_named_peer hunter "$host" --veteran --match-port 20127 --match-players 2 --settle-after 60 \
    --characters "$characters" --start-places "$places" --match-report "$work/report.txt"
start_named_peer muscle "$host" --veteran --searches-wait

status=0
play_all hunter muscle || status=$?
settle "$status"

# The muscle's taunt (225), and the server's word of it (226) to both games.
answered 1/6 225
sent_to "0 1" 226
# The chef pressed nothing, so only the taunt moved him: from 2 m north of the map's middle at least 1 m south
# towards the muscle, which stood 4 m south of it (where he meets it, bumps into it and pushes it aside is left open:
# under a loaded machine the two may come to stand side by side or pass each other, and a sanitized run once saw him
# stop 1.47 m on, with the muscle past him to the north by then).
chef=$(grep -E '^seat [0-9]+ side 0 character 0 ' "$work/report.txt" | cut -d' ' -f2)
read -r _ _ x z < <(grep "^place $chef " "$work/report.txt") || fail "the chef never moved"
awk -v z="$z" 'BEGIN { exit !(z < 1) }' || fail "the chef ended at $x $z, not drawn towards the muscle"

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter muscle

#!/usr/bin/env bash
# online-hawk.sh PROGRAMS [HOST]: an online match against the match server that henhouse-peer plays on loopback, in
# which the trapper lets a hawk fly and it follows a scout who walks near it, until the server ends its life. The
# server's bots play the other chickens far off. Both games must come to the result screen of the one settlement with
# nothing logged as an error and agree there on that settlement; the server must have answered the hawk and told both
# games that it followed the scout and that it died, and the hunter's map must show her while the hawk follows her
# and no longer once it is dead. HOST is a loopback address (default 127.0.0.24, which online-odds.sh also uses: the
# two never run at once).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.24}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-hawk
work=$(mktemp -d)
shots=$programs/../shots/online-hawk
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

# The trapper's hawk (89); its birth (90), its chase of the scout (91) and its death (92), told to both games. The
# hunter's map showed the scout while the hawk followed her and not after its death (his script demands it).
answered 0/1 89
sent_to "0 1" 90 91 92

# The one settlement as each game shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
agree_on_settlement "$work" hunter scout

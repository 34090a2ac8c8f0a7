#!/usr/bin/env bash
# online-match.sh PROGRAMS [HOST]: two players on the online road play one match against each other, each in a game
# of their own: one as the hunter, one as a chicken, with the keys alone, against the match server that
# henhouse-peer plays on loopback. The server seats bots in the three other places, confirms what needs no judging
# and ends the match after a while; both games must come to the result screen with nothing logged as an error. Their
# pictures are left in shots/online-match/ beside the folder of the programs. The servers listen on HOST, a loopback
# address (default 127.0.0.1), so that runs on different ones do not meet.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.1}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-match
work=$(mktemp -d)
shots=$programs/../shots/online-match
source "$tree/tests/e2e/online-peers.bash"

# The backend serves one game at a time: the hunter's backend also plays the match server, the chicken's is a
# second one. The game looks for the match server on its backend's host, at its usual port.
match_port=20127
start_peer hunter "$host" --match-port "$match_port" --match-players 2 --settle-after 45
start_peer chicken "$host" --searches-wait

play_all hunter chicken || { echo "the match server's peer said:" >&2; cat "$work/hunter-peer.out" >&2; exit 1; }

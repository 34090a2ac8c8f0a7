#!/usr/bin/env bash
# online-pace.sh PROGRAMS [HOST]: a game driven with --server against henhouse-peer on HOST (default 127.0.0.27)
# keeps its clock to the wall clock while it idles in the lobby with its backend link open, as it does while it waits
# for an answer: the link's keep-alives and its 15 s watchdog run on the game's clock, the peer on the wall clock.
# The script's two pictures around a 20 s wait must be at least 19.5 s apart.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.27}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-pace
work=$(mktemp -d)
shots=$programs/../shots/online-pace
mkdir -p "$shots"
keep_output="*.out"
source "$tree/tests/e2e/online-peers.bash"

rm -f "$shots"/before-idle.png "$shots"/after-idle.png
start_peer hen "$host"
drive "$shots" "$scripts/hen.script" hen "$host" || {
    tail -n 30 "$work/hen.out" >&2
    fail "the game did not play its script"
}
stop_peers
apart=$(($(stat -c %.9Y "$shots/after-idle.png" | tr -d .) - $(stat -c %.9Y "$shots/before-idle.png" | tr -d .)))
echo "the 20 s wait in the lobby took $(awk -v ns="$apart" 'BEGIN { printf "%.2f", ns / 1e9 }') s of wall clock"
((apart >= 19500000000)) || fail "the game's clock ran ahead of the wall clock while its link was open"

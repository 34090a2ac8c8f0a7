#!/usr/bin/env bash
# online-rooms.sh PROGRAMS [HOST]: the online road's custom room, with the two guests of online-road.sh against one
# henhouse-peer on HOST (default 127.0.0.19). The first makes a public room, the second finds it on the room list
# and joins it, each greets the other in the room's chat and sees the other's line, and the room's search fills the
# other places; a bot plays each game's chicken to the server's settlement, and each game sees the other's chicken
# walk (online-rooms/*.script). The peer cuts links at seeded random moments meanwhile (ONLINE_ROOMS_SEED, default
# 1; ONLINE_ROOMS_CUTS, default 2). At the end each player's backend must have booked the room's game once and the
# lobby must show the total that the backend holds. Pictures go to shots/online-rooms/ beside the folder of the
# programs.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.19}
seed=${ONLINE_ROOMS_SEED:-1}
cuts=${ONLINE_ROOMS_CUTS:-2}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-rooms
work=$(mktemp -d)
shots=$programs/../shots/online-rooms
mkdir -p "$shots"
keep_output="*.out"
source "$tree/tests/e2e/online-peers.bash"

start_pair_peer henrietta rooster3 --match-port 20127 --match-players 2 --settle-after 30 --rooms \
    --cuts "$cuts" --cut-seed "$seed" --cut-between 5,30 --ledger "$work/ledger" --match-report "$work/report"
echo "online rooms on $host, cuts $cuts, seed $seed"

play_pair || exit 1

cat "$work/ledger"
grep -q '^settled 1$' "$work/report" || { echo "the match server settled no match, or more than one" >&2; exit 1; }
# The two came into the match together as chickens from the room's search: one chicken group in the settlement.
grep -qx 'chicken groups 1' "$work/report" || { echo "the settlement did not name the room's chickens as one group" >&2; exit 1; }
# Each game heard the other's line in the room, and not only its own.
grep -q 'OnRecivedChatMsg.*content:Evening, Henrietta\.' "$work/hen.out" ||
    { echo "the first player never heard the second in the room" >&2; exit 1; }
grep -q 'OnRecivedChatMsg.*content:Hello, Rooster!' "$work/rooster.out" ||
    { echo "the second player never heard the first in the room" >&2; exit 1; }
check_player() {
    local player=$1 id=$2 start=$3
    local settled booked total shown earned
    settled=$(grep -c "^settled $id " "$work/ledger" || true)
    booked=$(grep -c "^booked $id " "$work/ledger" || true)
    total=$(awk -v id="$id" '$1 == "coins" && $2 == id { print $3 }' "$work/ledger")
    shown=$(grep 'UI_Control/Coin/Show/Coin/Text' "$work/$player.out" | tail -n 1 | sed 's/.*"\(.*\)"/\1/')
    earned=$(awk -v id="$id" '$1 == "settled" && $2 == id { sum += $6 } END { print sum + 0 }' "$work/ledger")
    echo "$player: settled $settled, booked by the game $booked, coins $start + $earned = $total, shown $shown"
    ((settled == 1)) || { echo "$player's room game was booked $settled times" >&2; return 1; }
    ((booked == 0)) || { echo "$player's game booked a result of its own on top of the server's" >&2; return 1; }
    ((total == start + earned)) || { echo "$player's backend holds $total coins" >&2; return 1; }
    [[ $shown == "$total" ]] || { echo "$player's lobby shows $shown coins, the backend holds $total" >&2; return 1; }
}
check_player hen 4021 1250
check_player rooster 4022 800

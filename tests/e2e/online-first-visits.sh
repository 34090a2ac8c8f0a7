#!/usr/bin/env bash
# online-first-visits.sh PROGRAMS [HOST]: a new guest's first visits to the lobby, online, against one henhouse-peer
# on HOST (default 127.0.0.25) that holds no player until the guest signs up and makes its record then, as a backend
# does for a new account (named after the device, with nothing owned, before the guides, the guide chests and the
# first-days calendar). The first start plays the guide level, the naming, the first day's gift, the guided match as
# the hunter, which the lobby hosts and the game books, the first guide chest, which the guide opens, and an ordinary
# match that the match server settles; the second opens the second guide chest, plays another ordinary match, whose
# level opens the level road, where the guide claims the first level's reward, and starts to unlock the chest that
# the match brought; the third comes eleven hours later, by the game's clock and the servers' alike, and opens it
# (online-first-visits/*.script). The peer cuts links at seeded random moments over the visits and the matches
# (ONLINE_FIRST_VISITS_SEED, default 3; ONLINE_FIRST_VISITS_CUTS, default 4). At the end the backend must have booked
# the guided match once, as the game's own result, and settled each ordinary match once with no result of the game's
# on top, granted each reward once (the first day's gift, the day boxes, the guide chests and the opened one, the
# level's reward), kept the guides' progress and the name, and hold the total that the lobby shows. Pictures and what
# the games and the peer said go to shots/online-first-visits/ beside the folder of the programs.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.25}
seed=${ONLINE_FIRST_VISITS_SEED:-3}
cuts=${ONLINE_FIRST_VISITS_CUTS:-4}
# More cuts, each at a seeded byte of an answer of this type (such as 110, a chest's opening), none by default.
byte_cuts=${ONLINE_FIRST_VISITS_BYTE_CUTS:-0}
byte_cut_answer=${ONLINE_FIRST_VISITS_BYTE_CUT_ANSWER:-}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-first-visits
work=$(mktemp -d)
shots=$programs/../shots/online-first-visits
mkdir -p "$shots"
keep_output="*.out ledger report"
source "$tree/tests/e2e/online-peers.bash"

# No --profile: the backend makes the guest's record as the guest signs up. A lone game meets players whom no game
# stands for in its ordinary matches (--stand-ins), so that the match server plays and settles them: with bots alone
# the game would play the match on the device.
launch_peer "$work/peer.out" "$work/guest.port" --host "$host" --match-port 20127 --stand-ins --settle-after 300 \
    --later-hours 11 --cuts "$cuts" --cut-seed "$seed" --cut-between 5,90 --ledger "$work/ledger" \
    --match-report "$work/report" --byte-cuts "$byte_cuts" --byte-cut-spread 1 \
    ${byte_cut_answer:+--byte-cut-answer "$byte_cut_answer"}
echo "online first visits on $host, cuts $cuts, seed $seed"

began=$SECONDS
# visit SCRIPT: one start of the game on the guest's profile, its lines logged after those of the starts before.
visit() {
    echo "== $1" >>"$work/guest.out"
    env --chdir="$shots" HENHOUSE_VERBOSE=1 LANG=en_US.UTF-8 "$programs/henhouse-drive" \
        --script "$scripts/$1.script" --data-dir "$work/guest" --server "$host:$(cat "$work/guest.port")" \
        >>"$work/guest.out" 2>&1 || { tail -n 20 "$work/guest.out" >&2; fail "the visit $1 failed"; }
}
visit first-day
visit chest
# The player comes back eleven hours later: the servers' clock moves on as the game's does (later.script).
kill -USR1 "${peer_pids[0]}"
visit later
echo "the visits ended $((SECONDS - began)) s after they started"
stop_peers
echo "the peer said:"
cat "$work/peer.out"
echo "the ledger:"
cat "$work/ledger"

# Every cut that was asked for landed while the games ran.
landed=$(grep -c ': cut ' "$work/peer.out" || true)
((landed == cuts + byte_cuts)) || fail "$landed of the $((cuts + byte_cuts)) cuts landed"
! grep -q 'no link could be cut' "$work/peer.out" || fail "a cut found no link to cut"
# Unanswered only: the server's clock (the game keeps its own) and the ranked placement (shut below level 5).
unanswered=$(sed -nE 's/^no answer for request ([0-9]+)$/\1/p' "$work/peer.out" | grep -vxE '172|188' || true)
[[ -z $unanswered ]] || fail "the peer left requests unanswered that the visits need: $(echo $unanswered)"

id=$(awk '$1 == "coins" { print $2; exit }' "$work/ledger")
count() { grep -cE "^$1" "$work/ledger" || true; }
# The guided match: the game's own result, booked once, a win as the hunter.
[[ $(count "booked $id ") == 1 ]] || fail "the guided match was booked $(count "booked $id ") times"
grep -qE "^booked $id coins 80 points [0-9]+ won 1 ranked 0$" "$work/ledger" || fail "the guided match was not booked as a win"
# The two ordinary matches: settled by the server, once each, in rooms of their own, and asked about by the game.
[[ $(count "settled $id ") == 2 ]] || fail "the ordinary matches were settled $(count "settled $id ") times, not twice"
(($(awk -v id="$id" '$1 == "settled" && $2 == id { print $4 }' "$work/ledger" | sort -u | wc -l) == 2)) ||
    fail "one ordinary match was settled twice"
for room in $(awk -v id="$id" '$1 == "settled" && $2 == id { print $4 }' "$work/ledger"); do
    grep -q "^asked $id room $room answer record reloaded 1$" "$work/ledger" ||
        fail "the game did not take the backend's record of room $room"
done
# Each reward once: the first day's gift, a day box for each of the three matches, the two guide chests and the
# match's chest each in its slot, the three openings, and the first level's reward.
[[ $(count "granted $id first-days 0 coin 300$") == 1 ]] || fail "the first day's gift was not granted once"
(($(count "granted $id first-days ") == 1)) || fail "a later day's gift was granted"
for box in 0 1 2; do
    [[ $(count "granted $id daily-box $box ") == 1 ]] || fail "day box $box was granted $(count "granted $id daily-box $box ") times"
done
(($(count "granted $id daily-box ") == 3)) || fail "more day boxes were opened than the three matches brought"
[[ $(awk -v id="$id" '$1 == "granted" && $2 == id && $3 == "chest" { print $6 }' "$work/ledger" | head -n 2 | paste -sd,) == 5,6 ]] ||
    fail "the first two chests were not the two guide chests"
(($(count "granted $id chest ") == 3)) || fail "$(count "granted $id chest ") chests were won, not three"
(($(count "granted $id chest-opened ") == 3)) || fail "$(count "granted $id chest-opened ") chests were opened, not three"
rewards=$(awk -v id="$id" '$1 == "granted" && $2 == id && $3 == "level-reward" { print $4, $5 }' "$work/ledger")
[[ -n $rewards ]] || fail "no level's reward was granted"
[[ -z $(sort <<<"$rewards" | uniq -d) ]] || fail "a level's reward was granted twice: $(echo $rewards)"
[[ -z $(grep -v '^0 ' <<<"$rewards") ]] || fail "a level's reward was granted that the guide did not claim: $(echo $rewards)"
# The guides' progress stayed on the backend's record: the ones played are saved, the guided match's among them.
guides=$(awk -v id="$id" '$1 == "guides" && $2 == id { print $3 }' "$work/ledger")
(((guides >> 2) & 1)) || fail "the backend's record holds the guides as $guides, without the guided match"
# The name that the player chose is the backend's.
grep -qx "name $id Clucky咕咕" "$work/ledger" || fail "the backend holds another name: $(grep "^name $id " "$work/ledger")"

# The backend's total is what it booked and granted, and what the lobby shows at the end.
total=$(awk -v id="$id" '$1 == "coins" && $2 == id { print $3 }' "$work/ledger")
earned=$(awk -v id="$id" '($1 == "settled" || $1 == "booked") && $2 == id { sum += ($1 == "settled" ? $6 : $4) }
    END { print sum + 0 }' "$work/ledger")
granted=$(awk -v id="$id" '$1 == "granted" && $2 == id && $5 == "coin" { sum += $6 } END { print sum + 0 }' "$work/ledger")
shown=$(grep 'UI_Control/Coin/Show/Coin/Text' "$work/guest.out" | tail -n 1 | sed 's/.*"\(.*\)"/\1/')
echo "coins: $earned from matches + $granted granted = $total, shown $shown"
((total == earned + granted)) || fail "the backend holds $total coins, not the $((earned + granted)) booked and granted"
[[ $shown == "$total" ]] || fail "the lobby shows $shown coins, the backend holds $total"

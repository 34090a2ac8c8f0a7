#!/usr/bin/env bash
# online-ranked.sh PROGRAMS [HOST]: a ranked match on the online road, against one henhouse-peer on HOST (default
# 127.0.0.20). A new guest of the level that opens ranked play signs in, opens the season screen, chooses the hunters'
# side, and finds a match from the ranked room; the server fills the room's search, a bot plays the player's hunter
# to the server's settlement, and the game shows the ranked result (online-ranked/speckle.script). The backend must
# have booked that match once and as ranked, on the player's ranked record and on the season's score, and the ranked
# result, the season screen and the lobby must show what the backend holds. Pictures go to shots/online-ranked/ beside
# the folder of the programs.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.20}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-ranked
work=$(mktemp -d)
shots=$programs/../shots/online-ranked
mkdir -p "$shots"
keep_output="*.out ledger"
source "$tree/tests/e2e/online-peers.bash"

# A lone player of the lowest divisions would otherwise play a ranked match against bots on the device; this road
# plays it on the match server.
assets=$work/assets
mkdir -p "$assets"
cp -r "$tree/tests/assets/." "$assets/"
sed 's/localRankGame="true"/localRankGame="false"/' "$tree/assets/InGameConfig.xml" >"$assets/InGameConfig.xml"
grep -q 'localRankGame="false"' "$assets/InGameConfig.xml" || fail "the game's settings name no local ranked game"

launch_peer "$work/peer.out" "$work/speckle.port" --host "$host" --profile tools/peers/profiles/speckle.txt --notices \
    --match-port 20127 --settle-after 30 --rooms --ledger "$work/ledger" --match-report "$work/report"
echo "online ranked on $host"

status=0
env --chdir="$shots" HENHOUSE_VERBOSE=1 LANG=en_US.UTF-8 "$programs/henhouse-drive" \
    --script "$scripts/speckle.script" --data-dir "$work/speckle" --assets "$assets" \
    --server "$host:$(cat "$work/speckle.port")" >"$work/speckle.out" 2>&1 ||
    { echo "the player's game failed:" >&2; tail -n 15 "$work/speckle.out" >&2; status=1; }
stop_peers
echo "the peer said:"
cat "$work/peer.out"
((status == 0)) || exit 1

cat "$work/ledger"
grep -q '^settled 1$' "$work/report" || fail "the match server settled no match, or more than one"
# The hunter came alone and the server filled the chickens' places: no chicken group, so no hunter bonus.
grep -qx 'chicken groups 0' "$work/report" || fail "the settlement named chicken groups that the match did not have"
# The season screen's questions had their answers: the ranked record, the season's score and the past seasons.
for request in 178 180 186; do
    ! grep -q "^no answer for request $request$" "$work/peer.out" || fail "the backend left request $request unanswered"
done

id=4023 start=900
settled=$(grep -c "^settled $id " "$work/ledger" || true)
ranked=$(grep -c "^settled $id room [0-9]* coins -\?[0-9]* ranked 1 won [01]$" "$work/ledger" || true)
booked=$(grep -c "^booked $id " "$work/ledger" || true)
((settled == 1)) || fail "the match was booked $settled times"
((ranked == 1)) || fail "the match was not booked as ranked"
((booked == 0)) || fail "the game booked a result of its own on top of the server's"

# The player's ranked record: the hunters' side, one game; a win adds one to the hunters' season score, a loss to the
# chickens'.
read -r side games won honour < <(awk -v id="$id" '$1 == "ranked" && $2 == id { print $6, $14, $16, $12 }' "$work/ledger")
[[ ${side:-} == 0 ]] || fail "the ranked record is not on the hunters' side"
((games == 1)) || fail "the ranked record counts $games games"
read -r hunters chickens < <(awk '$1 == "season" { print $3, $5 }' "$work/ledger")
if ((won == 1)); then
    ((hunters == 5121 && chickens == 4875)) || fail "a hunters' win left the season at $hunters to $chickens"
else
    ((hunters == 5120 && chickens == 4876)) || fail "a hunters' loss left the season at $hunters to $chickens"
fi

# What the game shows last: the season screen's score and honour, and the lobby's coins.
last() { grep "$1" "$work/speckle.out" | tail -n 1 | sed 's/.*"\(.*\)"/\1/'; }
shown_hunters=$(last 'Room/SideBar/Hunters')
shown_chickens=$(last 'Room/SideBar/ChickenScore')
shown_honour=$(last 'Room/Honour/Bar/Points')
settled_honour=$(last 'PanelSettle/Show/Main/Honour/Bar/Points')
total=$(awk -v id="$id" '$1 == "coins" && $2 == id { print $3 }' "$work/ledger")
earned=$(awk -v id="$id" '$1 == "settled" && $2 == id { print $6 }' "$work/ledger")
shown_coins=$(last 'UI_Control/Coin/Show/Coin/Text')
echo "ranked: won $won, honour $honour, season $hunters to $chickens, shown $shown_hunters to $shown_chickens," \
    "honour shown $shown_honour, after the match $settled_honour; coins $start + $earned = $total, shown $shown_coins"
[[ $shown_hunters == "$hunters" && $shown_chickens == "$chickens" ]] ||
    fail "the season screen shows $shown_hunters to $shown_chickens, the backend holds $hunters to $chickens"
[[ ${shown_honour%%/*} == "$honour" ]] || fail "the season screen shows honour $shown_honour, the backend holds $honour"
# A first match's honour from the settlement's points (5 each): 5 for staying and 20 for a win, with no bonus.
((honour == 5 + 20 * won)) || fail "the match brought $honour honour, not $((5 + 20 * won))"
! grep -q 'Hunter bonus' "$work/speckle.out" || fail "the ranked result shows a hunter bonus"
# The ranked result counts the match's honour from the settlement as the backend books it.
[[ ${settled_honour%%/*} == "$honour" ]] ||
    fail "the ranked result brings the honour to $settled_honour, the backend holds $honour"
((total == start + earned)) || fail "the backend holds $total coins"
[[ $shown_coins == "$total" ]] || fail "the lobby shows $shown_coins coins, the backend holds $total"

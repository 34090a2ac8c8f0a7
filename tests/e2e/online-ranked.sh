#!/usr/bin/env bash
# online-ranked.sh PROGRAMS [HOST]: two players play one ranked match together on the online road, against one
# henhouse-peer on HOST (default 127.0.0.20) that plays both backends and the match server. Two returning players of
# the level that opens ranked play, who have done the lobby's guides and taken their level rewards, sign in side by
# side; on the season screen the first chooses the hunters' side and the second the chickens', and each finds a match
# from its own ranked room. The match server gathers the two searches into one match, fills its other places with
# strangers, a bot plays each player's character to the server's settlement, each game seeing the other's moves, and
# each game shows the ranked result (online-ranked/hen.script and rooster.script). Each backend must have booked that
# match once and as ranked, on its player's ranked record and on the season's score, and each game's ranked result,
# season screen and lobby must show what its backend holds. Pictures go to shots/online-ranked/ beside the folder of
# the programs.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.20}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-ranked
work=$(mktemp -d)
shots=$programs/../shots/online-ranked
mkdir -p "$shots"
keep_output="*.out ledger report"
source "$tree/tests/e2e/online-peers.bash"

# Players of the lowest divisions would otherwise play a ranked match against bots on the device; this road plays it
# on the match server.
assets=$work/assets
mkdir -p "$assets"
cp -r "$tree/tests/assets/." "$assets/"
sed 's/localRankGame="true"/localRankGame="false"/' "$tree/assets/InGameConfig.xml" >"$assets/InGameConfig.xml"
grep -q 'localRankGame="false"' "$assets/InGameConfig.xml" || fail "the game's settings name no local ranked game"

start_pair_peer speckle pepper --match-port 20127 --match-players 2 --settle-after 30 --rooms \
    --ledger "$work/ledger" --match-report "$work/report"
echo "online ranked on $host"

play_pair || exit 1

cat "$work/ledger"
grep -q '^settled 1$' "$work/report" || fail "the match server settled no match, or more than one"
# Each came alone from a ranked room of its own and the server filled the other places: no chicken group, so no
# hunter bonus.
grep -qx 'chicken groups 0' "$work/report" || fail "the settlement named chicken groups that the match did not have"
# The two were seated in the one match, each on its side, and each game's moves reached the match server, which
# relays them to the other game (type 9, the move request).
[[ $(sed -nE 's/^client [01] side ([01]) .*/\1/p' "$work/report" | sort | tr -d '\n') == 01 ]] ||
    fail "the two players were not the hunter and a chicken of one match"
for client in 0 1; do
    grep -Eq "^client $client side .* 9x[0-9]+" "$work/report" || fail "the match server relayed no move of game $client"
    grep -Eq "^sent $client:.* 11x[0-9]+" "$work/report" || fail "game $client was sent no move of the other's"
done
# The season screen's questions had their answers: the ranked record, the season's score and the past seasons.
for request in 178 180 186; do
    ! grep -q "^no answer for request $request$" "$work/peer.out" || fail "the backend left request $request unanswered"
done
# Returning players: the lobby showed no guide.
for player in hen rooster; do
    ! grep -q 'GuideItem/Dialog' "$work/$player.out" || fail "the $player's lobby showed a guide"
done

# check_player PLAYER ID START SIDE: the backend of the player with that id and those coins at the start booked the
# match once and as ranked, on the SIDE (0 the hunters, 1 the chickens), and the game shows what the backend holds.
check_player() {
    local player=$1 id=$2 start=$3 want_side=$4
    local settled ranked booked side games won honour hunters chickens
    settled=$(grep -c "^settled $id " "$work/ledger" || true)
    ranked=$(grep -c "^settled $id room [0-9]* coins -\?[0-9]* ranked 1 won [01]$" "$work/ledger" || true)
    booked=$(grep -c "^booked $id " "$work/ledger" || true)
    ((settled == 1)) || fail "$player: the match was booked $settled times"
    ((ranked == 1)) || fail "$player: the match was not booked as ranked"
    ((booked == 0)) || fail "$player: the game booked a result of its own on top of the server's"

    # The player's ranked record: the side chosen, one game; a win adds one to the player's side on the season's
    # score, a loss to the other side.
    read -r side games won honour < <(awk -v id="$id" '$1 == "ranked" && $2 == id { print $6, $14, $16, $12 }' \
        "$work/ledger")
    [[ ${side:-} == "$want_side" ]] || fail "$player: the ranked record is on side ${side:-none}, not $want_side"
    ((games == 1)) || fail "$player: the ranked record counts $games games"
    read -r hunters chickens < <(awk -v id="$id" '$1 == "season" && $7 == id { print $3, $5 }' "$work/ledger")
    local hunters_won=$(((want_side == 0) == (won == 1) ? 1 : 0))
    if ((hunters_won == 1)); then
        ((hunters == 5121 && chickens == 4875)) || fail "$player: a hunters' win left the season at $hunters to $chickens"
    else
        ((hunters == 5120 && chickens == 4876)) || fail "$player: a chickens' win left the season at $hunters to $chickens"
    fi

    # What the game shows last: the season screen's score and honour, the ranked result's honour, the lobby's coins.
    last() { grep "$1" "$work/$player.out" | tail -n 1 | sed 's/.*"\(.*\)"/\1/'; }
    local shown_hunters shown_chickens shown_honour settled_honour total earned shown_coins
    shown_hunters=$(last 'Room/SideBar/Hunters')
    shown_chickens=$(last 'Room/SideBar/ChickenScore')
    shown_honour=$(last 'Room/Honour/Bar/Points')
    settled_honour=$(last 'PanelSettle/Show/Main/Honour/Bar/Points')
    total=$(awk -v id="$id" '$1 == "coins" && $2 == id { print $3 }' "$work/ledger")
    earned=$(awk -v id="$id" '$1 == "settled" && $2 == id { print $6 }' "$work/ledger")
    shown_coins=$(last 'UI_Control/Coin/Show/Coin/Text')
    echo "$player: side $side, won $won, honour $honour, season $hunters to $chickens, shown $shown_hunters to" \
        "$shown_chickens, honour shown $shown_honour, after the match $settled_honour; coins $start + $earned =" \
        "$total, shown $shown_coins"
    [[ $shown_hunters == "$hunters" && $shown_chickens == "$chickens" ]] ||
        fail "$player: the season screen shows $shown_hunters to $shown_chickens, the backend holds $hunters to $chickens"
    [[ ${shown_honour%%/*} == "$honour" ]] ||
        fail "$player: the season screen shows honour $shown_honour, the backend holds $honour"
    # A first match's honour from the settlement's points (5 each): 5 for staying and 20 for a win, with no bonus.
    ((honour == 5 + 20 * won)) || fail "$player: the match brought $honour honour, not $((5 + 20 * won))"
    ! grep -q 'Hunter bonus' "$work/$player.out" || fail "$player: the ranked result shows a hunter bonus"
    # The ranked result counts the match's honour from the settlement as the backend books it.
    [[ ${settled_honour%%/*} == "$honour" ]] ||
        fail "$player: the ranked result brings the honour to $settled_honour, the backend holds $honour"
    ((total == start + earned)) || fail "$player: the backend holds $total coins"
    [[ $shown_coins == "$total" ]] || fail "$player: the lobby shows $shown_coins coins, the backend holds $total"
}
check_player hen 4023 900 0
check_player rooster 4024 700 1
# Both backends booked the one match, under one room.
(($(awk '$1 == "settled" && NF > 2 { print $4 }' "$work/ledger" | sort -u | wc -l) == 1)) ||
    fail "the two backends booked different rooms"

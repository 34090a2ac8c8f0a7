#!/usr/bin/env bash
# online-road.sh PROGRAMS [HOST]: two new guests take the online road side by side against one henhouse-peer, which
# plays both players' backends and the match server on HOST (default 127.0.0.12, clear of the other online tests). Each
# signs in and passes the online loads into the lobby; the first, new to the backend's first-days calendar
# (--newcomer), claims the first day's gift there before its first match. They meet in a match, which a bot plays to
# the settlement, the second seeing the first one's hunter walk in its own world; each then books it from the backend's
# record; each game tells the server when its bot has played its rounds (match-done), and the server settles once both
# have, its own limit only catching a game that never does. Each lobby greets its player with the backend's notice.
# Then the first makes a public custom room, the second finds it on the list, which it asks again until the room is on
# it, and joins it, each greets the other in the room's chat and must see the other's line, and the room's search fills
# the other places for a second match that the bots play as the first. Then a ranked match: on the season screen the
# first chooses the hunters' side and the second the chickens', each searches from a ranked room of its own, the match
# server gathers the two searches into one match and fills its other places, the bots play it, and each game shows the
# ranked result and the season screen again. The players are returning players of level 5, at which ranked play opens,
# who have done the lobby's guides and taken their level rewards, so that the level that the matches may bring opens no
# guide; the games play with the local ranked game off, which would otherwise pit players of the lowest divisions
# against bots on the device. The first reads the boards that the backend fills, opens every screen that the lobby
# shows online (open-lobby-screens), and asks the second to be a friend, the second accepts, and both sign out and in
# again (online-road/*.script). The peer cuts links at seeded random moments meanwhile (ONLINE_ROAD_SEED, default 3;
# ONLINE_ROAD_CUTS, default 4; ONLINE_ROAD_BYTE_CUTS more, default none, each at a seeded byte of a seeded request or
# answer of a backend, the key exchange and the sign-in included), over the ranked part too: each game must reconnect or say so and carry on, with nothing
# logged as an error. At the end each player's backend must have booked each of the three matches once, the ranked one
# alone as ranked, the game no result of its own on top, and the lobby must show the total that the backend holds, the
# first day's gift granted once among it, and the player's level the experience that the matches brought. Each game
# must have asked its backend for the room's result after each match and reloaded the player's record on the answer,
# and the result screens of the quick match and of the ranked one must show their settlements: the same five players in
# both games, its own row first, its outcome and the coins that the backend booked. The ranked match must count on each
# player's ranked record, on the side chosen, and on the season's score, and the ranked result and the season screen
# must show the honour and the score that the backend holds. Every cut must land while the games run, from the sign-in
# to the sign-in again, and the peer may leave unanswered only the requests that the road can do without. Pictures go
# to shots/online-road/ beside the folder of the programs.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.12}
seed=${ONLINE_ROAD_SEED:-3}
cuts=${ONLINE_ROAD_CUTS:-4}
byte_cuts=${ONLINE_ROAD_BYTE_CUTS:-0}
# ONLINE_ROAD_BYTE_CUT_MATCH=1: the byte cut falls in a game's link to the match server instead, once, in the first
# quick match's search or its confirmation.
match_byte_cut=()
[[ ${ONLINE_ROAD_BYTE_CUT_MATCH:-0} == 1 ]] && match_byte_cut=(--byte-cut-match)
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-road
work=$(mktemp -d)
shots=$programs/../shots/online-road
mkdir -p "$shots"
# The games' and the peer's output stay beside the pictures.
keep_output="*.out ledger report"
source "$tree/tests/e2e/online-peers.bash"
source "$tree/tests/e2e/online-staged/settlement.bash"

# Players of the lowest divisions would otherwise play their ranked match against bots on the device; this road plays
# it on the match server, with the shipped content and these settings in front of it.
assets=$work/assets
mkdir -p "$assets"
sed 's/localRankGame="true"/localRankGame="false"/' "$tree/assets/InGameConfig.xml" >"$assets/InGameConfig.xml"
grep -q 'localRankGame="false"' "$assets/InGameConfig.xml" || fail "the game's settings name no local ranked game"

start_pair_peer henrietta rooster5 --newcomer --match-port 20127 --match-players 2 --settle-after 300 --rooms \
    --cuts "$cuts" --cut-seed "$seed" --cut-between 5,150 --byte-cuts "$byte_cuts" "${match_byte_cut[@]}" \
    --ledger "$work/ledger" \
    --match-report "$work/report"
echo "online road on $host, cuts $cuts, byte cuts $byte_cuts, seed $seed"

# Both games take their pictures in the one folder, with every line logged.
play_pair || exit 1

# Every cut that was asked for landed while the games ran.
landed=$(grep -c ': cut ' "$work/peer.out" || true)
((landed == cuts + byte_cuts)) || fail "$landed of the $((cuts + byte_cuts)) cuts landed"
! grep -q 'no link could be cut' "$work/peer.out" || fail "a cut found no link to cut"
# Requests that the peer left unanswered: only those that the road can do without. The lab's placement, which the
# road never opens, the day box that a match adds (its box would wait in the lobby after the match, where the road goes
# on), and the report of a match link lost while the match formed, which no server answers. The server's clock, by
# which the season screen opens ranked play, the check of the daily boxes, the load of the chest row, the season's
# standing, score and records and the first-days calendar are answered. Anything else was needed.
unanswered=$(sed -nE 's/^no answer for request ([0-9]+)$/\1/p' "$work/peer.out" |
    grep -vxE '188|60|131' || true)
[[ -z $unanswered ]] || fail "the peer left requests unanswered that the road needs: $(echo $unanswered)"

# The ledger: "settled PLAYER room R coins C ranked K won W" for each match the server settled, "asked PLAYER room R answer
# record|unfinished reloaded 0|1" for each question of the game's about a room, "booked ..." for results that a game
# hosted itself, "granted PLAYER SOURCE STEP GOODS VALUE" for each reward that the backend granted outside a match
# (the first-days gift of a day, a chest put into a slot), "coins PLAYER TOTAL", "level PLAYER L exp E", "ranked
# PLAYER season S side G division D stars N honour H games C won W" for a player who chose a side, and "season hunters
# H chickens C player PLAYER".
cat "$work/ledger"
grep -q '^settled 3$' "$work/report" || fail "the match server did not settle the three matches: quick, the room's, ranked"
# The settlements in their order: the quick match, the room's game and the ranked match. The two came into the
# room's game together as chickens from the room's search, one chicken group; each came alone from a ranked room of its
# own into the ranked match, which names none, so that its hunter earns no bonus.
settlements=$(sed -nE 's/^settled room [0-9]+ ranked ([01]) chicken groups ([0-9]+)$/\1:\2/p' "$work/peer.out" | paste -sd' ')
[[ $settlements == "0:0 0:1 1:0" ]] || fail "the settlements were, as ranked:chicken groups, $settlements"
# Each game heard the other's line in the room, and not only its own.
grep -q 'OnRecivedChatMsg.*content:Evening, Henrietta\.' "$work/hen.out" || fail "the first player never heard the second in the room"
grep -q 'OnRecivedChatMsg.*content:Hello, Rooster!' "$work/rooster.out" || fail "the second player never heard the first in the room"
# Each game's moves reached the match server, which relays them to the other game (type 9, the move request; 11, the
# others' moves).
for client in 0 1; do
    grep -Eq "^client $client side .* 9x[0-9]+" "$work/report" ||
        { echo "the match server relayed no move of game $client" >&2; cat "$work/report" >&2; exit 1; }
    grep -Eq "^sent $client:.* 11x[0-9]+" "$work/report" || fail "game $client was sent no move of the other's"
done
# The boards came from the backend: the farm's best stand on them.
grep -q 'name:Old Speckle' "$work/hen.out" || { echo "the first player's boards showed none of the backend's rows" >&2; exit 1; }
# Returning players have done the lobby's guides: none showed, after the matches' level-ups neither.
for player in hen rooster; do
    ! grep -q 'GuideItem/Dialog' "$work/$player.out" || fail "the $player's lobby showed a guide"
done

# Each game's output in two: up to its ranked room, with the quick match's result screen, and from there on, with the
# ranked match's.
for player in hen rooster; do
    awk '/PanelSeason\/Show\/Room\// { ranked = 1 } !ranked' "$work/$player.out" >"$work/$player-quick.out"
    awk '/PanelSeason\/Show\/Room\// { ranked = 1 } ranked' "$work/$player.out" >"$work/$player-ranked.out"
done
# result_title PART WON: the title that the result screen listed in WORK/PART.out must show for a match that the
# player won (1) or lost (0): its side's outcome, or that a chicken got out or was cooked.
result_title() {
    local title=Defeat
    (($2 == 1)) && title='Victory!'
    case "$2 $(result_texts "$work" "$1" Title/Text)" in
        "1 Escaped!") title='Escaped!' ;;
        "0 Cooked!") title='Cooked!' ;;
    esac
    echo "$title"
}
# The text that the player's game showed last at a widget path ending in PATH.
last_shown() { grep "$2" "$work/$1.out" | tail -n 1 | sed 's/.*"\(.*\)"/\1/'; }

check_player() {
    local player=$1 id=$2 start=$3 name=$4
    local settled booked total shown room coins won
    settled=$(grep -c "^settled $id " "$work/ledger" || true)
    booked=$(grep -c "^booked $id " "$work/ledger" || true)
    total=$(awk -v id="$id" '$1 == "coins" && $2 == id { print $3 }' "$work/ledger")
    shown=$(last_shown "$player" 'UI_Control/Coin/Show/Coin/Text')
    local earned granted
    earned=$(awk -v id="$id" '$1 == "settled" && $2 == id { sum += $6 } END { print sum + 0 }' "$work/ledger")
    # The coins that the backend granted outside the matches, as the first-days gift.
    granted=$(awk -v id="$id" '$1 == "granted" && $2 == id && $5 == "coin" { sum += $6 } END { print sum + 0 }' \
        "$work/ledger")
    echo "$player: settled $settled, booked by the game $booked, coins $start + $earned + $granted = $total, shown $shown"
    ((settled == 3)) || { echo "$player's three matches were booked $settled times" >&2; return 1; }
    (($(awk -v id="$id" '$1 == "settled" && $2 == id { print $4 }' "$work/ledger" | sort -u | wc -l) == 3)) ||
        { echo "$player's backend booked one match twice" >&2; return 1; }
    # The quick match and the room's game are not ranked, the last match is.
    [[ $(awk -v id="$id" '$1 == "settled" && $2 == id { print $8 }' "$work/ledger" | paste -sd' ') == "0 0 1" ]] ||
        { echo "$player's backend did not book the ranked match alone as ranked" >&2; return 1; }
    ((booked == 0)) || { echo "$player's game booked a result of its own on top of the server's" >&2; return 1; }
    ((total == start + earned + granted)) || { echo "$player's backend holds $total coins" >&2; return 1; }
    [[ $shown == "$total" ]] || { echo "$player's lobby shows $shown coins, the backend holds $total" >&2; return 1; }
    # After each match the game asked the backend for the room's result, was given the record and reloaded the
    # player's record on it.
    for room in $(awk -v id="$id" '$1 == "settled" && $2 == id { print $4 }' "$work/ledger"); do
        grep -q "^asked $id room $room answer record reloaded 1$" "$work/ledger" ||
            { echo "$player's game did not take the backend's record of room $room" >&2; return 1; }
    done
    # The result screens of the quick match and of the ranked one show what the backend booked: the player's own row
    # first, its side's outcome, its coins.
    read -r room coins won < <(awk -v id="$id" '$1 == "settled" && $2 == id { print $4, $6, $10; exit }' "$work/ledger")
    result_screen "$work" "$player-quick" "$name" "$(result_title "$player-quick" "$won")" "$coins"
    read -r room coins won < <(awk -v id="$id" '$1 == "settled" && $2 == id && $8 == 1 { print $4, $6, $10 }' \
        "$work/ledger")
    result_screen "$work" "$player-ranked" "$name" "$(result_title "$player-ranked" "$won")" "$coins"
    # The matches brought the player of level 5 experience by the game's rule: 70 a win and 40 a loss, of which each
    # level takes what it needs for the next.
    local level expected
    level=$(awk -v id="$id" '$1 == "level" && $2 == id { print $3 " " $5 }' "$work/ledger")
    expected=$(level_after 5 $(awk -v id="$id" '$1 == "settled" && $2 == id { print $10 }' "$work/ledger"))
    [[ $level == "$expected" ]] ||
        { echo "$player stands at level and experience $level, not $expected" >&2; return 1; }
}
# check_ranked PLAYER ID SIDE: the ranked match counted on the player's ranked record for the SIDE chosen on the season
# screen (0 the hunters, 1 the chickens) and on the season's score, as the backend holds them, and the game's ranked
# result and season screen show the same.
check_ranked() {
    local player=$1 id=$2 want_side=$3
    local won side games honour hunters chickens
    won=$(awk -v id="$id" '$1 == "settled" && $2 == id && $8 == 1 { print $10 }' "$work/ledger")
    # The player's ranked record: the side chosen, one game; a win adds one to the player's side on the season's
    # score, a loss to the other side.
    read -r side games honour < <(awk -v id="$id" '$1 == "ranked" && $2 == id { print $6, $14, $12 }' "$work/ledger")
    [[ ${side:-} == "$want_side" ]] || fail "$player: the ranked record is on side ${side:-none}, not $want_side"
    ((games == 1)) || fail "$player: the ranked record counts $games games"
    read -r hunters chickens < <(awk -v id="$id" '$1 == "season" && $7 == id { print $3, $5 }' "$work/ledger")
    if (((want_side == 0) == (won == 1))); then
        ((hunters == 5121 && chickens == 4875)) || fail "$player: a hunters' win left the season at $hunters to $chickens"
    else
        ((hunters == 5120 && chickens == 4876)) || fail "$player: a chickens' win left the season at $hunters to $chickens"
    fi
    # What the game shows last: the season screen's score and honour, the ranked result's honour.
    local shown_hunters shown_chickens shown_honour settled_honour
    shown_hunters=$(last_shown "$player" 'Room/SideBar/Hunters')
    shown_chickens=$(last_shown "$player" 'Room/SideBar/ChickenScore')
    shown_honour=$(last_shown "$player" 'Room/Honour/Bar/Points')
    settled_honour=$(last_shown "$player" 'PanelSettle/Show/Main/Honour/Bar/Points')
    echo "$player ranked: side $side, won $won, honour $honour, season $hunters to $chickens, shown $shown_hunters to" \
        "$shown_chickens, honour shown $shown_honour, after the match $settled_honour"
    [[ $shown_hunters == "$hunters" && $shown_chickens == "$chickens" ]] ||
        fail "$player: the season screen shows $shown_hunters to $shown_chickens, the backend holds $hunters to $chickens"
    [[ ${shown_honour%%/*} == "$honour" ]] ||
        fail "$player: the season screen shows honour $shown_honour, the backend holds $honour"
    # A first ranked match's honour from the settlement's points (5 each): 5 for staying and 20 for a win, with no
    # bonus.
    ((honour == 5 + 20 * won)) || fail "$player: the ranked match brought $honour honour, not $((5 + 20 * won))"
    ! grep -q 'Hunter bonus' "$work/$player.out" || fail "$player: the ranked result shows a hunter bonus"
    # The ranked result counts the match's honour from the settlement as the backend books it.
    [[ ${settled_honour%%/*} == "$honour" ]] ||
        fail "$player: the ranked result brings the honour to $settled_honour, the backend holds $honour"
}
# level_after LEVEL WON...: the level and the experience within it after matches won (1) or lost (0), from the start
# of LEVEL. What each level needs for the next, from the first.
level_after() {
    local level=$1 exp=0 won needs=(0 40 70 100 135 175 215)
    shift
    for won; do
        exp=$((exp + (won == 1 ? 70 : 40)))
        while ((exp >= needs[level])); do
            exp=$((exp - needs[level]))
            level=$((level + 1))
        done
    done
    echo "$level $exp"
}
# The hen is new to the first-days calendar: the backend granted the first day's 300 coins once, and nothing of
# the calendar to the rooster; the hen's lobby showed them at once (hen.script), and its total holds them.
first_days() { awk -v id="$1" '$1 == "granted" && $2 == id && $3 == "first-days" { print $4, $5, $6 }' "$work/ledger"; }
[[ $(first_days 4021) == "0 coin 300" ]] || fail "the hen's first-days gift was granted as: $(first_days 4021 | paste -sd,)"
[[ -z $(first_days 4022) ]] || fail "the rooster was granted a first-days gift"
# Each chest that a match won went into a slot of its own.
chests=$(grep -E '^granted [0-9]+ chest ' "$work/ledger" | cut -d' ' -f2,4 || true)
[[ $(sort <<<"$chests" | uniq -d) == "" ]] || fail "a chest slot was filled twice: $chests"
check_player hen 4021 1250 Henrietta
check_player rooster 4022 800 Rooster
check_ranked hen 4021 0
check_ranked rooster 4022 1
# Both backends booked the ranked match under one room, and both games' result screens list the same five players,
# of the quick match and of the ranked one.
(($(awk '$1 == "settled" && $8 == 1 { print $4 }' "$work/ledger" | sort -u | wc -l) == 1)) ||
    fail "the two backends booked the ranked match under different rooms"
for part in quick ranked; do
    diff -u "$work/hen-$part.players" "$work/rooster-$part.players" >&2 ||
        fail "the two result screens of the $part match list other players"
done
# The first player was the ranked match's hunter and the second one of its chickens: in both games' ranked result
# screens the first player's row alone has the hunter's mark.
for player in hen rooster; do
    hunters=$(grep -E '/PanelEnd/Show/Part1/Players/ListPlayer/Row[0-9]+/Hunter \[' "$work/$player-ranked.out" |
        sed -E 's|.*/(Row[0-9]+)/Hunter .*|\1|' || true)
    marked=$(for row in $hunters; do result_texts "$work" "$player-ranked" "Part1/Players/ListPlayer/$row/Name"; done)
    [[ $marked == Henrietta ]] || fail "the $player's ranked result marks as the hunter: $(paste -sd' ' <<<"$marked")"
done

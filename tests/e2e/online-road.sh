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
# the other places for a second match that the bots play as the first. The players are of level 3, at which rooms
# open, and have taken their first level reward, so that the level that the two matches may bring opens no guide. The
# first reads the boards that the backend fills, opens every screen that the lobby shows online (open-lobby-screens),
# and asks the second to be a friend, the second accepts, and both sign out and in again (online-road/*.script). The
# peer cuts links at seeded random moments meanwhile (ONLINE_ROAD_SEED, default 3; ONLINE_ROAD_CUTS, default 4): each
# game must reconnect or say so and carry on, with nothing logged as an error. At the end each player's backend must
# have booked each of the two matches once, the game no result of its own on top, and the lobby must show the total
# that the backend holds, the first day's gift granted once among it, and the player's level the experience that the
# matches brought. Each game must have asked its backend for the room's result after each match and reloaded the
# player's record on the answer, and the result screen of the quick match must show its settlement: the same five
# players in both games, its own row first, its outcome and the coins that the backend booked. Every cut must land
# while the games run, from the sign-in to the sign-in again, and the peer may leave unanswered only the requests that
# the road can do without. Pictures go to shots/online-road/ beside the folder of the programs.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.12}
seed=${ONLINE_ROAD_SEED:-3}
cuts=${ONLINE_ROAD_CUTS:-4}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-road
work=$(mktemp -d)
shots=$programs/../shots/online-road
mkdir -p "$shots"
# The games' and the peer's output stay beside the pictures.
keep_output="*.out ledger report"
source "$tree/tests/e2e/online-peers.bash"
source "$tree/tests/e2e/online-staged/settlement.bash"

start_pair_peer henrietta rooster3 --newcomer --match-port 20127 --match-players 2 --settle-after 300 --rooms \
    --cuts "$cuts" --cut-seed "$seed" --cut-between 5,110 --ledger "$work/ledger" --match-report "$work/report"
echo "online road on $host, cuts $cuts, seed $seed"

# Both games take their pictures in the one folder, with every line logged.
play_pair || exit 1

# Every cut that was asked for landed while the games ran.
landed=$(grep -c ': cut ' "$work/peer.out" || true)
((landed == cuts)) || fail "$landed of the $cuts cuts landed"
! grep -q 'no link could be cut' "$work/peer.out" || fail "a cut found no link to cut"
# Requests that the peer left unanswered: only those that the road can do without. The server's clock (the game
# keeps its own), the ranked placement (ranked play stays shut below level 5), and the day box that a match adds (its
# box would wait in the lobby after the match, where the road goes on to the friends). The check of the daily boxes,
# the load of the chest row, the season's standing and record and the first-days calendar are answered. Anything else
# was needed.
unanswered=$(sed -nE 's/^no answer for request ([0-9]+)$/\1/p' "$work/peer.out" |
    grep -vxE '172|188|60' || true)
[[ -z $unanswered ]] || fail "the peer left requests unanswered that the road needs: $(echo $unanswered)"

# The ledger: "settled PLAYER room R coins C ranked K won W" for each match the server settled, "asked PLAYER room R answer
# record|unfinished reloaded 0|1" for each question of the game's about a room, "booked ..." for results that a game
# hosted itself, "granted PLAYER SOURCE STEP GOODS VALUE" for each reward that the backend granted outside a match
# (the first-days gift of a day, a chest put into a slot), "coins PLAYER TOTAL".
cat "$work/ledger"
grep -q '^settled 2$' "$work/report" || fail "the match server did not settle the two matches, the quick one and the room's"
# The two came into the room's game together as chickens from the room's search: one chicken group in its settlement.
grep -qx 'chicken groups 1' "$work/report" || fail "the room's settlement did not name its chickens as one group"
# Each game heard the other's line in the room, and not only its own.
grep -q 'OnRecivedChatMsg.*content:Evening, Henrietta\.' "$work/hen.out" || fail "the first player never heard the second in the room"
grep -q 'OnRecivedChatMsg.*content:Hello, Rooster!' "$work/rooster.out" || fail "the second player never heard the first in the room"
# Each game's moves reached the match server, which relays them to the other game (type 9, the move request).
for client in 0 1; do
    grep -Eq "^client $client side .* 9x[0-9]+" "$work/report" ||
        { echo "the match server relayed no move of game $client" >&2; cat "$work/report" >&2; exit 1; }
done
# The boards came from the backend: the farm's best stand on them.
grep -q 'name:Old Speckle' "$work/hen.out" || { echo "the first player's boards showed none of the backend's rows" >&2; exit 1; }
check_player() {
    local player=$1 id=$2 start=$3 name=$4
    local settled booked total shown room coins won title
    settled=$(grep -c "^settled $id " "$work/ledger" || true)
    booked=$(grep -c "^booked $id " "$work/ledger" || true)
    total=$(awk -v id="$id" '$1 == "coins" && $2 == id { print $3 }' "$work/ledger")
    shown=$(grep 'UI_Control/Coin/Show/Coin/Text' "$work/$player.out" | tail -n 1 | sed 's/.*"\(.*\)"/\1/')
    local earned granted
    earned=$(awk -v id="$id" '$1 == "settled" && $2 == id { sum += $6 } END { print sum + 0 }' "$work/ledger")
    # The coins that the backend granted outside the matches, as the first-days gift.
    granted=$(awk -v id="$id" '$1 == "granted" && $2 == id && $5 == "coin" { sum += $6 } END { print sum + 0 }' \
        "$work/ledger")
    echo "$player: settled $settled, booked by the game $booked, coins $start + $earned + $granted = $total, shown $shown"
    ((settled == 2)) || { echo "$player's two matches were booked $settled times" >&2; return 1; }
    (($(awk -v id="$id" '$1 == "settled" && $2 == id { print $4 }' "$work/ledger" | sort -u | wc -l) == 2)) ||
        { echo "$player's backend booked one match twice" >&2; return 1; }
    ((booked == 0)) || { echo "$player's game booked a result of its own on top of the server's" >&2; return 1; }
    ((total == start + earned + granted)) || { echo "$player's backend holds $total coins" >&2; return 1; }
    [[ $shown == "$total" ]] || { echo "$player's lobby shows $shown coins, the backend holds $total" >&2; return 1; }
    # After each match the game asked the backend for the room's result, was given the record and reloaded the
    # player's record on it.
    for room in $(awk -v id="$id" '$1 == "settled" && $2 == id { print $4 }' "$work/ledger"); do
        grep -q "^asked $id room $room answer record reloaded 1$" "$work/ledger" ||
            { echo "$player's game did not take the backend's record of room $room" >&2; return 1; }
    done
    # The quick match's result screen is the one that the script lists.
    read -r room coins won < <(awk -v id="$id" '$1 == "settled" && $2 == id { print $4, $6, $10; exit }' "$work/ledger")
    # Its result screen shows what the backend booked: the player's own row first, its side's outcome, its coins.
    # A chicken that got out, or was cooked, says so in place of its side's victory or defeat.
    title=Defeat
    ((won == 1)) && title='Victory!'
    case "$won $(result_texts "$work" "$player" Title/Text)" in
        "1 Escaped!") title='Escaped!' ;;
        "0 Cooked!") title='Cooked!' ;;
    esac
    result_screen "$work" "$player" "$name" "$title" "$coins"
    # The matches brought the player of level 3 experience by the game's rule: 70 a win and 40 a loss, of which each
    # level takes what it needs for the next.
    local level expected
    level=$(awk -v id="$id" '$1 == "level" && $2 == id { print $3 " " $5 }' "$work/ledger")
    expected=$(level_after 3 $(awk -v id="$id" '$1 == "settled" && $2 == id { print $10 }' "$work/ledger"))
    [[ $level == "$expected" ]] ||
        { echo "$player stands at level and experience $level, not $expected" >&2; return 1; }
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
# Both result screens list the same five players.
diff -u "$work/hen.players" "$work/rooster.players" >&2 || fail "the two result screens list other players"

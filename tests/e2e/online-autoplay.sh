#!/usr/bin/env bash
# online-autoplay.sh PROGRAMS [FIRST_HOST]: three games meet in an online match against the match server that
# henhouse-peer plays on loopback, and a bot plays each one's seat to the end, one as the hunter, two as chickens,
# with bots of the server's in the other places, while the scripts press the skill keys that bots leave alone. Four
# such matches run side by side, each on a loopback address of its own from FIRST_HOST on (default 127.0.0.2, then
# 127.0.0.3 and so on, clear of online-match.sh), and the server hands out the characters so that every character
# of either side plays, by a player and as a bot. The server confirms every request as it would, judges hits from
# where the players stand, and ends a match when every chicken is out or once each of its games has played its rounds
# and said so. The games of each match must come to the result screen of its one settlement with nothing logged as an
# error, and the server must have answered every skill of every character, the summons, bombs, boxes, eggs and an
# escape; what only chance brings about is listed. The games of each match must agree on their result screens.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
first_host=${2:-127.0.0.2}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-autoplay
work=$(mktemp -d)
shots=$programs/../shots/online-autoplay
source "$tree/tests/e2e/online-peers.bash"

# The characters of each match, counted within each side: the hunter's, then the chickens', the players' two
# first. Hunters: 0 chef, 1 trapper, 2 shooter, 3 repairman. Chickens: 0 hen, 1 scout, 2 nurse, 3 engineer, 4 time,
# 5 copy, 6 muscle.
matches=("0,4,6,0,1" "2,5,2,3,0" "1,6,5,1,2" "3,3,4,2,6")
# Each game's player is named after its match and side ("0-hunter"), so that the result screens tell the rows apart.
sides=(hunter chicken hen)
# The server settles a match once each of its games has said that its rounds are played (match-done), so that a busy
# machine, on which the games' time runs behind the wall clock, plays as much of the match as an idle one; its own
# time is only an upper limit, far past what the rounds take on a loaded machine.
settle_after=600
# The bomb piles of the map that the server picks, one of each group's places.
bomb_piles="-48 58, 38 62, 48 -30, -7.8 -33.1"
prefix=${first_host%.*}
first=${first_host##*.}

script_for() { # the match, the side (hunter, chicken or hen): its drive script
    local file=$work/$1-$2.script group=Btn_LM
    [[ $2 == hunter ]] || group=Btn_CK
    sed "s|Group/SIDE|Group/$group|" "$scripts/queue.script" >"$file"
    for round in $(seq 14); do
        cat "$scripts/play.script" >>"$file"
        ((round == 4)) && echo "shot $2.png" >>"$file"
    done
    printf 'match-done\nwait-for PanelEnd/Show/Part1/Btn_Back 300\nwait 1\nshot result.png\ndump\n' >>"$file"
    echo "$file"
}

# The hunter's backend also plays the match server, at the usual port on its host.
games=()
began=$SECONDS
for index in "${!matches[@]}"; do
    host=$prefix.$((first + index))
    start_named_peer "$index-hunter" "$host" --veteran --match-port 20127 --match-players 3 \
        --settle-after "$settle_after" --characters "${matches[$index]}" --bomb-piles "$bomb_piles" \
        --match-report "$work/$index-report.txt"
    start_named_peer "$index-chicken" "$host" --veteran --searches-wait
    start_named_peer "$index-hen" "$host" --veteran --searches-wait
    for side in "${sides[@]}"; do
        mkdir -p "$shots/$index/$side"
        script=$(script_for "$index" "$side")
        drive "$shots/$index/$side" "$script" "$index-$side" "$host" &
        games+=("$index-$side:$!")
    done
done
status=0
for game in "${games[@]}"; do
    wait "${game#*:}" || {
        echo "the game ${game%:*} failed:" >&2
        cat "$work/${game%:*}.out" >&2
        status=1
    }
done
echo "the games ended $((SECONDS - began)) s after they started"
stop_peers
if ((status != 0)); then
    for index in "${!matches[@]}"; do
        echo "the match server's peer of match $index said:" >&2
        cat "$work/$index-hunter-peer.out" >&2
    done
    exit 1
fi

# What the servers answered: "client N side S character C TYPExCOUNT..." by the order in which the games queued, and
# "seat ID side S character C TYPExCOUNT..." for each seat by who acted, bots included.
for index in "${!matches[@]}"; do
    echo "match $index (${matches[$index]}):"
    cat "$work/$index-report.txt"
    grep -qx "settled 1" "$work/$index-report.txt" || fail "match $index was not settled once"
    # Only the game that the server named moves the bots.
    (($(grep -c '^client .* 290x' "$work/$index-report.txt") == 1)) || fail "match $index: not one game moved the bots"
done
cat "$work"/*-report.txt >"$work/all.txt"

# Each of the request types, or one of the alternatives joined by "|", was answered for a seat of that side and
# character in some match; "any" for any seat. What only chance brings about (a chicken that is knocked down where a
# teammate can help it, a broken obstacle beside the engineer) is reported, not demanded.
seen() { # who, then one request type with its alternatives: whether it was answered
    local who=$1 lines pattern alternative
    if [[ $who == any ]]; then
        pattern='^seat '
    else
        pattern="^seat [-0-9]+ side ${who%/*} character ${who#*/} "
    fi
    lines=$(grep -E "$pattern" "$work/all.txt" | tr '\n' ' ') || fail "no seat played $who"
    for alternative in ${2//|/ }; do
        [[ " $lines " =~ \ ${alternative}x ]] && return 0
    done
    return 1
}
# Over all the matches, in place of the check of one report.
answered() {
    local who=$1 wanted
    shift
    for wanted in "$@"; do seen "$who" "$wanted" || fail "$who: none of $wanted was answered"; done
}
by_chance() {
    local who=$1 wanted
    shift
    for wanted in "$@"; do
        seen "$who" "$wanted" && echo "covered: $who $wanted" || echo "not this time: $who $wanted"
    done
}
# The hunters: the swing, and their skills: the chef's burst and sniffing out, the trapper's trap and hawk, the
# shooter's dog and his aim and shot, the repairman's charge; then the summons' and charge's consequences.
answered 0/0 "219" "51|283"
answered 0/1 "93" "89"
answered 0/2 "161" "163" "145|269" "151|268"
answered 0/3 "201|264"
# A swing needs a chicken within reach and a hook one knocked down, within the match's time, which the bots do not
# always bring about (a shooter may only shoot); the staged matches make every hunter swing and hook, and a bot too.
by_chance 0/0 "45|255"
by_chance 0/1 "45|255"
by_chance 0/2 "45|255"
by_chance 0/3 "45|255"
by_chance any "63|278"
by_chance 0/2 "165" "167"
by_chance 0/3 "199|265" "204" "206"
# The chickens: each opens gears and uses its skills; the muscle's taunt needs the hunter in clear sight while its
# heart beats, and its last lap needs it knocked down, which online-taunt.sh and online-rescue.sh bring about.
answered 1/0 "58|280"
answered 1/1 "58|280" "51|283"
answered 1/2 "58|280"
answered 1/3 "100" "102"
answered 1/4 "58|280" "143|291" "145|269"
answered 1/5 "58|280"
answered 1/6 "58|280"
# The hen's egg and the copy chicken's copy come about here only when a bot's or player's brain gets to them before
# the gates open; online-hooks.sh stages the copy and an egg laid with the hen's skill, and demands both.
by_chance 1/0 "49|284"
by_chance 1/5 "217|267"
by_chance 1/2 "53|282"
by_chance 1/3 "120|272"
by_chance 1/6 "225|259" "227|258"
# Summoner skills, the dog's moves, bombs, leaving boxes and escapes; hiding, breaking boxes, knocking piles over, ash
# spots, the repairman's machines and rescues as they come. A bot's brain tips an ash spot only in flight, with the
# hunter close behind and a spot near at hand. online-staged.sh places the players so that the broken box, the charge
# into a box and the repair machine with its arrival, the hit on it and its end happen every time; online-chef.sh
# starts a hen on an ash spot, which she tips every time.
answered any "190" "192" "171" "247|256" "242|257" "112|273" "72"
by_chance any "96" "98" "249|288|250|287" "208" "210" "212" "66" "70" "188"

# Each match's one settlement as each of its games shows it on its result screen.
source "$tree/tests/e2e/online-staged/settlement.bash"
for index in "${!matches[@]}"; do
    agree_on_outcome "$work" "$index-hunter" "$index-chicken" "$index-hen"
    for side in "${sides[@]}"; do
        title=$(grep -E '/PanelEnd/Show/Title/Text \[' "$work/$index-$side.out" | sed -E 's/^[^"]*"(.*)"$/\1/')
        echo "match $index, $side: $title"
    done
done

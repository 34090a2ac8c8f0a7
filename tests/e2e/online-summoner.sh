#!/usr/bin/env bash
# online-summoner.sh PROGRAMS [HOST]: online matches against the match server that henhouse-peer plays on loopback,
# one after the other, in which a hunter and a chicken each cast the summoner skill that their backend gives them, so
# that every summoner tree is played by itself: the hunter's torch, long strides and tighten, the chicken's preen,
# hunch and flap. The server must have been asked for each one's skill and cast, and each game must have taken the
# other player's cast, its effect and its end as they came from the server. HOST is a loopback address (default
# 127.0.0.13, clear of the other online tests).
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.13}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-summoner
work=$(mktemp -d)
shots=$programs/../shots/online-summoner
keep_output="*.out *report.txt"
source "$tree/tests/e2e/online-peers.bash"
# The games say what each cast did that the server announced.
export HENHOUSE_VERBOSE=1

# Each match: the hunter's tree, then the chicken's. A tree's first skill, which the backend teaches, is its id
# times three. Tighten mends a gear begun near the hunter and preen heals a wounded chicken, so in the first match the
# chicken starts beside the first gear (where online-staged.sh has the hen) and works at it, and the hunter starts
# 2 m north of her, turns and strikes her; the bots start far off. The other skills need nothing but a match.
pairs=("5 0" "3 1" "4 2")
staged=(--start-places "12 37.5, 12 35.5, -60 -58, -58 -60, -60 -60" --gears "10.37 35.5")
for index in "${!pairs[@]}"; do
    read -r hunter_tree chicken_tree <<<"${pairs[$index]}"
    options=(--settle-after 12)
    ((index == 0)) && options=(--settle-after 20 "${staged[@]}")
    start_peer "$index-hunter" "$host" --veteran --summoner-tree "$hunter_tree" --match-port 20127 \
        --match-players 2 --characters 0,0,1,2,3 "${options[@]}" \
        --match-report "$work/$index-report.txt"
    start_peer "$index-chicken" "$host" --veteran --summoner-tree "$chicken_tree" --searches-wait
    games=()
    for side in hunter chicken; do
        group=Btn_CK
        [[ $side == hunter ]] && group=Btn_LM
        sed "s|Group/SIDE|Group/$group|" "$tree/tests/e2e/online-rescue/queue.script" >"$work/$index-$side.script"
        steps=$scripts/$index-$side.script
        [[ -f $steps ]] || steps=$scripts/cast.script
        cat "$steps" "$tree/tests/e2e/online-rescue/end.script" >>"$work/$index-$side.script"
        mkdir -p "$shots/$index/$side"
        drive "$shots/$index/$side" "$work/$index-$side.script" "$index-$side" "$host" &
        games+=($!)
    done
    status=0
    for game in "${games[@]}"; do wait "$game" || status=1; done
    stop_peers
    if ((status != 0)); then
        cat "$work/$index-hunter.out" "$work/$index-chicken.out" "$work/$index-hunter-peer.out" >&2
        fail "match $index did not come to its end"
    fi
    report=$work/$index-report.txt
    cat "$report"
    grep -qx "settled 1" "$report" || fail "match $index was not settled once"
    for side in hunter chicken; do
        number=0 tree_id=$hunter_tree other=chicken
        [[ $side == chicken ]] && number=1 tree_id=$chicken_tree other=hunter
        # The player asked for its skill (190) and cast it (192).
        seat=$(grep -E "^seat [0-9]+ side $number " "$report") || fail "match $index: no $side played"
        [[ " $seat " =~ \ 190x && " $seat " =~ \ 192x ]] || fail "match $index: the $side did not cast tree $tree_id"
        id=$(cut -d' ' -f2 <<<"$seat")
        # A cast names what it is aimed at: the gear repair (tree 5) the first gear of the match, the one that the
        # chicken began; the hunter's scout (tree 3) a chicken; the others nothing.
        casts=$(grep "^turns $id:" "$report" | tr ' ' '\n' | grep -E '^192(:|$)' | paste -sd' ' || true)
        aims="192"
        ((tree_id == 5)) && aims="192:0"
        ((tree_id == 3)) && aims=$(grep -E '^seat -?[0-9]+ side 1 ' "$report" | cut -d' ' -f2 | sed 's/^/192:/')
        grep -qxF "$casts" <<<"$aims" ||
            fail "match $index: the $side's cast of tree $tree_id was aimed at '$casts', not one of: $aims"
        skill=$((tree_id * 3))
        # The other game took each of the cast's events for that player, with that tree's skill.
        for event in StartSpellSkill StartTiggerSkill EndTriggerSkill; do
            grep -qx "$id $event $skill" "$work/$index-$other.out" ||
                fail "match $index: the $other's game did not take the $side's $event of tree $tree_id"
        done
        grep -qE "^CreatSkillObj $skill@" "$work/$index-$other.out" ||
            fail "match $index: the $other's game did not give the $side the skill of tree $tree_id"
    done
    # Preen healed the struck chicken on the hunter's screen too: her row said wounded after the strike, and says
    # healthy at the end.
    if ((index == 0)); then
        row=$(grep -E '/List_CK/CK[0-9]/Info \[.*\] "Henrietta(\\n|")' "$work/0-hunter.out" | grep -oE 'CK[0-9]' |
            head -1 || true)
        [[ -n $row ]] || fail "the hunter's screen has no row of the chicken player"
        states=$(grep -E "/List_CK/$row/Text \[" "$work/0-hunter.out" | sed -E 's/^[^"]*"(.*)"$/\1/' |
            paste -sd' ' || true)
        [[ $states == "Wounded Healthy" ]] ||
            fail "the hunter's screen did not show the chicken wounded, then healed by her skill: $states"
    fi
    # The mend of the gear names the gear and its new health, or the games do not mend it.
    for side in hunter chicken; do
        ! grep -q "A gear repair names no gear" "$work/$index-$side.out" ||
            fail "match $index: the $side's game was told of a gear repair without its gear"
    done
done

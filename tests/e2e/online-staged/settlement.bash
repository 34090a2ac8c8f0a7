# Sourced by the staged online tests once their games have ended: agree_on_settlement WORK HUNTER CHICKEN... checks the
# result screens that each game listed with `dump` into WORK/SIDE.out, the hunter's side first. They must show the
# one settlement alike: the same five players, each game's own row first under the name that its side gave it, and,
# as every chicken was caught, the hunter's victory and every chicken's defeat. Who is the best player each game works
# out from what it saw, so that mark may differ.
agree_on_settlement() {
    local work=$1 hunter=$2 side
    shift 2
    local titles=("$hunter=Victory!")
    for side in "$@"; do titles+=("$side=Defeat"); done
    agree_on_titles "$work" "${titles[@]}"
}

# agree_on_outcome WORK HUNTER CHICKEN...: the same for a match that chance settles, in which some chickens may have
# escaped and the hunter may have lost. Every result screen lists the same five players, its own row first, and all
# of them tell of one outcome: the hunter's victory, with each chicken's defeat, or his defeat, with each chicken's
# victory; a chicken that got out, or was cooked before the end, says so instead.
agree_on_outcome() {
    local work=$1 hunter=$2 side title expected
    shift 2
    title=$(result_texts "$work" "$hunter" Title/Text)
    case $title in
        "Victory!") expected=Defeat ;;
        Defeat) expected="Victory!" ;;
        *) fail "the $hunter's result screen says \"$title\", neither victory nor defeat" ;;
    esac
    for side in "$@"; do
        title=$(result_texts "$work" "$side" Title/Text)
        [[ $title == "$expected" || $title == "Escaped!" || $title == "Cooked!" ]] ||
            fail "the $side's result screen says \"$title\" where the hunter's says \"$(result_texts "$work" "$hunter" Title/Text)\""
    done
    same_players_own_rows_first "$work" "$hunter" "$@"
}

# agree_on_titles WORK SIDE=TITLE...: each game's result screen has that title, shows the same five players as the
# first side's, and its own row first under the name that its side gave it. For a match in which not every chicken
# was caught.
agree_on_titles() {
    local work=$1 pair side title
    shift
    local sides=()
    for pair in "$@"; do
        side=${pair%%=*} title=${pair#*=}
        sides+=("$side")
        [[ $(result_texts "$work" "$side" Title/Text) == "$title" ]] ||
            fail "the $side's result screen says \"$(result_texts "$work" "$side" Title/Text)\", not \"$title\""
    done
    same_players_own_rows_first "$work" "${sides[@]}"
}

# result_texts WORK SIDE PATH: the texts that the side's result screen showed at that widget path below it, as its
# game listed them with `dump` into WORK/SIDE.out.
result_texts() {
    grep -E "/PanelEnd/Show/$3 \[" "$1/$2.out" | sed -E 's/^[^"]*"(.*)"$/\1/' || true
}

# same_players_own_rows_first WORK FIRST SIDE...: every side's result screen lists the five players of the first
# side's, and its own row first under the name that its side gave it.
same_players_own_rows_first() {
    local work=$1 first=$2 side
    shift
    result_texts "$work" "$first" "Part1/Players/ListPlayer/Row[0-9]+/Name" | sort >"$work/$first.players"
    (($(wc -l <"$work/$first.players") == 5)) || fail "the $first's result screen does not list the five players"
    for side in "$@"; do
        if [[ $side != "$first" ]]; then
            result_texts "$work" "$side" "Part1/Players/ListPlayer/Row[0-9]+/Name" | sort |
                diff -u "$work/$first.players" - >&2 || fail "the $side's result screen lists other players"
        fi
        [[ $(result_texts "$work" "$side" Part1/Players/ListPlayer/Row1/Name) == "${side^}" ]] ||
            fail "the $side's result screen does not show its own row first"
    done
}

# result_screen WORK GAME NAME TITLE COINS: the result screen that GAME listed with `dump` into WORK/GAME.out says
# TITLE, lists five players with NAME's row first, and shows COINS as the player's rewards. The players go, sorted,
# into WORK/GAME.players, for comparing the games' lists.
result_screen() {
    local work=$1 game=$2 name=$3 title=$4 coins=$5 text
    result_text() { grep -E "/PanelEnd/Show/$1 \[" "$work/$game.out" | sed -E 's/^[^"]*"(.*)"$/\1/' || true; }
    text=$(result_text Title/Text)
    [[ $text == "$title" ]] || fail "the $game's result screen says \"$text\", not \"$title\""
    result_text "Part1/Players/ListPlayer/Row[0-9]+/Name" | sort >"$work/$game.players"
    (($(wc -l <"$work/$game.players") == 5)) || fail "the $game's result screen does not list five players"
    text=$(result_text Part1/Players/ListPlayer/Row1/Name)
    [[ $text == "$name" ]] || fail "the $game's result screen shows \"$text\" first, not its own row ($name)"
    text=$(result_text Part1/Data/Coin)
    [[ $text == "$coins" ]] || fail "the $game's result screen shows $text coins as rewards, the backend booked $coins"
}

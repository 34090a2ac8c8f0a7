# Sourced by the staged online tests once their games have ended: agree_on_settlement WORK HUNTER CHICKEN... checks the
# result screens that each game listed with `dump` into WORK/SIDE.out, the hunter's side first. They must show the
# one settlement alike: the same five players, each game's own row first under the name that its side gave it, and,
# as every chicken was caught, the hunter's victory and every chicken's defeat. Who is the best player each game works
# out from what it saw, so that mark may differ.
agree_on_settlement() {
    local work=$1 hunter=$2 side
    shift 2
    shown() { # the side, then the widget path below the result screen: the texts shown there
        grep -E "/PanelEnd/Show/$2 \[" "$work/$1.out" | sed -E 's/^[^"]*"(.*)"$/\1/' || true
    }
    players() { shown "$1" "Part1/Players/ListPlayer/Row[0-9]+/Name" | sort; }
    expect_title() {
        local title
        title=$(shown "$1" "Title/Text")
        [[ $title == "$2" ]] || fail "the $1's result screen says \"$title\", not \"$2\""
    }
    expect_title "$hunter" "Victory!"
    players "$hunter" >"$work/$hunter.players"
    (($(wc -l <"$work/$hunter.players") == 5)) || fail "the $hunter's result screen does not list the five players"
    for side in "$@"; do
        expect_title "$side" Defeat
        players "$side" | diff -u "$work/$hunter.players" - >&2 || fail "the $side's result screen lists other players"
    done
    for side in "$hunter" "$@"; do
        [[ $(shown "$side" "Part1/Players/ListPlayer/Row1/Name") == "${side^}" ]] ||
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

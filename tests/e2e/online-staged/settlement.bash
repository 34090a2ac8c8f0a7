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

# agree_on_outcome WORK HUNTER CHICKEN...: the same for a match that chance settles, in which some chickens may have
# escaped and the hunter may have lost. Every result screen lists the same five players, its own row first, and all
# of them tell of one outcome: the hunter's victory, with each chicken's defeat, or his defeat, with each chicken's
# victory; a chicken that got out, or was cooked before the end, says so instead.
agree_on_outcome() {
    local work=$1 hunter=$2 side title expected
    shift 2
    shown() {
        grep -E "/PanelEnd/Show/$2 \[" "$work/$1.out" | sed -E 's/^[^"]*"(.*)"$/\1/' || true
    }
    players() { shown "$1" "Part1/Players/ListPlayer/Row[0-9]+/Name" | sort; }
    title=$(shown "$hunter" "Title/Text")
    case $title in
        "Victory!") expected=Defeat ;;
        Defeat) expected="Victory!" ;;
        *) fail "the $hunter's result screen says \"$title\", neither victory nor defeat" ;;
    esac
    players "$hunter" >"$work/$hunter.players"
    (($(wc -l <"$work/$hunter.players") == 5)) || fail "the $hunter's result screen does not list the five players"
    for side in "$@"; do
        title=$(shown "$side" "Title/Text")
        [[ $title == "$expected" || $title == "Escaped!" || $title == "Cooked!" ]] ||
            fail "the $side's result screen says \"$title\" where the hunter's says \"$(shown "$hunter" Title/Text)\""
        players "$side" | diff -u "$work/$hunter.players" - >&2 || fail "the $side's result screen lists other players"
    done
    for side in "$hunter" "$@"; do
        [[ $(shown "$side" "Part1/Players/ListPlayer/Row1/Name") == "${side^}" ]] ||
            fail "the $side's result screen does not show its own row first"
    done
}

# agree_on_titles WORK SIDE=TITLE...: each game's result screen, as it listed it with `dump` into WORK/SIDE.out, has
# that title, shows the same five players as the first side's, and its own row first under the name that its side
# gave it. For a match in which not every chicken was caught.
agree_on_titles() {
    local work=$1 first='' pair side title
    shift
    texts() { # the side, then the widget path below the result screen: the texts shown there
        grep -E "/PanelEnd/Show/$2 \[" "$work/$1.out" | sed -E 's/^[^"]*"(.*)"$/\1/' || true
    }
    for pair in "$@"; do
        side=${pair%%=*} title=${pair#*=}
        [[ $(texts "$side" Title/Text) == "$title" ]] ||
            fail "the $side's result screen says \"$(texts "$side" Title/Text)\", not \"$title\""
        texts "$side" "Part1/Players/ListPlayer/Row[0-9]+/Name" | sort >"$work/$side.players"
        if [[ -z $first ]]; then
            first=$side
            (($(wc -l <"$work/$side.players") == 5)) || fail "the $side's result screen does not list the five players"
        else
            diff -u "$work/$first.players" "$work/$side.players" >&2 ||
                fail "the $side's result screen lists other players"
        fi
        [[ $(texts "$side" Part1/Players/ListPlayer/Row1/Name) == "${side^}" ]] ||
            fail "the $side's result screen does not show its own row first"
    done
}

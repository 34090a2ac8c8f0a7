# shellcheck shell=bash disable=SC2154  # programs, tree, work, shots and scripts come from the sourcing test.
# Sourced by the online tests once they have set programs (the folder of the programs), tree (the source tree), work
# (a fresh folder for this run) and shots (where the pictures go); host, scripts, queue_folder, keep_output and
# assets (the games' --assets folder, by default tests/assets) as they need them.
# It runs the games without a display or sound, starts henhouse-peer backends (through tests/support/peer-process.bash,
# which tests/support/run-script.sh shares), stops them and removes the work folder on exit, and plays the games with
# henhouse-drive.

unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export ALSOFT_DRIVERS=null

source "$tree/tests/support/peer-process.bash"

# keep_output: the files of the work folder, as patterns, that stay beside the pictures, such as what the games and
# the server said.
stop() {
    stop_peers
    if [[ -n ${keep_output:-} ]]; then
        # shellcheck disable=SC2086  # the patterns are meant to expand
        (cd "$work" && cp $keep_output "$shots") 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop EXIT

fail() {
    echo "$1" >&2
    exit 1
}

# start_peer NAME HOST [OPTION...]: a backend with the hen's profile, its port in WORK/NAME.port and what it says in
# WORK/NAME-peer.out. The first one started, with --match-port, also plays the match server.
start_peer() {
    local name=$1 host=$2
    shift 2
    run_peer "$name" "$host" tools/peers/profiles/hen.txt "$@"
}
# start_named_peer NAME HOST [OPTION...]: the same, with the player named after NAME, so that the result screens
# tell the rows apart.
start_named_peer() {
    local name=$1 host=$2
    shift 2
    sed "s/^PName=.*/PName=${name^}/" "$tree/tools/peers/profiles/hen.txt" >"$work/$name.profile"
    run_peer "$name" "$host" "$work/$name.profile" "$@"
}
run_peer() {
    local name=$1 host=$2 profile=$3
    shift 3
    launch_peer "$work/$name-peer.out" "$work/$name.port" --profile "$profile" --host "$host" "$@"
}

# start_pair_peer PROFILE SECOND_PROFILE [OPTION...]: one backend for two players, the hen with PROFILE and the
# rooster with SECOND_PROFILE (files of tools/peers/profiles), their ports in WORK/hen.port and WORK/rooster.port and
# what it says in WORK/peer.out.
start_pair_peer() {
    local first=$1 second=$2
    shift 2
    launch_peer "$work/peer.out" "$work/hen.port" --host "$host" --profile "tools/peers/profiles/$first.txt" --notices \
        --second-profile "tools/peers/profiles/$second.txt" --second-port-file "$work/rooster.port" "$@"
}

# play_pair: the hen's and the rooster's games side by side, SCRIPTS/hen.script and SCRIPTS/rooster.script with the
# shipped content (and the --assets folder ASSETS first, if set) and every line logged, all their pictures in SHOTS. Once both have ended it stops the peers and
# shows what the pair's peer said; fails, with the end of what a failed game said, unless both came to an end.
play_pair() {
    local player games=() status=0 began=$SECONDS
    for player in hen rooster; do
        env --chdir="$shots" HENHOUSE_VERBOSE=1 LANG=en_US.UTF-8 "$programs/henhouse-drive" \
            --script "$scripts/$player.script" --data-dir "$work/$player" ${assets:+--assets "$assets"} \
            --server "$host:$(cat "$work/$player.port")" >"$work/$player.out" 2>&1 &
        games+=($!)
    done
    wait "${games[0]}" || { echo "the first player's game failed:" >&2; tail -n 15 "$work/hen.out" >&2; status=1; }
    wait "${games[1]}" || { echo "the second player's game failed:" >&2; tail -n 15 "$work/rooster.out" >&2; status=1; }
    echo "the games ended $((SECONDS - began)) s after they started"
    stop_peers
    echo "the peer said:"
    cat "$work/peer.out"
    return $status
}

# drive FOLDER SCRIPT NAME HOST: plays the drive script in FOLDER with the data of WORK/NAME, against the backend
# that WORK/NAME.port names on HOST; what it says goes to WORK/NAME.out.
drive() {
    env --chdir="$1" LANG=en_US.UTF-8 "$programs/henhouse-drive" --script "$2" --data-dir "$work/$3" \
        --assets "${assets:-$tree/tests/assets}" --server "$4:$(cat "$work/$3.port")" >"$work/$3.out" 2>&1
}

# play SIDE: the side's game, its pictures in SHOTS/SIDE. Its script is SCRIPTS/SIDE.script, or if queue_folder is
# set, WORK/SIDE.script: the queue of that folder for the side's group, then SCRIPTS/SIDE.script and the folder's end.
play() {
    local side=$1 script=$scripts/$1.script group=Btn_CK
    if [[ -n ${queue_folder:-} ]]; then
        [[ $side == hunter ]] && group=Btn_LM
        script=$work/$side.script
        {
            sed "s|Group/SIDE|Group/$group|" "$queue_folder/queue.script"
            cat "$scripts/$side.script" "$queue_folder/end.script"
        } >"$script"
    fi
    mkdir -p "$shots/$side"
    drive "$shots/$side" "$script" "$side" "$host"
}

# play_all [--pause-after SIDE SECONDS]... SIDE...: the sides' games side by side, the next one started SECONDS after
# SIDE's; fails, with what each failed game said, unless all of them come to an end.
play_all() {
    local -A pauses=()
    local side index status=0
    while [[ $1 == --pause-after ]]; do
        pauses[$2]=$3
        shift 3
    done
    local sides=("$@") games=()
    for side in "${sides[@]}"; do
        play "$side" &
        games+=($!)
        [[ -n ${pauses[$side]:-} ]] && sleep "${pauses[$side]}"
    done
    for index in "${!sides[@]}"; do
        wait "${games[$index]}" || {
            echo "the ${sides[$index]}'s game failed:" >&2
            cat "$work/${sides[$index]}.out" >&2
            status=1
        }
    done
    return $status
}

# settle STATUS [NAME]: stops the match server, the peer started first as NAME (hunter), so that its report is
# complete, and ends the test with what it said if STATUS is not 0; shows the report and checks that the match was
# settled once.
settle() {
    kill "${peer_pids[0]}" && wait "${peer_pids[0]}" || true
    if (($1 != 0)); then
        echo "the match server's peer said:" >&2
        cat "$work/${2:-hunter}-peer.out" >&2
        exit 1
    fi
    cat "$work/report.txt"
    grep -qx "settled 1" "$work/report.txt" || fail "the match was not settled once"
}

# answered WHO TYPE...: the report holds one seat of WHO (side/character) and the server answered each of the request
# types for it.
answered() {
    local who=$1 seat wanted
    shift
    seat=$(grep -E "^seat [0-9]+ side ${who%/*} character ${who#*/} " "$work/report.txt") || fail "no player was $who"
    for wanted in "$@"; do
        [[ " $seat " =~ \ ${wanted}x ]] || fail "$who: request $wanted was not answered"
    done
}

# sent_to "CLIENT..." TYPE...: the server sent each of those games a message of each of the types.
sent_to() {
    local clients=$1 client told
    shift
    for client in $clients; do
        for told in "$@"; do
            [[ " $(grep "^sent $client:" "$work/report.txt") " =~ \ ${told}x ]] || fail "game $client was not sent $told"
        done
    done
}

# answered_in_order WHO TYPE...: the server answered the request types for the seat of WHO (side/character) in that
# order, whatever else it answered for that seat in between.
answered_in_order() {
    local who=$1 seat turns wanted pattern=""
    shift
    seat=$(grep -E "^seat [0-9]+ side ${who%/*} character ${who#*/} " "$work/report.txt" | cut -d' ' -f2) ||
        fail "no player was $who"
    turns=" $(grep "^turns $seat:" "$work/report.txt" | cut -d: -f2-) "
    for wanted in "$@"; do pattern+="( .*)? ${wanted}"; done
    [[ $turns =~ $pattern\  ]] || fail "$who: requests $* were not answered in that order"
}

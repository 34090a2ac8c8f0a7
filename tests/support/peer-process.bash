# shellcheck shell=bash disable=SC2154  # programs and tree come from the sourcing script.
# Sourced by the scripts that play against henhouse-peer, once they have set programs (the folder of the programs) and
# tree (the source tree).

peer_pids=()

# launch_peer OUTPUT PORT_FILE [OPTION...]: henhouse-peer with the options, run from the top of the tree so that their
# paths may be relative to it, what it says in OUTPUT; returns once it has written the port that it listens on to
# PORT_FILE. If it ends first, or has not listened within 5 s, what it said is shown and the script ends.
launch_peer() {
    local output=$1 port_file=$2
    shift 2
    rm -f "$port_file"
    (cd "$tree" && exec "$programs/henhouse-peer" "$@" --port-file "$port_file" >"$output" 2>&1) &
    local pid=$!
    peer_pids+=("$pid")
    for _ in $(seq 100); do
        [[ -s $port_file ]] && return
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    [[ -s $port_file ]] && return
    cat "$output" >&2
    echo "henhouse-peer did not listen: $*" >&2
    exit 1
}

# stop_peers: ends every peer launched so far.
stop_peers() {
    local pid
    for pid in "${peer_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    peer_pids=()
}

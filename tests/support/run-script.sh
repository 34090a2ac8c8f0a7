#!/usr/bin/env bash
# run-script.sh FILE.script PROGRAMS: plays a drive script on a fresh profile, with the tests' content at hand.
# It is played once for each of its lines "# run: [LANG=...] [OPTIONS]", or once plainly when it has none.
# A line "# peer: OPTIONS" starts henhouse-peer with those options (paths from the top of the tree) for each run, and
# "{peer}" in the run's options stands for its address.
# The pictures of each run are left in shots/NAME/RUN beside the folder of the programs.
set -euo pipefail
script=$(realpath "${1:?script}")
programs=$(realpath "${2:?folder of the programs}")
tree=$(realpath "$(dirname "$0")/../..")
test_assets=$tree/tests/assets
profiles=$(mktemp -d)
source "$tree/tests/support/peer-process.bash"
trap 'stop_peers; rm -rf "$profiles"' EXIT

mapfile -t runs < <(sed -n 's/^# run://p' "$script")
((${#runs[@]} > 0)) || runs=("")
peer_options=$(sed -n 's/^# peer://p' "$script" | head -n 1)

start_peer() {
    read -ra options <<<"$peer_options"
    launch_peer "$profiles/peer.out" "$profiles/peer-port" "${options[@]}"
    peer_address=127.0.0.1:$(cat "$profiles/peer-port")
}

for index in "${!runs[@]}"; do
    run=${runs[index]}
    if [[ -n $peer_options ]]; then
        start_peer
        run=${run//\{peer\}/$peer_address}
    fi
    read -ra options <<<"$run"
    language=LANG=C
    if [[ ${options[0]:-} == LANG=* ]]; then
        language=${options[0]}
        options=("${options[@]:1}")
    fi
    shots=$programs/../shots/$(basename "$script" .script)/$((index + 1))
    mkdir -p "$shots"
    echo "$(basename "$script")${runs[index]}"
    env --chdir="$shots" "$language" "$programs/henhouse-drive" --script "$script" --data-dir "$profiles/$index" \
        --assets "$test_assets" "${options[@]}"
    stop_peers
done

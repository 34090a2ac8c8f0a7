#!/usr/bin/env bash
# road-cuts.sh PROGRAMS [FIRST_SEED [COUNT [NETWORK [SIDE_BY_SIDE]]]]: plays the online road (tests/e2e/online-road.sh)
# once for each of COUNT seeds from FIRST_SEED (defaults 1 and 50), each run with one cut of a backend's link at a
# byte of a request or an answer that its seed chooses, the key exchange and the sign-in included, and none of the
# timed cuts; even seeds cut a game's link to the match server instead, at a byte of the first quick match's search
# or its confirmation. Each run must pass the road's own checks: every booking once, the lobby showing what the
# backend holds.
# The runs take the loopback addresses NETWORK.1, NETWORK.2, ... (default 127.0.0), SIDE_BY_SIDE of them at once
# (default 1), each its own match server. Prints a line a seed with where its cut fell, and the seeds that failed;
# the output of a failed run is kept in WORK/seed-N.out. Fails when any run failed.
set -uo pipefail
programs=$(realpath "${1:?folder of the programs}")
first=${2:-1}
count=${3:-50}
network=${4:-127.0.0}
side_by_side=${5:-1}
tree=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d)
echo "runs' output in $work"

# 1 when the seed's cut falls in the match link.
cuts_match_link() { echo $((1 - $1 % 2)); }

run_seed() {
    local seed=$1 slot=$2 out=$work/seed-$1.out
    if ONLINE_ROAD_SEED=$seed ONLINE_ROAD_CUTS=0 ONLINE_ROAD_BYTE_CUTS=1 \
        ONLINE_ROAD_BYTE_CUT_MATCH=$(cuts_match_link "$seed") \
        "$tree/tests/e2e/online-road.sh" "$programs" "$network.$slot" >"$out" 2>&1; then
        echo "seed $seed passed: $(grep -m1 -E ': cut (backend|match link)' "$out")"
        rm -f "$out"
    else
        echo "seed $seed FAILED: $(grep -m1 -E ': cut (backend|match link)' "$out"); $(grep -m1 -iE 'fail|error' "$out")"
    fi
}

slot=0
for ((seed = first; seed < first + count; ++seed)); do
    slot=$((slot % side_by_side + 1))
    run_seed "$seed" "$slot" &
    if ((slot == side_by_side)); then wait; fi
done
wait
failed=$(find "$work" -name 'seed-*.out' -printf '%f\n' | sed -nE 's/^seed-([0-9]+)\.out$/\1/p' | sort -n | paste -sd' ')
passed=$((count - $(echo "$failed" | wc -w)))
echo "$passed of $count seeds passed${failed:+; failed: $failed}"
[[ -z $failed ]]

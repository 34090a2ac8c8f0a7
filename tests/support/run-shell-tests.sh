#!/usr/bin/env bash
# run-shell-tests.sh PROGRAMS [JOBS [NETWORK]]: runs every tests/e2e/*.sh with the programs of that folder, JOBS of
# them at once (half the processors by default). A test that plays online listens on the loopback address that its
# second argument defaults to, at the port where the game looks for the match server, so the tests of one address run
# one after another; every other test runs on its own. With NETWORK, such as 127.0.1, each online test is given the
# address of that network that ends as its own does, so that these runs meet no other run of the same tests, such as
# ctest's. Each test's output is printed whole when it ends, with its time. Fails when any test failed, after all
# have run.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
jobs=${2:-$((($(nproc) + 1) / 2))}
network=${3:-}
tree=$(realpath "$(dirname "$0")/../..")
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One line for each group: the tests that must take turns, separated by blanks.
declare -A by_host
groups=()
for test in "$tree"/tests/e2e/*.sh; do
    host=$(grep -oE '\$\{2:-127\.0\.0\.[0-9]+\}' "$test" | head -n 1 || true)
    if [[ -z $host ]]; then
        groups+=("$test")
    else
        by_host[$host]+="${by_host[$host]:+ }$test"
    fi
done
groups+=("${by_host[@]}")

# The groups with the most tests start first, so that the longest chains do not begin last.
run_group() {
    local status=0 test name start own arguments
    for test; do
        name=$(basename "$test")
        arguments=("$programs")
        own=$(grep -oE '\$\{2:-127\.0\.0\.[0-9]+\}' "$test" | head -n 1 || true)
        if [[ -n $network && -n $own ]]; then
            own=${own%\}}
            arguments+=("$network.${own##*.}")
        fi
        start=$SECONDS
        if timeout 900 bash "$test" "${arguments[@]}" >"$logs/$name.log" 2>&1; then
            echo "--- passed: $name ($((SECONDS - start)) s)"
        else
            echo "--- FAILED: $name ($((SECONDS - start)) s)"
            cat "$logs/$name.log"
            status=1
        fi
    done
    return "$status"
}
export -f run_group
export programs logs network
printf '%s\n' "${groups[@]}" | awk '{ print NF "\t" $0 }' | sort -rn -k1,1 | cut -f2- |
    xargs -P "$jobs" -L 1 bash -c 'run_group "$@"' _

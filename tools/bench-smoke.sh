#!/usr/bin/env bash
# Runs every benchmark of PROGRAMS/henhouse-bench once, each in a process of its own and several side by side, to show
# that each still runs to its end; the figures mean nothing. Fails when a benchmark ends with an error or crashes.
set -euo pipefail
programs=${1:?usage: bench-smoke.sh PROGRAMS [PARALLEL]}
parallel=${2:-$(nproc)}
export HENHOUSE_BENCH_ONCE=1 LP_NUM_THREADS=1
# The library's account of the machine, which it prints before each, is left out.
"$programs/henhouse-bench" --benchmark_list_tests |
    xargs -P "$parallel" -I '{}' timeout 300 sh -c '"$0" --benchmark_min_time=0 "--benchmark_filter=^$1\$" 2>&1' \
        "$programs/henhouse-bench" '{}' |
    grep -v -e '^---' -e '^Benchmark ' -e '^Run on' -e '^CPU Caches' -e '^  L[0-9]' -e '^Load Average' \
        -e 'built as DEBUG' -e '^[0-9-]*T[0-9:+]*$' -e '^Running '

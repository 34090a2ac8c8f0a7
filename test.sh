#!/usr/bin/env bash
# test.sh [sanitize|dev|tsan] [CTEST OPTIONS]: installs what is missing, builds the tests and runs them.
set -euo pipefail
cd "$(dirname "$0")"

preset=sanitize
if [[ ${1:--} != -* ]]; then
    preset=$1
    shift
fi

tools/install-packages.sh all
tools/build.sh "$preset"
ctest --preset "$preset" --parallel "$(nproc)" "$@"

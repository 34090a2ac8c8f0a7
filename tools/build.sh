#!/usr/bin/env bash
# build.sh PRESET [TARGET...]: configures the preset if that has not been done, and builds it.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:?preset}
shift

[[ -f build/$preset/build.ninja ]] || cmake --preset "$preset"
cmake --build --preset "$preset" ${1:+--target "$@"}

#!/usr/bin/env bash
# tidy.sh [PATTERN...]: runs clang-tidy over the sources whose paths match, or over all of src/ and tools/.
# It takes version 16 (apt-get install clang-tidy-16): Debian's default, 14, cannot read GCC 12's ranges.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake --preset tidy >/dev/null
run-clang-tidy-16 -quiet -p build/tidy "${@:-^$PWD/(src|tools)/}"

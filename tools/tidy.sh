#!/usr/bin/env bash
# tidy.sh [PATTERN...]: runs clang-tidy over the sources whose paths match, or over all of src/ and tools/, and exits
# non-zero on any finding. CMAKE_BUILD_PARALLEL_LEVEL caps how many files it reads at once (all cores by default).
# It takes version 16 (apt-get install clang-tidy-16): Debian's default, 14, cannot read GCC 12's ranges.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v run-clang-tidy-16 >/dev/null; then
    echo "tidy.sh needs clang-tidy 16: apt-get install clang-tidy-16" >&2
    exit 1
fi
cmake --preset tidy >/dev/null
# The keys of the texts are a header that the build writes.
cmake --build build/tidy --target texts >/dev/null
run-clang-tidy-16 -quiet -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -p build/tidy "${@:-^$PWD/(src|tools)/}"

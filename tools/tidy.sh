#!/usr/bin/env bash
# tidy.sh [PATTERN...]: runs clang-tidy over the sources whose paths match, or over all of src/, tools/, tests/ and
# bench/, and exits non-zero on any finding. CMAKE_BUILD_PARALLEL_LEVEL caps how many files it reads at once (all cores
# by default). It takes version 16 (apt-get install clang-tidy-16): Debian's default, 14, cannot read GCC 12's ranges.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v run-clang-tidy-16 >/dev/null; then
    echo "tidy.sh needs clang-tidy 16: apt-get install clang-tidy-16" >&2
    exit 1
fi
cmake --preset tidy >/dev/null
# The keys of the texts are a header that the build writes.
cmake --build build/tidy --target texts >/dev/null
# The test helpers that the benchmarks and the peer program share are compiled once for each of them; one reading of
# each file is enough.
mkdir -p build/tidy/once
python3 - build/tidy/compile_commands.json build/tidy/once/compile_commands.json <<'EOF'
import json, os, sys
seen, once = set(), []
for entry in json.load(open(sys.argv[1])):
    path = os.path.join(entry["directory"], entry["file"])
    if path not in seen:
        seen.add(path)
        once.append(entry)
json.dump(once, open(sys.argv[2], "w"), indent=0)
EOF
run-clang-tidy-16 -quiet -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -p build/tidy/once \
    "${@:-^$PWD/(src|tools|tests|bench)/}"

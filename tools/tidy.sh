#!/usr/bin/env bash
# tidy.sh [PATTERN...]: runs clang-tidy over the sources whose paths match, or over all of src/, tools/, tests/ and
# bench/, and exits non-zero on any finding. CMAKE_BUILD_PARALLEL_LEVEL caps how many files it reads at once (all cores
# by default). It takes version 16 (apt-get install clang-tidy-16): Debian's default, 14, cannot read GCC 12's ranges.
#
# tidy.sh --changed: only the sources that changed since the commit in tools/tidy-clean, or that include a file that
# changed (tools/tidy-files.py). A run over the whole tree, or a --changed one, that passes on a work tree with nothing
# uncommitted writes the commit it read into tools/tidy-clean (not under CI); commit that file now and then, so that
# --changed has less to read.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v run-clang-tidy-16 >/dev/null; then
    echo "tidy.sh needs clang-tidy 16: apt-get install clang-tidy-16" >&2
    exit 1
fi
# A callback that may run after its caller has returned captures nothing by reference; clang-tidy cannot tell that.
tools/late-captures.py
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

stamp=tools/tidy-clean
whole=$((${#@} == 0))
patterns=("$@")
if [[ ${1:-} == --changed ]]; then
    whole=1
    clean=$(grep -v '^#' "$stamp")
    if ! git cat-file -e "$clean^{commit}" 2>/dev/null; then
        echo "tidy.sh: $clean, the last clean commit, is not in this clone; reading the whole tree" >&2
        patterns=()
    else
        mapfile -t files < <(tools/tidy-files.py build/tidy/once/compile_commands.json "$clean")
        echo "tidy.sh: ${#files[@]} sources changed since $clean or include a file that did" >&2
        if ((${#files[@]} == 0)); then
            exit 0
        fi
        patterns=()
        for file in "${files[@]}"; do
            patterns+=("^$(printf '%s' "$file" | sed 's/[][\.*^$+?(){}|]/\\&/g')\$")
        done
    fi
fi
head=$(git rev-parse HEAD)
run-clang-tidy-16 -quiet -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" -p build/tidy/once \
    "${patterns[@]:-^$PWD/(src|tools|tests|bench)/}"

if ((whole)) && [[ -z ${CI:-} && -z $(git status --porcelain) && $(git rev-parse HEAD) == "$head" ]]; then
    printf '# The last commit at which tools/tidy.sh found nothing in the whole tree.\n%s\n' "$head" >"$stamp"
    echo "tidy.sh: $head is clean; commit $stamp" >&2
fi

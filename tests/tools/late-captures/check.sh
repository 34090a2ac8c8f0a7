#!/usr/bin/env bash
# check.sh: the capture check refuses every line of src/Forms.cpp marked "refused", and no other.
set -euo pipefail
here=$(dirname "$0")
tool=$here/../../../tools/late-captures.py
status=0
found=$("$tool" "$here" 2>&1 >/dev/null | sed -n 's/^src\/Forms\.cpp:\([0-9]*\):.*/\1/p' | sort -un) || true
"$tool" "$here" 2>/dev/null && { echo "the check passed a file with refused forms"; exit 1; }
expected=$(grep -n '// refused' "$here/src/Forms.cpp" | cut -d: -f1 | sort -un)
if [[ $found != "$expected" ]]; then
    echo "refused lines: $(echo $found)"
    echo "marked lines:  $(echo $expected)"
    "$tool" "$here" || true
    status=1
fi
exit $status

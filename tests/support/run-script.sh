#!/usr/bin/env bash
# run-script.sh FILE.script PROGRAMS: plays a drive script on a fresh profile, with the tests' content at hand.
# It is played once for each of its lines "# run: [LANG=...] [OPTIONS]", or once plainly when it has none.
# The pictures of each run are left in shots/NAME/RUN beside the folder of the programs.
set -euo pipefail
script=$(realpath "${1:?script}")
programs=$(realpath "${2:?folder of the programs}")
test_assets=$(realpath "$(dirname "$0")/../assets")
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT

mapfile -t runs < <(sed -n 's/^# run://p' "$script")
((${#runs[@]} > 0)) || runs=("")

for index in "${!runs[@]}"; do
    read -ra options <<<"${runs[index]}"
    language=LANG=C
    if [[ ${options[0]:-} == LANG=* ]]; then
        language=${options[0]}
        options=("${options[@]:1}")
    fi
    shots=$programs/../shots/$(basename "$script" .script)/$((index + 1))
    mkdir -p "$shots"
    echo "$(basename "$script")${runs[index]}"
    env --chdir="$shots" "$language" "$programs/henhouse-drive" --script "$script" --data-dir "$profiles/$index" \
        --assets "$test_assets" "${options[@]}"
done

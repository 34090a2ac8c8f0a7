#!/usr/bin/env bash
# The build's own tools, as a developer runs them on content of their own: nothing is written from texts that do not
# check, and a map outside the game's content can be built.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
assets=$(realpath "$(dirname "$0")/../../assets")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# The texts: a keys header named without a folder is written beside the caller.
mkdir texts
cat >texts/Mine.xml <<'TEXTS'
<Texts>
  <Farm_Greeting en="Hello, {0}!" zh="你好，{0}！"/>
</Texts>
TEXTS
"$programs/build-texts" texts out keys.h || fail "build-texts with a bare keys.h"
[[ -f keys.h && -f out/Localiza/ENG/Texts.xml ]] || fail "build-texts wrote $(find . -type f)"
grep -q 'Farm_Greeting' keys.h || fail "keys.h lacks the key"

# A place that one language lacks fails the check and the build, and the build writes nothing.
rm -rf out keys.h
for texts in 'en="Hello, {0}!" zh="你好！"' 'en="Hello!" zh="你好，{1}！"' 'en="{0} and {1}" zh="{0}" tw="{0}{1}"'; do
    printf '<Texts>\n  <Farm_Greeting %s/>\n</Texts>\n' "$texts" >texts/Mine.xml
    said=$("$programs/build-texts" texts --check 2>&1) && fail "the check passed $texts"
    [[ $said == *Mine.xml:2*Farm_Greeting* ]] || fail "the check of $texts said: $said"
    "$programs/build-texts" texts out keys.h 2>/dev/null && fail "the build passed $texts"
    [[ ! -e out && ! -e keys.h ]] || fail "the build of $texts wrote $(find out keys.h 2>/dev/null)"
done
"$programs/build-texts" "$assets/Texts" --check || fail "the game's own texts"

# The waypoints: the help, and a map described in a content folder of the developer's own, by its path.
[[ $("$programs/build-waypoints" --help) == *"Usage: build-waypoints"*MAP* ]] || fail "build-waypoints --help"
mkdir -p mine/Maps waypoints
cp "$assets/Maps/Beginer.xml" mine/Maps/MyFarm.xml
"$programs/build-waypoints" waypoints mine/Maps/MyFarm.xml || fail "a map of its own by its path"
[[ -s waypoints/MyFarm.xml ]] || fail "no waypoints for MyFarm"
"$programs/build-waypoints" --assets mine waypoints MyFarm || fail "a map of its own in --assets"
said=$("$programs/build-waypoints" waypoints mine/MyFarm.xml 2>&1) && fail "a description outside a Maps folder"
[[ $said == *Maps/NAME.xml* ]] || fail "a description outside a Maps folder: $said"
"$programs/build-waypoints" waypoints NoSuchMap 2>/dev/null && fail "a map that is not there"
# A property list edit that is ended while it writes its temporary file removes it, and leaves the file whole.
{
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>Big</key>\n\t<data>\n'
    head -c 9000000 /dev/zero | base64 -w 76
    printf '\t</data>\n</dict>\n</plist>\n'
} >Big.plist
caught=0
for round in $(seq 60); do
    "$programs/henhouse-buildtool" plist-set Big.plist "Key$round" string x &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        if compgen -G '.Big.plist.?*' >/dev/null; then
            kill -TERM "$pid" 2>/dev/null && caught=$((caught + 1))
            break
        fi
    done
    wait "$pid" 2>/dev/null || true
    if compgen -G '.Big.plist.?*' >/dev/null; then fail "an edit ended while writing left $(ls -A)"; fi
    ((caught < 5)) || break
done
((caught >= 5)) || fail "only $caught edits were ended while writing"
"$programs/henhouse-buildtool" plist-show Big.plist >/dev/null || fail "the edits that were ended damaged the file"
echo "build tools: fine"

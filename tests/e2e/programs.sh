#!/usr/bin/env bash
# How the programs start, refuse and end, as a shell sees it.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
assets=$(realpath "$(dirname "$0")/../assets")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME=$work/xdg ALSOFT_DRIVERS=null

game=("$programs/henhouse" --assets "$assets")
drive=("$programs/henhouse-drive" --assets "$assets" --scene Form --script -)

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# refuses TEXT COMMAND...: the command fails with one line, which holds the text.
refuses() {
    local text=$1
    shift
    said=$(timeout 120 "$@" 2>&1) && fail "$* succeeded"
    [[ $said == *"$text"* && $said != *$'\n'* ]] || fail "$* said: $said"
}

# cannot_start TEXT COMMAND...: the game refuses so, and asks its failure window to show the same words.
cannot_start() {
    rm -f window.txt
    HENHOUSE_FAILURE_WINDOW=$work/window.txt refuses "$@"
    [[ -f window.txt && $(<window.txt) == "Henhouse cannot start"$'\n'"${said#henhouse: }" ]] ||
        fail "$* showed: $(cat window.txt 2>/dev/null)"
}

[[ $("${game[@]}" --version) == "henhouse "[0-9]* ]] || fail --version
[[ $("${game[@]}" --help) == *--data-dir* ]] || fail --help
# The debug page's port is a whole number, and the page cannot serve a game that a script plays.
for port in abc 27303x 70000 -1; do
    refuses 'not a port from 0 to 65535' "$programs/henhouse-dev" --no-window --debug-ui "$port"
done
refuses 'excludes' "$programs/henhouse-dev" --no-window --debug-ui 0 --script /dev/null
refuses --bogus "${game[@]}" --bogus
refuses WxH "${game[@]}" --size 0x720
refuses --seed "${game[@]}" --seed many
cannot_start 'no scene "nowhere"' "${game[@]}" --scene nowhere
cannot_start "cannot write" "${game[@]}" --data-dir /dev/null/profile

# A save that cannot be read stops the game, named with the reason, and stays as it was. A link to itself cannot be
# read even by root; a file without read access only by others.
mkdir unreadable
ln -s SummonerLevel.txt unreadable/SummonerLevel.txt
cannot_start "unreadable/SummonerLevel.txt: Too many levels of symbolic links" "${game[@]}" --data-dir unreadable
if ((EUID != 0)); then
    rm unreadable/SummonerLevel.txt
    echo "3,1" >unreadable/SummonerLevel.txt
    chmod 000 unreadable/SummonerLevel.txt
    cannot_start "unreadable/SummonerLevel.txt: Permission denied" "${game[@]}" --data-dir unreadable
    chmod 600 unreadable/SummonerLevel.txt
fi
[[ $(find unreadable -mindepth 1 ! -name .lock | wc -l) == 1 ]] || fail "the folder changed: $(ls -A unreadable)"
cannot_start "no display" "${game[@]}" --scene Form
cannot_start "cannot open the display" env DISPLAY=no-such-display "${game[@]}" --scene Form
cannot_start "no OpenGL ES 3" env SDL_VIDEODRIVER=dummy "${game[@]}" --scene Form
refuses "cannot read absent.script" "$programs/henhouse-drive" --script absent.script
refuses "stdin:2: tap Nothing" "${drive[@]}" <<<$'wait 1\ntap Nothing'

"${drive[@]}" --size 320x200 <<<"shot form.png"
[[ -s form.png ]] || fail "no picture was saved"
[[ -d xdg/henhouse ]] || fail "the XDG data folder was not used"

# A running game keeps others off its folder; a killed one does not.
coproc first { exec "${drive[@]}"; }
running=$!
echo dump >&"${first[1]}"
read -r -t 120 <&"${first[0]}"
cannot_start "already using" "${game[@]}" --scene Form
{ kill -KILL "$running" && wait "$running"; } 2>/dev/null || true
"${drive[@]}" </dev/null

# In a window the game runs until it is told to end, and then ends well.
# Leaks are not sought: Mesa is unloaded with the window and loses two blocks, which no suppression can name by then.
# shellcheck disable=SC2016
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 timeout 120 xvfb-run --auto-servernum bash -c '
    "$@" & game=$!
    timeout 60 xdotool search --sync --onlyvisible --name Henhouse >/dev/null
    shown=$?
    kill -TERM $game && wait $game && exit $shown' - "${game[@]}" --scene Form || fail "the game in a window"

#!/usr/bin/env bash
# online-chest-date.sh PROGRAMS [HOST]: a game on the machine's date, as one in a window keeps it, wins a chest in an
# online match and starts to unlock it, against a henhouse-peer on HOST (default 127.0.0.26) that keeps the machine's
# date too (--real-date). The drive's games start at a date of their own, so the script first moves the game on to
# the machine's date. The chest must then take its hours to unlock, as the backend judges it: the lobby shows its
# countdown and no "Open" that the backend would refuse. The test is skipped when the machine's date is not within a
# year after the drive's start. Pictures and what the game and the peer said go to shots/online-chest-date/.
set -euo pipefail
programs=$(realpath "${1:?folder of the programs}")
host=${2:-127.0.0.26}
tree=$(realpath "$(dirname "$0")/../..")
scripts=$tree/tests/e2e/online-chest-date
work=$(mktemp -d)
shots=$programs/../shots/online-chest-date
mkdir -p "$shots"
keep_output="*.out"
source "$tree/tests/e2e/online-peers.bash"
# Both sides count the date in UTC, as the drive's games do.
export TZ=UTC

# The hours from the drive's start (noon of 10 June 2026) to now, as the drive's `later` takes them.
hours=$(awk -v now="$(date -u +%s)" -v start="$(date -u -d '2026-06-10 12:00:00' +%s)" \
    'BEGIN { printf "%.4f", (now - start) / 3600 }')
if ! awk -v h="$hours" 'BEGIN { exit !(h > 0 && h < 24 * 366) }'; then
    echo "the machine's date is not within a year after the drive's start; skipped"
    exit 77
fi

start_peer hen "$host" --real-date --match-port 20127 --stand-ins --settle-after 20
{
    echo "later $hours"
    cat "$scripts/hen.script"
} >"$work/hen.script"
status=0
drive "$shots" "$work/hen.script" hen "$host" || status=$?
stop_peers
if ((status != 0)); then
    echo "the game said:" >&2
    tail -n 30 "$work/hen.out" >&2
    echo "the peer said:" >&2
    cat "$work/hen-peer.out" >&2
    exit 1
fi
echo "the game on the machine's date unlocked its chest against the peer's"

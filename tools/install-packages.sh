#!/usr/bin/env bash
# Installs what is missing of packages.txt: "game" for building and playing, "all" for the tests too.
set -euo pipefail
list="$(dirname "$0")/../packages.txt"

last='$'
[[ ${1:?game or all} == all ]] || last='/^# Tests/'
mapfile -t wanted < <(sed -n "1,${last}p" "$list" | grep '^[a-z]')

if ! grep -qsx 'VERSION_CODENAME=bookworm' /etc/os-release; then
    echo "This is not Debian 12, so nothing is installed. The build needs your system's equivalents of:" >&2
    echo "${wanted[*]}" | fold -s >&2
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] || missing+=("$package")
done
((${#missing[@]} > 0)) || exit 0

as_root=()
if ((EUID != 0)); then
    if ! command -v sudo >/dev/null; then
        echo "As root, run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "Installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq >&2
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2

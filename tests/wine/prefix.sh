#!/usr/bin/env bash
# Makes a fresh Wine prefix for a test: prefix.sh WINE_DIR NEW_PREFIX
# wineboot takes seconds and fills hundreds of MB, so it runs once per build tree, into
# WINE_DIR/template; each new prefix is a clone of it: hard links for the system files,
# which Wine only reads, real copies of the registry files and everything at the top.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"
dir=$1
new=$2
template=$dir/template
mkdir -p "$dir"

exec 9>"$dir/template.lock"
flock 9
version=$(wine --version 2>/dev/null)
if [ "$(cat "$template/.tintora-wine-version" 2>/dev/null)" != "$version" ]; then
    rm -rf "$template"
    # Bounded, as every call into Wine: a hung wineboot fails the tests that need it.
    WINEPREFIX=$template timeout 600 wine wineboot -i >/dev/null 2>&1 ||
        { echo "wineboot failed or did not end within 600 s" >&2; exit 1; }
    # Stopping the server makes it write the registry files.
    WINEPREFIX=$template wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX=$template timeout 120 wineserver -w
    [ -s "$template/user.reg" ] || { echo "wineboot made no user.reg in $template" >&2; exit 1; }
    echo "$version" >"$template/.tintora-wine-version"
fi
flock -u 9

mkdir -p "$new"
cp -a "$template/dosdevices" "$new/"
cp -al "$template/drive_c" "$new/" 2>/dev/null || cp -a "$template/drive_c" "$new/"
find "$template" -maxdepth 1 -type f -exec cp -p {} "$new/" \;

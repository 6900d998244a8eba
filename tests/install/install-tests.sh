#!/usr/bin/env bash
# Tintora installed like a desktop program: into a temp prefix, and as a Debian package
# built once from the test build tree.
#   install-tests.sh prefix BUILD_DIR WORK_DIR          cmake --install into WORK_DIR/prefix
#   install-tests.sh layout WORK_DIR APP_ID             the files are where the layout says
#   install-tests.sh validate WORK_DIR APP_ID           desktop entry, AppStream data, man page
#   install-tests.sh version WORK_DIR VERSION_LINE      the installed tintora --version
#   install-tests.sh user-folder WORK_DIR               read-only program folders go to XDG_DATA_HOME
#   install-tests.sh package BUILD_DIR WORK_DIR         cpack, reusing the build tree
#   install-tests.sh deb WORK_DIR DEB_NAME APP_ID VERSION_LINE
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Runs the program as a user would, with nothing of the test's environment: a temp home
# and data folder, no display, no TINTORA_HOME.
run_tintora() {
    local exe=$1 home=$2
    shift 2
    mkdir -p "$home/run"
    chmod 700 "$home/run"
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/data" \
        XDG_RUNTIME_DIR="$home/run" WINEPREFIX="$home/wine" LANG=C.UTF-8 "$exe" "$@"
}

# Starts the program as a user would, with no display: it makes its folder ready, then ends
# with status 1 and says why on its last line.
start_without_display() {
    local status=0 err
    err=$(run_tintora "$@" 2>&1 >/dev/null) || status=$?
    [ "$status" -eq 1 ] || fail "$1 ended with status $status, not 1: $err"
    [ "$(tail -n 1 <<<"$err")" = "$no_display" ] || fail "$1 did not say there is no display: $err"
}
no_display="Tintora: there is no display to show the window on. Give a command to run without it (see --help)."

# On Linux the window is a library of its own, below the prefix's lib folder.
window_library() {
    find "$1" -path '*/lib*/tintora/tintora-window.so'
}

expect_files() {
    local root=$1
    shift
    for f in "$@"; do
        [ -e "$root/$f" ] || fail "$f is missing under $root"
    done
}

# The same names in two folders, and the same bytes.
same_folder() {
    diff -r "$1" "$2" >/dev/null || fail "$2 differs from $1"
}

case $1 in
prefix)
    build=$2 work=$3
    rm -rf "$work/prefix"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    ;;
layout)
    prefix=$2/prefix id=$3
    expect_files "$prefix" bin/tintora share/applications/"$id".desktop \
        share/metainfo/"$id".metainfo.xml share/man/man1/tintora.1.gz \
        share/icons/hicolor/scalable/apps/"$id".svg
    [ -x "$prefix/bin/tintora" ] || fail "bin/tintora is not executable"
    [ -n "$(window_library "$prefix")" ] || fail "the window's library is not below lib*/tintora"
    for size in 16 32 48; do
        png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            fail "$png is not a $size x $size PNG: $(file -b "$png")"
    done
    src=$(cd "$(dirname "$0")/../.." && pwd)
    same_folder "$src/presets" "$prefix/share/tintora/Presets"
    same_folder "$src/help" "$prefix/share/tintora/Help"
    ;;
validate)
    prefix=$2/prefix id=$3
    desktop-file-validate "$prefix/share/applications/$id.desktop"
    grep -qx "Categories=Utility;" "$prefix/share/applications/$id.desktop" ||
        fail "the desktop entry is not in Utility"
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
    warnings=$(zcat "$prefix/share/man/man1/tintora.1.gz" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "man page: $warnings"
    ;;
version)
    work=$2 expected=$3
    out=$(run_tintora "$work/prefix/bin/tintora" "$work/version-home" --version)
    [ "$out" = "$expected" ] || fail "--version printed '$out', not '$expected'"
    ;;
user-folder)
    work=$2
    prefix=$work/prefix
    shipped=$prefix/share/tintora/Presets
    home=$work/user-home
    rm -rf "$home"
    chmod a-w "$prefix/bin"
    trap 'chmod u+w "$prefix/bin"' EXIT
    start_without_display "$prefix/bin/tintora" "$home"
    folder=$home/data/tintora
    same_folder "$shipped" "$folder/Presets"
    [ "$(ls -A "$prefix/bin")" = tintora ] || fail "something was written beside the program"

    # The user's edits and deletions stay at the next start.
    rm "$folder/Presets/night.ini"
    printf '[Preset]\r\nBack_Color=255\r\n' >"$folder/Presets/paper.ini"
    start_without_display "$prefix/bin/tintora" "$home"
    [ ! -e "$folder/Presets/night.ini" ] || fail "a deleted preset came back"
    [ "$(cat "$folder/Presets/paper.ini")" = $'[Preset]\r\nBack_Color=255\r' ] ||
        fail "an edited preset was copied over"

    # A program that is not installed: beside itself while it may write there, else in
    # the user's folder (with no presets to copy).
    portable=$work/portable
    rm -rf "$portable" "$work/portable-home"
    mkdir -p "$portable"
    cp "$prefix/bin/tintora" "$(window_library "$prefix")" "$portable/"
    start_without_display "$portable/tintora" "$work/portable-home"
    [ ! -e "$work/portable-home/data/tintora" ] || fail "a portable program used the user's folder"
    chmod a-w "$portable"
    trap 'chmod u+w "$prefix/bin" "$portable"' EXIT
    start_without_display "$portable/tintora" "$work/portable-home"
    chmod u+w "$portable"
    [ -d "$work/portable-home/data/tintora" ] || fail "a read-only program folder was not moved"
    ;;
package)
    build=$2 work=$3
    rm -rf "$work/deb"
    cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null
    ;;
deb)
    work=$2 deb=$work/deb/$3 id=$4 expected=$5
    info=$(dpkg-deb --info "$deb")
    for field in "Package: tintora" "Architecture: $(dpkg --print-architecture)" "Section: utils"; do
        grep -q "^ $field\$" <<<"$info" || fail "the package has no '$field'"
    done
    # shlibdeps: the Qt libraries the program links are named with their versions.
    grep -Eq "^ Depends: .*libqt6widgets6 \(>= [0-9.]+\)" <<<"$info" ||
        fail "the package does not depend on the Qt libraries"
    contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
    for f in ./usr/bin/tintora ./usr/share/applications/"$id".desktop \
        ./usr/share/metainfo/"$id".metainfo.xml ./usr/share/man/man1/tintora.1.gz \
        ./usr/share/icons/hicolor/16x16/apps/"$id".png ./usr/share/icons/hicolor/32x32/apps/"$id".png \
        ./usr/share/icons/hicolor/48x48/apps/"$id".png ./usr/share/icons/hicolor/scalable/apps/"$id".svg \
        ./usr/share/tintora/Presets/night.ini ./usr/share/tintora/Help/index.html; do
        grep -qxF "$f" <<<"$contents" || fail "the package does not hold $f"
    done
    rm -rf "$work/unpacked"
    dpkg -x "$deb" "$work/unpacked"
    out=$(run_tintora "$work/unpacked/usr/bin/tintora" "$work/unpacked-home" --version)
    [ "$out" = "$expected" ] || fail "the unpacked --version printed '$out', not '$expected'"
    ;;
*)
    echo "usage: $0 prefix|layout|validate|version|user-folder|package|deb ..." >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Prints the folder of a Qt 6.4.2 for Windows (static, MinGW-w64) to build Tintora with,
# the first of:
#   1. QT_DIR_GIVEN (the first argument) or the environment's TINTORA_QT_WINDOWS;
#   2. shared/qt-windows/qt-6.4.2-mingw-w64-static.tar.xz in the nearest folder above the
#      source tree that has one (../shared beside a clone, ../../shared beside a folder of
#      worktrees), else the copy the repository carries in third_party/qt-windows/ (so a
#      clone anywhere, on any machine, has one), checked against its .sha256 and unpacked
#      once into BUILD_DIR/qt-windows;
#   3. a copy built from source earlier on this machine, in
#      ${XDG_CACHE_HOME:-~/.cache}/tintora/qt-6.4.2-mingw-w64-static;
#   4. else that copy is built now (build-qt-windows.sh, about 40 minutes on two cores).
#   find-qt-windows.sh QT_DIR_GIVEN SOURCE_DIR BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
given=${1:-${TINTORA_QT_WINDOWS:-}}
src=$2
build=$3
name=qt-6.4.2-mingw-w64-static
toolchain=lib/cmake/Qt6/qt.toolchain.cmake

usable() { [ -f "$1/$toolchain" ] && [ -f "$1/mingw.cmake" ]; }

if [ -n "$given" ]; then
    usable "$given" || { echo "No Qt for Windows in $given (no $toolchain)" >&2; exit 1; }
    realpath "$given"
    exit 0
fi

archive=
dir=$(realpath "$src")
while [ "$dir" != / ]; do
    dir=$(dirname "$dir")
    if [ -f "$dir/shared/qt-windows/$name.tar.xz" ]; then
        archive=$dir/shared/qt-windows/$name.tar.xz
        break
    fi
done
[ -n "$archive" ] || [ ! -f "$src/third_party/qt-windows/$name.tar.xz" ] ||
    archive=$(realpath "$src/third_party/qt-windows/$name.tar.xz")
if [ -n "$archive" ]; then
    unpacked=$build/qt-windows
    sum=$(cut -d' ' -f1 "$archive.sha256" 2>/dev/null || true)
    if ! usable "$unpacked" || [ "$(cat "$unpacked/.tintora-sha256" 2>/dev/null)" != "$sum" ]; then
        echo "Unpacking $(realpath "$archive") into $unpacked" >&2
        [ -z "$sum" ] || echo "$sum  $archive" | sha256sum -c --quiet - >&2 ||
            { echo "$archive does not match its .sha256" >&2; exit 1; }
        rm -rf "$unpacked"
        mkdir -p "$build"
        tar -xJf "$archive" -C "$build"
        echo "$sum" >"$unpacked/.tintora-sha256"
    fi
    realpath "$unpacked"
    exit 0
fi

cache=${XDG_CACHE_HOME:-$HOME/.cache}/tintora
built=$cache/$name
mkdir -p "$cache"
# One build per machine, also when two trees ask at once.
exec 9>"$cache/$name.lock"
flock 9
if ! usable "$built" || [ ! -f "$built/.tintora-complete" ]; then
    echo "No ready Qt for Windows (no $name.tar.xz in shared/qt-windows/ above $src" \
        "or in its third_party/qt-windows/):" \
        "building it from source into $built." >&2
    echo "This takes about 40 minutes on two cores, once per machine; the log is $built.log." >&2
    rm -rf "$built"
    if ! nice "$here/build-qt-windows.sh" "$built" "$cache/$name.build" >"$built.log" 2>&1; then
        echo "Building Qt for Windows failed; the end of $built.log:" >&2
        tail -n 30 "$built.log" >&2
        exit 1
    fi
    rm -rf "$cache/$name.build"
    touch "$built/.tintora-complete"
fi
echo "$built"

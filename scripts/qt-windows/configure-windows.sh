#!/usr/bin/env bash
# Configures a CMake tree that builds the whole of Tintora for Windows: MinGW-w64 and a
# static Qt for Windows, found (or built) by find-qt-windows.sh.
#   configure-windows.sh SOURCE_DIR WORK_DIR QT_DIR RENDER_ICON [cmake arguments]
# The tree is WORK_DIR/app; an unpacked Qt goes to WORK_DIR/qt-windows. QT_DIR may be empty;
# RENDER_ICON is the build machine's render_icon, which draws the program's .ico.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
src=$(realpath "$1")
work=$(realpath -m "$2")
qt=$("$here/find-qt-windows.sh" "$3" "$src" "$work")
render=$(realpath "$4")
shift 4
tree=$work/app
# -O2, as in the other trees: at -O3 MinGW's GCC 12 warns falsely (-Wrestrict) in the
# standard library's string code, which stops a build with warnings as errors.
args=(-DTINTORA_HOST_RENDER_ICON="$render" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" "$@")
# The toolchain only counts on the first configure: a tree made with another Qt starts anew.
if [ ! -f "$tree/CMakeCache.txt" ] || [ "$(cat "$tree/.tintora-qt" 2>/dev/null)" != "$qt" ]; then
    rm -rf "$tree"
    args+=(-DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
        -DQT_CHAINLOAD_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake"
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
fi
cmake -S "$src" -B "$tree" "${args[@]}" >/dev/null
echo "$qt" >"$tree/.tintora-qt"

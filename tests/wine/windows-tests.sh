#!/usr/bin/env bash
# The core library and its tests built for Windows with MinGW-w64 and run under Wine.
#   windows-tests.sh build SOURCE_DIR BUILD_DIR BUILD_TYPE WERROR [LAUNCHER]
#   windows-tests.sh run BUILD_DIR WINE_DIR [gtest arguments]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-env.sh"

case $1 in
build)
    src=$2 build=$3
    args=(-DCMAKE_BUILD_TYPE="$4" -DTINTORA_WERROR="$5" -DTINTORA_BUILD_GUI=OFF)
    [ -n "${6:-}" ] && args+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$6" -DCMAKE_C_COMPILER_LAUNCHER="$6")
    # The toolchain only counts on the first configure; CMake warns when it is given again.
    [ -f "$build/CMakeCache.txt" ] || args+=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake")
    cmake -S "$src" -B "$build" "${args[@]}" >/dev/null
    cmake --build "$build" -j"$(nproc)"
    ;;
run)
    build=$2 winedir=$3
    shift 3
    mkdir -p "$winedir"
    prefix=$(mktemp -d "$winedir/windows-tests.XXXXXX")
    cleanup() {
        WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
        WINEPREFIX=$prefix timeout 120 wineserver -w >/dev/null 2>&1 || true
        # Wine leaves the stopped server's folder behind, named after the prefix folder.
        root=$(cat "$prefix/wineserver" 2>/dev/null || true)
        if [ -n "$root" ] && [ "${root#*/}" = "$root" ]; then
            rm -rf "/tmp/$root/$(printf 'server-%x-%x' $(stat -c '%d %i' "$prefix"))"
        fi
        rm -rf "$prefix"
    }
    trap cleanup EXIT
    "$here/prefix.sh" "$winedir" "$prefix"
    wine64=$(command -v wine64 || echo /usr/lib/wine/wine64)
    WINEPREFIX=$prefix "$wine64" "$build/tests/core_tests.exe" --gtest_color=no "$@"
    ;;
*)
    echo "usage: $0 build|run ..." >&2
    exit 2
    ;;
esac

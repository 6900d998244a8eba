#!/usr/bin/env bash
# Builds Qt 6.4.2 for Windows from source: static, for x86_64-w64-mingw32 (posix threads),
# with the build machine's own Qt 6.4.2 tools (moc, rcc, uic). About 40 minutes on two
# cores; the result is about 110 MB.
#   build-qt-windows.sh PREFIX [WORKDIR]
# qtbase is Debian's qt6-base 6.4.2 source and qtsvg Debian's qt6-svg 6.4.2 source (the
# same release as Qt's own), both fetched with apt-get source; a machine whose apt has no
# deb-src line gets one for Debian's own archive. TINTORA_QTSVG_SOURCE may name an
# unpacked qtsvg 6.4.2 source folder to use instead of Debian's.
# Needs: cmake ninja-build g++-mingw-w64-x86-64 qt6-base-dev qt6-base-dev-tools dpkg-dev.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
prefix=$(realpath -m "$1")
work=$(realpath -m "${2:-$prefix.build}")
mkdir -p "$work/src"

fetch() {  # fetch PACKAGE VERSION: unpacks the source into $work/src, prints its folder
    local package=$1 version=$2 dir
    dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-*" | head -n1)
    if [ -z "$dir" ]; then
        (cd "$work/src" && apt-get source -qq "$package=$version" >&2) || return 1
        dir=$(find "$work/src" -maxdepth 1 -type d -name "$package-*" | head -n1)
    fi
    echo "$dir"
}

# apt-get source reads Debian's source lists, which a fresh machine's apt may not have.
if ! apt-get source --print-uris -qq qt6-base >/dev/null 2>&1; then
    sources=/etc/apt/sources.list.d/debian.sources
    [ -f "$sources" ] || { echo "no deb-src line for apt and no $sources to copy one from" >&2; exit 1; }
    echo "Adding Debian's source lists to apt (/etc/apt/sources.list.d/tintora-deb-src.sources)" >&2
    sed 's/^Types: deb$/Types: deb-src/' "$sources" >/etc/apt/sources.list.d/tintora-deb-src.sources
    apt-get update -qq
fi
base=$(fetch qt6-base 6.4.2+dfsg-10) || { echo "apt-get source qt6-base failed" >&2; exit 1; }
svg=${TINTORA_QTSVG_SOURCE:-}
if [ -z "$svg" ]; then
    svg=$(fetch qt6-svg 6.4.2-2) || {
        echo "apt-get source qt6-svg failed; TINTORA_QTSVG_SOURCE may name an unpacked qtsvg" \
            "6.4.2 source folder instead" >&2
        exit 1
    }
fi

cat >"$work/mingw.cmake" <<'TC'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
TC
# Debian's source leaves out the Wacom tablet headers (src/3rdparty/wintab), so tablet
# events are off. Qt 6.4.2 still compiles a dynamic-OpenGL branch of the Windows plugin
# with OpenGL off: the patch guards it.
patch -N -p1 -d "$base" <"$here/qtbase-no-opengl.patch" || true
cmake -G Ninja -S "$base" -B "$work/qtbase" \
  -DCMAKE_TOOLCHAIN_FILE="$work/mingw.cmake" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON \
  -DFEATURE_tabletevent=OFF -DFEATURE_icu=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
ninja -C "$work/qtbase"
ninja -C "$work/qtbase" install
"$prefix/bin/qt-cmake" -G Ninja -S "$svg" -B "$work/qtsvg" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DCMAKE_BUILD_TYPE=Release
ninja -C "$work/qtsvg"
ninja -C "$work/qtsvg" install
cp "$work/mingw.cmake" "$prefix/mingw.cmake"
# Qt's toolchain file chain-loads the compiler's: point it at the copy inside the prefix,
# so that the prefix can be moved.
sed -i "s#\"$work/mingw.cmake\"#\"\${CMAKE_CURRENT_LIST_DIR}/../../../mingw.cmake\"#" \
  "$prefix/lib/cmake/Qt6/qt.toolchain.cmake"

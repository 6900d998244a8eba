#!/usr/bin/env bash
# Packs a Windows build of Tintora (a build tree with tintora.exe) for Windows users:
#   make-packages.sh BUILD_DIR OUT_DIR
# OUT_DIR/tintora_<version>_win64.zip: a portable folder, Tintora\ with tintora.exe,
#   Presets\ and Help\, which keeps its own files beside the program;
# OUT_DIR/tintora_<version>_setup.exe: an NSIS installer of the installed layout
#   (bin\tintora.exe, share\tintora\), which keeps the user's files in %APPDATA%\tintora.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
out=$(realpath -m "$2")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "no project version in $build/CMakeCache.txt" >&2; exit 1; }
[ -f "$build/tintora.exe" ] || { echo "no tintora.exe in $build" >&2; exit 1; }
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$out"

# The portable folder: the build places the shipped presets and help pages beside the exe.
mkdir -p "$stage/zip/Tintora"
x86_64-w64-mingw32-strip -o "$stage/zip/Tintora/tintora.exe" "$build/tintora.exe"
cp -r "$build/Presets" "$build/Help" "$stage/zip/Tintora/"
zip="$out/tintora_${version}_win64.zip"
rm -f "$zip"
(cd "$stage/zip" && zip -qr -X "$zip" Tintora)

# The installer: the tree that cmake --install lays out, and the lines that remove it.
cmake --install "$build" --prefix "$stage/install" --strip >/dev/null
{
    (cd "$stage/install" && find . -type f | sort) | sed 's#^\./##; s#/#\\#g; s#.*#    Delete "$INSTDIR\\&"#'
    (cd "$stage/install" && find . -mindepth 1 -type d | sort -r) | sed 's#^\./##; s#/#\\#g; s#.*#    RMDir "$INSTDIR\\&"#'
} >"$stage/files.nsh"
setup="$out/tintora_${version}_setup.exe"
makensis -V2 -DVERSION="$version" -DSTAGE="$stage/install" -DFILES="$stage/files.nsh" \
    -DICON="$build/packaging/tintora.ico" -DOUTFILE="$setup" "$here/tintora.nsi"
echo "$zip"
echo "$setup"

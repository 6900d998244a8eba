#!/usr/bin/env bash
# Builds Tintora with warnings as errors and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
launcher=()
# Lets a fresh clone in another folder reuse earlier compilations.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# CI sets TINTORA_REQUIRE_WINE=ON: the Wine tests then fail where they would be skipped.
cmake "${launcher[@]}" -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTORA_WERROR=ON \
    -DTINTORA_REQUIRE_WINE="${TINTORA_REQUIRE_WINE:-OFF}" >/dev/null
cmake --build build-test -j"$(nproc)"
cd build-test
ctest --output-on-failure -j"$(nproc)" "$@"

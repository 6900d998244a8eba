#!/usr/bin/env bash
# Builds Tintora (Release) and starts it. Without WINEPREFIX it opens the demo prefix: a
# copy of demo/ made once in build/demo, so that runs never change the repository.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake "${launcher[@]}" -S . -B build -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -z "${WINEPREFIX:-}" ]; then
    if [ ! -d build/demo ]; then
        cp -r demo build/demo
        # The demo's program folder holds the presets that ship with the program.
        mkdir -p build/demo/Presets
        cp presets/*.ini build/demo/Presets/
    fi
    # The help pages as they are now, where the program looks for them.
    mkdir -p build/demo/Help
    cp -r help/. build/demo/Help/
    export WINEPREFIX="$PWD/build/demo"
    export TINTORA_HOME="${TINTORA_HOME:-$PWD/build/demo}"
fi
exec build/tintora "$@"

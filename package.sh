#!/usr/bin/env bash
# Builds Tintora's packages (Release):
#   ./package.sh           the Debian package build/tintora_<version>_<arch>.deb
#   ./package.sh windows   build-windows/tintora_<version>_win64.zip (portable) and
#                          build-windows/tintora_<version>_setup.exe (installer)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
case ${1:-deb} in
deb)
    scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    cmake "${launcher[@]}" -S . -B build -DCMAKE_BUILD_TYPE=Release -DTINTORA_BUILD_TESTS=OFF >/dev/null
    cmake --build build -j"$(nproc)" --target package
    ;;
windows)
    scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    # The build machine's own render_icon draws the program's icon.
    cmake "${launcher[@]}" -S . -B build-windows/host -DCMAKE_BUILD_TYPE=Release \
        -DTINTORA_BUILD_TESTS=OFF >/dev/null
    cmake --build build-windows/host -j"$(nproc)" --target render_icon
    scripts/qt-windows/configure-windows.sh . build-windows "${TINTORA_QT_WINDOWS:-}" \
        build-windows/host/packaging/render_icon -DCMAKE_BUILD_TYPE=Release \
        -DTINTORA_BUILD_TESTS=OFF "${launcher[@]}"
    cmake --build build-windows/app -j"$(nproc)" --target tintora
    packaging/windows/make-packages.sh build-windows/app build-windows
    ;;
*)
    echo "usage: $0 [deb|windows]" >&2
    exit 2
    ;;
esac

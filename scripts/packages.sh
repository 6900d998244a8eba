# The Debian packages each command needs; sourced by run.sh, test.sh, package.sh and bench.sh.
BUILD_PACKAGES=(cmake g++ make ccache qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-wine)
# The Debian package: dpkg-shlibdeps finds its dependencies, with file's help.
PACKAGE_PACKAGES=(dpkg-dev file)
# The Windows program and its packages: MinGW-w64, the portable zip (unzip for its test)
# and the NSIS installer.
# dpkg-dev and ninja fetch and build Qt for Windows from source where no ready copy exists.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64 zip unzip nsis dpkg-dev ninja-build)
# googletest also brings the sources that the Windows build compiles; the Windows build
# and the checks against Wine need MinGW-w64 and Wine, and the Windows program's window a
# virtual X display (Xvfb) that xdotool and xwininfo look at. The installed program's files
# are checked with the desktop's own validators and groff. clang builds the sanitizer tree
# and the fuzzers; libFuzzer and the sanitizers' run-time libraries come with libclang-rt.
TEST_PACKAGES=(libgtest-dev googletest wine wine64 xvfb xdotool x11-utils
    desktop-file-utils appstream groff-base "${PACKAGE_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"
    clang libclang-rt-14-dev)
# ./bench.sh measures the window's first paint on a virtual X display.
BENCH_PACKAGES=(xvfb)

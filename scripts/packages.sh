# The Debian packages each command needs; sourced by run.sh, test.sh, package.sh and bench.sh.
BUILD_PACKAGES=(cmake g++ make ccache qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-wine)
# The Debian package: dpkg-shlibdeps finds its dependencies, with file's help.
PACKAGE_PACKAGES=(dpkg-dev file)
# googletest also brings the sources that the Windows build compiles; the Windows build
# and the checks against Wine need MinGW-w64 and Wine. The installed program's files are
# checked with the desktop's own validators and groff. clang builds the sanitizer tree and
# the fuzzers; libFuzzer and the sanitizers' run-time libraries come with libclang-rt.
TEST_PACKAGES=(libgtest-dev googletest g++-mingw-w64-x86-64 wine wine64
    desktop-file-utils appstream groff-base "${PACKAGE_PACKAGES[@]}" clang libclang-rt-14-dev)
# ./bench.sh measures the window's first paint on a virtual X display.
BENCH_PACKAGES=(xvfb)

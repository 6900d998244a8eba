# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make ccache qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-wine)
# googletest also brings the sources that the Windows build compiles; the Windows build
# and the checks against Wine need MinGW-w64 and Wine.
TEST_PACKAGES=(libgtest-dev googletest g++-mingw-w64-x86-64 wine wine64)

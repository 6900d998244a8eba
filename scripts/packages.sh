# The Debian packages each command needs; sourced by run.sh and test.sh.
BUILD_PACKAGES=(cmake g++ make ccache qt6-base-dev qt6-svg-dev libgl-dev fonts-dejavu-core fonts-wine)
TEST_PACKAGES=(libgtest-dev googletest)

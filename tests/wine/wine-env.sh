# Sourced by the scripts here: Wine without a display, without messages, without the
# Mono and Gecko installers that wineboot would otherwise offer. The same environment as
# the program's own calls into Wine (src/core/registry/posix/WineEnvironment.cpp).
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
# Wine turns Windows file names into Unix ones through the locale: without a UTF-8 one,
# a test can't create a file or folder with a non-ASCII name.
export LC_ALL=C.UTF-8

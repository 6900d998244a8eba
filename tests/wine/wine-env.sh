# Sourced by the scripts here: Wine without a display, without messages, without the
# Mono and Gecko installers that wineboot would otherwise offer.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY

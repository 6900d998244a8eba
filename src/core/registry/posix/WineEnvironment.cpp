/*
 * Lists the environment changes every wine call starts with: the prefix to act on, plus the
 * settings that keep Wine quiet and windowless.
 */
#include "core/registry/posix/WineEnvironment.h"

namespace tintora {

EnvironmentChanges wineEnvironment(const std::filesystem::path& prefixFolder) {
    // DISPLAY and WAYLAND_DISPLAY have no value, unlike the variables set to text.
    return {
        {"WINEPREFIX", prefixFolder.string()},   {"WINEDEBUG", "-all"},
        {"WINEDLLOVERRIDES", "mscoree,mshtml="}, {"DISPLAY", std::nullopt},
        {"WAYLAND_DISPLAY", std::nullopt},       {"LC_ALL", "C.UTF-8"},
    };
}

}  // namespace tintora

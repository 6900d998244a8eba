/*
 * A display server counts as named when DISPLAY or WAYLAND_DISPLAY holds a non-empty value.
 */
#include "core/platform/DisplayServer.h"

#include <cstdlib>

namespace tintora {

namespace {

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool displayServerNamed() {
    return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace tintora

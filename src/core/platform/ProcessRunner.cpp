/*
 * Formats a duration for messages: whole seconds with no decimal, otherwise one decimal, so 2300
 * ms gives "2.3 s".
 */
#include "core/platform/ProcessRunner.h"

#include <cstdio>

namespace tintora {

std::string secondsText(std::chrono::milliseconds duration) {
    const long long ms = duration.count();
    char text[32];
    if (ms % 1000 == 0)
        std::snprintf(text, sizeof text, "%lld s", ms / 1000);
    else
        std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

}  // namespace tintora

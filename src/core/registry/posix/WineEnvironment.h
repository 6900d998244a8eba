#pragma once

#include <filesystem>

#include "core/platform/ProcessRunner.h"

namespace tintora {

// How a program of Wine's runs for a prefix, the same for Tintora and for its tests (the
// test scripts in tests/wine set the same in wine-env.sh): no debug output; no display,
// so no window opens and no crash dialog waits for a click; no offer to install Mono or
// Gecko; and a UTF-8 locale, through which Wine turns the file names in arguments into
// Windows names.
EnvironmentChanges wineEnvironment(const std::filesystem::path& prefixFolder);

}  // namespace tintora

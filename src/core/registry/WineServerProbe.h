#pragma once

#include <filesystem>

namespace tintora {

// True while a wineserver runs for the Wine prefix in `prefixFolder`. Such a server holds
// the prefix's registry in memory and writes it back over user.reg when it exits, so a
// change made to the file meanwhile would be lost. Always false where Wine does not run.
bool wineServerRunning(const std::filesystem::path& prefixFolder);

}  // namespace tintora

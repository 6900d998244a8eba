#pragma once

#include <filesystem>

namespace tintora {

// The folder of the fonts that Wine ships (its Tahoma among them), which the system's own
// font list may not include: Debian's fonts-wine folder on Linux; for a Windows program
// that Wine runs, the one below the data folder that Wine names in the environment. Empty
// where there is none, as on Windows itself.
std::filesystem::path wineFontFolder();

}  // namespace tintora

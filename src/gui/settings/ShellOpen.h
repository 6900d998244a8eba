#pragma once

#include <filesystem>

namespace tintora {

class Platform;

// Opens a file, or with a trailing separator a folder that holds a normal file, with the
// desktop's associated program. Nothing to open: nothing happens, silently; the outcome
// of the open itself is not examined either.
void ShellOpen(Platform& platform, const std::filesystem::path& path);

}  // namespace tintora

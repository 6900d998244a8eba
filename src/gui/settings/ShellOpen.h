#pragma once

#include <QString>
#include <filesystem>
#include <functional>

namespace tintora {

// Hands a path to the desktop; false when nothing could open it.
using PathOpener = std::function<bool(const QString&)>;

// Opens a file, or with a trailing separator a folder that holds a normal file, with the
// desktop's associated program. False when there was nothing to open or the desktop
// could not open it; callers that must tell the user look at that.
bool ShellOpen(const PathOpener& open, const std::filesystem::path& path);

}  // namespace tintora

#pragma once

#include <filesystem>

namespace tintora {

// True for an entry the desktop keeps out of sight: a name beginning with '.' on POSIX
// systems, the hidden or system attribute on Windows. Only the entry's own name or
// attributes count, not those of the folders above it.
bool isHiddenEntry(const std::filesystem::path& entry);

}  // namespace tintora

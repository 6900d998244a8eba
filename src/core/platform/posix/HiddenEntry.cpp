/*
 * An entry is hidden when its file name begins with a dot.
 */
#include "core/platform/HiddenEntry.h"

namespace tintora {

bool isHiddenEntry(const std::filesystem::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name.front() == '.';
}

}  // namespace tintora

/*
 * An entry counts as hidden with the hidden or system attribute; one whose attributes cannot be
 * read is not hidden.
 */
#include "core/platform/HiddenEntry.h"

#include <windows.h>

namespace tintora {

bool isHiddenEntry(const std::filesystem::path& entry) {
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

}  // namespace tintora

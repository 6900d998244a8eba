/*
 * Gives Wine's shared font folder when it exists as a directory, else an empty path; a failed
 * check also gives empty.
 */
#include "core/platform/WineFonts.h"

#include <system_error>

namespace tintora {

std::filesystem::path wineFontFolder() {
    const std::filesystem::path folder = "/usr/share/wine/fonts";
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

}  // namespace tintora

/*
 * Turns a path written in tint.ini into a filesystem path: each ':' becomes the folder's UTF-8
 * text, then '\' becomes '/' where that is the platform's separator, and the result is read as
 * UTF-8.
 */
#include "core/settings/ConfiguredPath.h"

#include <algorithm>

#include "core/settings/Misc.h"

namespace tintora {

std::string withNativeSeparators(std::string text) {
    if constexpr (std::filesystem::path::preferred_separator == '/')
        std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::filesystem::path configuredPath(std::string_view configured,
                                     const std::filesystem::path& folder) {
    // The folder goes through UTF-8 so that its non-ASCII names survive the text replace.
    const std::u8string folder8 = folder.u8string();
    const std::string expanded =
        ReplaceText(configured, ":", std::string(folder8.begin(), folder8.end()));
    const std::string native = withNativeSeparators(expanded);
    return std::filesystem::path(std::u8string(native.begin(), native.end()));
}

}  // namespace tintora

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tintora {

// A path as tint.ini configures it: every ":" stands for `folder` (a drive letter's colon
// included, so a configured path can't name another drive), and '\' separates folders as
// it did on Windows. The result keeps a trailing separator.
std::filesystem::path configuredPath(std::string_view configured,
                                     const std::filesystem::path& folder);

// '\' becomes the platform's separator where that is '/'.
std::string withNativeSeparators(std::string text);

}  // namespace tintora

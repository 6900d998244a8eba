#pragma once

#include <filesystem>

namespace tintora {

// Called by each platform's replaceFileContents between the temp write and the rename.
void runBeforeReplaceHook(const std::filesystem::path& tempFile);

}  // namespace tintora

#pragma once

#include <filesystem>
#include <optional>

namespace tintora {

// Called by each platform's replaceFileContents between the temp write and the rename.
void runBeforeReplaceHook(const std::filesystem::path& tempFile);

// The file a replace writes: a link's target, so the link itself survives. nullopt when
// the link can't be followed.
std::optional<std::filesystem::path> replaceTarget(const std::filesystem::path& file);

}  // namespace tintora

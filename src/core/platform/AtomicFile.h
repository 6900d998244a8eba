#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/FileIdentity.h"
#include "core/platform/FileResult.h"

namespace tintora {

// Replaces the whole content of `file`: writes a temp file in the same folder, flushes it
// and renames it over the file, so a reader sees the old or the new content and never a
// torn one. A link is followed and its target replaced. The file keeps its permissions.
// Gives the identity of the new file, or why the file system refused (Io).
FileOutcome<FileIdentity> replaceFileContents(const std::filesystem::path& file,
                                              std::string_view bytes);
// The same with the content given as pieces, written one after the other.
FileOutcome<FileIdentity> replaceFileContents(const std::filesystem::path& file,
                                              const std::vector<std::string_view>& pieces);

// Test seam: runs after the temp file is complete and before the rename. A test makes it
// end the process to show that a crash at that point leaves the old file intact.
void setBeforeReplaceHook(std::function<void(const std::filesystem::path& tempFile)> hook);

// Reads a whole file: Missing when it does not exist, Io when it is a folder or can't be
// read.
FileOutcome<std::string> readFileContents(const std::filesystem::path& file);

}  // namespace tintora

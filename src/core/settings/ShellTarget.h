#pragma once

#include <filesystem>

namespace tintora {

// Whether there is something for the shell to open at `path`: a normal file (not a folder,
// not hidden), or, for a path that ends with a separator, a folder holding at least one
// normal file. A folder named without a trailing separator is not a target. The path is
// taken literally: no wildcards.
bool shellTargetExists(const std::filesystem::path& path);

// The page the help path opens: a file as it is; for a folder (named with or without a
// trailing separator), the "index.html" in it.
std::filesystem::path helpPage(const std::filesystem::path& helpPath);

}  // namespace tintora

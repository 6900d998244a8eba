#pragma once

#include <filesystem>

namespace tintora {

// Whether this user may create files in `folder`. A folder whose owner took away its own
// write permission counts as read-only for the superuser too: it was meant to be.
bool folderWritable(const std::filesystem::path& folder);

}  // namespace tintora

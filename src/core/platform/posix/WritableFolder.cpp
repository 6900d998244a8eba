/*
 * Tells whether this process may add entries to a folder, which needs both write and search
 * access.
 */
#include "core/platform/WritableFolder.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tintora {

bool folderWritable(const std::filesystem::path& folder) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    // For root, access() grants write whatever the mode bits say, so the owner's write bit must be
    // set as well.
    if (::geteuid() != 0)
        return true;
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0;
}

}  // namespace tintora

/*
 * Answers two questions about paths for the shell: whether something exists there to open, and
 * which page a help path opens. Filesystem errors are kept in error codes and read as "no target",
 * never thrown.
 */
#include "core/settings/ShellTarget.h"

#include <system_error>

#include "core/platform/HiddenEntry.h"

namespace tintora {
namespace {

bool isNormalFile(const std::filesystem::path& entry) {
    std::error_code ec;
    return std::filesystem::is_regular_file(entry, ec) && !isHiddenEntry(entry);
}

}  // namespace

bool shellTargetExists(const std::filesystem::path& path) {
    if (path.empty())
        return false;
    if (path.has_filename())
        return isNormalFile(path);
    // A trailing separator names the folder's contents.
    std::error_code ec;
    // Stops at the first iteration error, so a missing or unreadable folder, like an empty one,
    // ends in false.
    for (std::filesystem::directory_iterator it(path, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (isNormalFile(it->path()))
            return true;
    }
    return false;
}

std::filesystem::path helpPage(const std::filesystem::path& helpPath) {
    std::error_code ec;
    // A filename that is not a folder, including one that does not exist, is returned as it is.
    if (helpPath.empty() ||
        (helpPath.has_filename() && !std::filesystem::is_directory(helpPath, ec)))
        return helpPath;
    return helpPath / "index.html";
}

}  // namespace tintora

/*
 * Creates a temp file that a Windows program of a Wine prefix can open by name, removing it again
 * at scope end. The constructor tries the prefix's windows\temp folder first and the system temp
 * folder next, makes the file with mkstemps, and keeps it only if some drive letter of the prefix
 * reaches it. windowsNameOf builds that name from the links in the prefix's dosdevices folder.
 * Data goes in through the descriptor mkstemps returned.
 */
#include "core/registry/posix/WineTempFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace tintora {
namespace {

namespace fs = std::filesystem;

// `file` as a Windows program of the prefix names it: through the drive whose folder holds
// it most closely (C: for the prefix's own folders, Z: for the rest where Z: exists).
std::string windowsNameOf(const fs::path& prefix, const fs::path& file) {
    std::error_code ec;
    // Resolved so it can be compared with each drive's resolved target; a file that cannot be
    // resolved gets no name.
    const fs::path target = fs::canonical(file, ec);
    if (ec)
        return {};
    std::string best;
    std::size_t bestDepth = 0;
    // With an error code, a missing dosdevices folder yields no entries rather than throwing.
    for (const auto& entry : fs::directory_iterator(prefix / "dosdevices", ec)) {
        const std::string name = entry.path().filename().string();
        // Only entries named like "c:" with a lowercase letter are drives; anything else in the
        // folder is skipped.
        if (name.size() != 2 || name[1] != ':' || name[0] < 'a' || name[0] > 'z')
            continue;
        std::error_code linkError;
        const fs::path root = fs::canonical(entry.path(), linkError);
        if (linkError || !fs::is_directory(root, linkError))
            continue;
        // The drive qualifies only when all of its resolved path is a leading part of the file's
        // path.
        auto [r, t] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (r != root.end())
            continue;
        const std::size_t depth = static_cast<std::size_t>(std::distance(root.begin(), root.end()));
        // The deepest drive wins; on a tie the first one seen stays. E.g. c: at
        // /home/u/.wine/drive_c (5 parts) beats z: at "/" (1 part), giving
        // C:\windows\temp\tintora-abc.reg.
        if (!best.empty() && depth <= bestDepth)
            continue;
        std::string windows(1, static_cast<char>(name[0] - 'a' + 'A'));
        windows += ':';
        for (; t != target.end(); ++t) {
            // Empty path elements, as a trailing separator yields, add no backslash.
            if (!t->empty()) {
                // Appended: "\\" + a temporary string gives GCC 12 a false -Wrestrict.
                windows += '\\';
                windows += t->string();
            }
        }
        best = windows;
        bestDepth = depth;
    }
    return best;
}

}  // namespace

WineTempFile::WineTempFile(const fs::path& prefixFolder, std::string_view suffix) {
    std::error_code ec;
    std::vector<fs::path> folders;
    // The prefix's own temp folder comes first, so the file lies under drive C: when it exists.
    if (fs::is_directory(prefixFolder / "drive_c" / "windows" / "temp", ec))
        folders.push_back(prefixFolder / "drive_c" / "windows" / "temp");
    if (const fs::path system = fs::temp_directory_path(ec); !ec)
        folders.push_back(system);
    for (const fs::path& folder : folders) {
        std::string name = (folder / "tintora-XXXXXX").string() + std::string(suffix);
        // The suffix length tells mkstemps to replace the six X's before the suffix, not at the
        // end.
        const int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size()));
        if (fd < 0) {
            error_ = "no temp file could be made in " + folder.string() + " (" +
                     std::strerror(errno) + ")";
            continue;
        }
        fd_ = fd;
        path_ = name;
        windowsName_ = windowsNameOf(prefixFolder, path_);
        if (!windowsName_.empty()) {
            // Clears any error left by an earlier folder so ok() reports success.
            error_.clear();
            return;
        }
        ::close(fd_);
        fd_ = -1;
        fs::remove(path_, ec);
        path_.clear();
        error_ = "no drive of the prefix leads to " + folder.string();
    }
    // Still empty only when no folder was tried at all.
    if (error_.empty())
        error_ = "there is no temp folder";
}

WineTempFile::~WineTempFile() {
    // Closes and removes on every path; the fields are empty or -1 when construction failed.
    if (fd_ >= 0)
        ::close(fd_);
    std::error_code ec;
    if (!path_.empty())
        fs::remove(path_, ec);
}

FileResult WineTempFile::write(std::string_view bytes) {
    // Through the descriptor that made the file: nothing else can have taken its place.
    while (!bytes.empty()) {
        // Loops because write may take only part of the bytes; EINTR retries without losing data.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return FileResult::failure(FileResult::Kind::Io, std::strerror(errno));
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

}  // namespace tintora

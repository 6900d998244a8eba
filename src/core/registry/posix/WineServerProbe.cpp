#include "core/registry/WineServerProbe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace tintora {
namespace {

// A live server keeps an fcntl write lock on the "lock" file of its folder.
bool lockHeld(const std::filesystem::path& lockFile) {
    int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 0;
    const bool held = ::fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Where servers keep their folders: upstream under /tmp/.wine-<uid>; Debian's Wine under
// a random /tmp/wine-XXXXXX that it names in the prefix's "wineserver" file.
std::vector<std::filesystem::path> serverRoots(const std::filesystem::path& prefix) {
    std::vector<std::filesystem::path> roots;
    std::ifstream in(prefix / "wineserver", std::ios::binary);
    std::string name;
    if (in && std::getline(in, name)) {
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' '))
            name.pop_back();
        if (!name.empty() && name.find("..") == std::string::npos)
            roots.push_back(name.front() == '/' ? std::filesystem::path(name)
                                                : std::filesystem::path("/tmp") / name);
    }
    roots.push_back("/tmp/.wine-" + std::to_string(::getuid()));
    return roots;
}

}  // namespace

bool wineServerRunning(const std::filesystem::path& prefixFolder) {
    struct stat st {};
    if (::stat(prefixFolder.c_str(), &st) != 0)
        return false;
    char dir[64];
    std::snprintf(dir, sizeof dir, "server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    for (const auto& root : serverRoots(prefixFolder)) {
        if (lockHeld(root / dir / "lock"))
            return true;
    }
    return false;
}

}  // namespace tintora

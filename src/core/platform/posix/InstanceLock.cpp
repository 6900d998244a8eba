#include "core/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "core/platform/Environment.h"

namespace tintora {
namespace {

constexpr const char* kLockFile = ".tintora.lock";

}  // namespace

std::filesystem::path InstanceLock::runtimeFolder() {
    std::error_code ec;
    if (auto folder = pathFromEnvironment("XDG_RUNTIME_DIR");
        folder && std::filesystem::is_directory(*folder, ec))
        return *folder;
    return std::filesystem::temp_directory_path(ec);
}

InstanceLock::InstanceLock(const std::filesystem::path& programFolder,
                           const std::filesystem::path& runtimeFolder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(programFolder, ec))
        return;
    const auto file = programFolder / kLockFile;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // one made before we lost write access
    if (fd < 0 && !runtimeFolder.empty()) {
        // Where others may write (the temp folder), a link planted in our name is not
        // followed, and the user is part of the name.
        const auto elsewhere = runtimeFolder / ("tintora-" + std::to_string(::getuid()) + "-" +
                                                folderKey(programFolder) + ".lock");
        fd = ::open(elsewhere.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    }
    if (fd < 0)
        return;  // no lock file to be had: nobody can hold it, so we run unguarded
    // The kernel drops the lock with the descriptor, also when the process is killed.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        handle_ = fd;
        held_ = true;
        return;
    }
    taken_ = errno == EWOULDBLOCK;
    ::close(fd);
}

InstanceLock::~InstanceLock() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

}  // namespace tintora

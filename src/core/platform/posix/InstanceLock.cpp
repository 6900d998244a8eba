#include "core/platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tintora {
namespace {

constexpr const char* kLockFile = ".tintora.lock";

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& programFolder) {
    const auto file = programFolder / kLockFile;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);  // a folder we may not write to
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

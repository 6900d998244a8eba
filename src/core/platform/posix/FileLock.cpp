#include "core/platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace tintora {

FileOutcome<FileLock> FileLock::acquire(const std::filesystem::path& file,
                                        std::chrono::milliseconds wait) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return FileResult::failure(FileResult::Kind::Io, std::strerror(errno));
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // A writer may have renamed a new file over the one we locked: then the lock
            // guards nothing and we start again on the new file.
            struct stat locked {};
            struct stat current {};
            if (::fstat(fd, &locked) == 0 && ::stat(file.c_str(), &current) == 0 &&
                locked.st_dev == current.st_dev && locked.st_ino == current.st_ino) {
                return FileLock(fd);
            }
            ::close(fd);
            continue;
        }
        int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK && err != EINTR)
            return FileResult::failure(FileResult::Kind::Io, std::strerror(err));
        if (std::chrono::steady_clock::now() >= deadline)
            return timedOut();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void FileLock::release() {
    if (handle_ >= 0) {
        ::close(static_cast<int>(handle_));  // closing drops the flock
        handle_ = -1;
    }
}

}  // namespace tintora

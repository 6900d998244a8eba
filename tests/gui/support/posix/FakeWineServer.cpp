/*
 * Pretends a wineserver is running for a prefix. It creates a lock file in a folder named from the
 * prefix's device and inode, writes the root into the prefix's "wineserver" file, and forks a
 * child that holds a write lock on that lock file. Two pipes order the handshake: the child
 * reports whether it got the lock, then blocks until the parent's destructor closes the release
 * end.
 */
#include "gui/support/posix/FakeWineServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "support/TestSupport.h"

namespace tintora::test {

FakeWineServer::FakeWineServer(const std::filesystem::path& prefix,
                               const std::filesystem::path& root) {
    struct stat st {};
    EXPECT_EQ(::stat(prefix.c_str(), &st), 0);
    // The name is the prefix's device and inode in hex, so the same prefix always maps to the same
    // folder.
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    const auto folder = root / name;
    std::filesystem::create_directories(folder);
    const auto lock = folder / "lock";
    writeFile(lock, "");
    writeFile(prefix / "wineserver", root.string() + "\n");

    // ready carries one byte from the child to the parent; release is only ever closed by the
    // parent.
    int ready[2];
    int release[2];
    EXPECT_EQ(::pipe(ready), 0);
    EXPECT_EQ(::pipe(release), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(lock.c_str(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        // F_SETLKW waits for the lock, and a zero-initialised flock covers the whole file.
        const bool locked = fd >= 0 && ::fcntl(fd, F_SETLKW, &fl) == 0;
        const char byte = locked ? 'y' : 'n';
        (void)!::write(ready[1], &byte, 1);
        char ignored;
        (void)!::read(release[0], &ignored, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y') << "the stand-in could not take the server lock";
    ::close(ready[0]);
    // Keeping only the write end leaves the child blocked until the destructor runs.
    release_ = release[1];
    pid_ = pid;
}

FakeWineServer::~FakeWineServer() {
    if (release_ >= 0)
        ::close(release_);
    // Waiting reaps the child, so its lock is released before the destructor returns.
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(static_cast<pid_t>(pid_), &status, 0);
    }
}

}  // namespace tintora::test

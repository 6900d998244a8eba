/*
 * Fakes a running wineserver for a prefix and checks that wineServerRunning and WineHiveStore both
 * see it. ServerFolder makes the prefix's server folder in either of two layouts, named from the
 * prefix's device and inode. LockHolder forks a child that holds an fcntl write lock on that
 * folder's "lock" file. The lock is taken in another process because fcntl locks never conflict
 * with locks of the same process. Each test builds the folder first, then the lock, and releases
 * the lock before the folders go away.
 */
#include "core/registry/WineServerProbe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "core/registry/WineHiveStore.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::dword;
using test::readFile;
using test::TempDir;
using test::writeFile;

// A child process that holds an fcntl write lock on a file, as a live wineserver holds
// its "lock" file, until release() or destruction.
class LockHolder {
  public:
    // The ready pipe brings one byte back from the child, '1' once the lock is held. The release
    // pipe keeps the child blocked until the parent closes its end. If a pipe cannot be made, pid_
    // stays -1 and locked() is false.
    explicit LockHolder(const std::filesystem::path& file) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0)
            return;
        // If fork fails, the parent goes on with no writer left on the ready pipe, so its read
        // sees end of file and locked_ stays false. The same holds if the child dies before
        // writing.
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0600);
            // Value-initialised, so l_start and l_len are zero, which locks the whole file however
            // it grows. F_SETLK fails at once, instead of waiting, when another process holds a
            // conflicting lock.
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            const char ok = fd >= 0 && ::fcntl(fd, F_SETLK, &fl) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            // _exit skips the exit handlers copied from the test process, and the lock ends with
            // the child.
            char c;
            (void)!::read(release[0], &c, 1);  // returns when the parent closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd_ = release[1];
        char ok = '0';
        // Blocking here means the constructor returns only after the child has taken the lock or
        // failed, so no probe can run before it.
        locked_ = ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~LockHolder() { release(); }
    bool locked() const { return locked_; }
    // Closing the write end gives the child end of file, and waiting for it makes sure its lock is
    // gone before the next probe. Both steps reset their field, so a second call, as from the
    // destructor, does nothing.
    void release() {
        if (releaseFd_ >= 0) {
            ::close(releaseFd_);
            releaseFd_ = -1;
        }
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
    }

  private:
    pid_t pid_ = -1;
    int releaseFd_ = -1;
    bool locked_ = false;
};

// The prefix's device and inode in hex: device 0x803 and inode 0x1a2b give "server-803-1a2b", so
// another prefix gets another name. It uses EXPECT, not ASSERT, since ASSERT needs a void
// function.
std::string serverFolderName(const std::filesystem::path& prefix) {
    struct stat st {};
    EXPECT_EQ(::stat(prefix.c_str(), &st), 0);
    char name[64];
    std::snprintf(name, sizeof name, "server-%llx-%llx", static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    return name;
}

// Where a wineserver of `prefix` keeps its folder: Debian's layout (a random /tmp folder
// named in the prefix) or upstream's (/tmp/.wine-<uid>). Removes what it made.
class ServerFolder {
  public:
    ServerFolder(const std::filesystem::path& prefix, bool debianLayout) {
        if (debianLayout) {
            char tmpl[] = "/tmp/wine-XXXXXX";
            root_ = ::mkdtemp(tmpl);
            madeRoot_ = true;
            // The prefix's "wineserver" file names the random folder by its last component only.
            writeFile(prefix / "wineserver", root_.filename().string());
        } else {
            root_ = "/tmp/.wine-" + std::to_string(::getuid());
            // The folder may already exist; then it is left in place and only the server folder
            // inside it is removed.
            madeRoot_ = ::mkdir(root_.c_str(), 0700) == 0;
        }
        folder_ = root_ / serverFolderName(prefix);
        std::filesystem::create_directory(folder_);
    }
    ~ServerFolder() {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing in a destructor.
        std::filesystem::remove_all(madeRoot_ ? root_ : folder_, ec);
    }
    std::filesystem::path lock() const { return folder_ / "lock"; }

  private:
    std::filesystem::path root_, folder_;
    bool madeRoot_ = false;
};

TEST(WineServerProbe, SeesALiveServerInEitherLayout) {
    for (bool debian : {true, false}) {
        TempDir prefix;
        EXPECT_FALSE(wineServerRunning(prefix.path())) << debian;
        ServerFolder server(prefix.path(), debian);
        EXPECT_FALSE(wineServerRunning(prefix.path())) << "no lock file yet " << debian;
        writeFile(server.lock(), "");
        // An unlocked lock file is what a server that has exited leaves behind.
        EXPECT_FALSE(wineServerRunning(prefix.path())) << "a dead server's folder " << debian;
        LockHolder holder(server.lock());
        ASSERT_TRUE(holder.locked());
        EXPECT_TRUE(wineServerRunning(prefix.path())) << debian;
        TempDir otherPrefix;
        // A prefix with its own inode names a different folder, so the live lock is not counted as
        // its server.
        EXPECT_FALSE(wineServerRunning(otherPrefix.path())) << "another prefix " << debian;
        holder.release();
        EXPECT_FALSE(wineServerRunning(prefix.path())) << "server gone " << debian;
    }
}

TEST(WineServerProbe, TheStoreRefusesWritesWhileTheServerRuns) {
    // The test runs with and without an existing hive: a refused write must neither change the
    // file nor create it.
    for (bool fileExists : {true, false}) {
        TempDir prefix;
        const auto hive = prefix / "user.reg";
        const std::string original = readFile(test::dataPath("wine/owners-icq2000.reg"));
        if (fileExists)
            writeFile(hive, original);
        ServerFolder server(prefix.path(), true);
        LockHolder holder(server.lock());
        ASSERT_TRUE(holder.locked());

        WineHiveStore store(hive);
        const std::string owners = "Software\\Mirabilis\\ICQ\\Owners";
        StoreResult r = store.setValue(owners, "LastOwner", dword(12345));
        EXPECT_EQ(r.code, StoreError::WineRunning);
        EXPECT_NE(r.message.find("running under Wine"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("try again"), std::string::npos) << r.message;
        store.beginBatch();
        // Inside a batch, both the write and the commit are refused as well.
        EXPECT_EQ(store.setValue(owners, "LastOwner", dword(1)).code, StoreError::WineRunning);
        EXPECT_EQ(store.commitBatch().code, StoreError::WineRunning);
        if (fileExists) {
            EXPECT_EQ(readFile(hive), original);
            EXPECT_EQ(store.queryValue(owners, "LastOwner"), dword(67890));  // reads still work
        } else {
            EXPECT_FALSE(std::filesystem::exists(hive));
        }

        holder.release();
        // Once the lock is gone, the same store writes, creating the file where there was none.
        EXPECT_TRUE(store.setValue(owners, "LastOwner", dword(12345)));
        EXPECT_EQ(store.queryValue(owners, "LastOwner"), dword(12345));
    }
}

}  // namespace
}  // namespace tintora

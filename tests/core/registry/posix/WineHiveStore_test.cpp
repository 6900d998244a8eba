#include "core/registry/WineHiveStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "support/TestSupport.h"

namespace tintora {
namespace {

TEST(WineHiveStoreOnPosix, AFileThatCannotBeReadIsAReadFailureWithItsReason) {
    test::TempDir dir;
    // Opens, then fails to read, for every user, root included.
    std::filesystem::create_symlink("/proc/self/mem", dir / "user.reg");
    WineHiveStore store(dir / "user.reg");
    EXPECT_EQ(store.subKeys("Software"), std::nullopt);
    const StoreResult read = store.lastReadResult();
    EXPECT_EQ(read.code, StoreError::Io);
    EXPECT_TRUE(read.message.starts_with((dir / "user.reg").string() + " could not be read ("))
        << read.message;
}

// A FIFO waits at its opening until a writer comes, which may be never: reading ahead
// leaves it to the first read, so a store that is never read ends at once.
TEST(WineHiveStoreOnPosix, ReadingAheadLeavesAFifoToTheFirstRead) {
    test::TempDir dir;
    const std::filesystem::path fifo = dir / "user.reg";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto ended = std::async(std::launch::async, [&] {
        WineHiveStore store(fifo);
        store.readAhead();
    });
    const bool atOnce = ended.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    if (!atOnce)
        ::close(::open(fifo.c_str(), O_WRONLY));  // lets the waiting reader go
    EXPECT_TRUE(atOnce) << "the store waited for a writer of the FIFO";
}

}  // namespace
}  // namespace tintora

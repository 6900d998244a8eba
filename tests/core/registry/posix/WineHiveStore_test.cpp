#include "core/registry/WineHiveStore.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tintora

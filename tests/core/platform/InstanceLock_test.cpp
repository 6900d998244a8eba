/*
 * Checks the single-instance lock on a folder against a second process, the instance_lock_probe
 * tool, whose exit code says whether it got the lock. The lock stays taken while an InstanceLock
 * in this process holds it, and is free again once that object is destroyed or its holder is
 * killed.
 */
#include "core/platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/TestSupport.h"

namespace tintora {
namespace {

// The probe's exit codes: it got the lock, found it taken, or took it and then crashed on purpose.
constexpr int kGotLock = 0;
constexpr int kTaken = 3;
constexpr int kCrashed = 9;

int probe(const std::filesystem::path& folder) {
    return test::runProcess({test::toolPath("instance_lock_probe").string(), folder.string()});
}

TEST(InstanceLock, SecondProcessSeesItTakenUntilTheFirstLetsGo) {
    test::TempDir folder;
    // Kept in an optional so that reset() can release the lock partway through the test.
    std::optional<InstanceLock> first(std::in_place, folder.path());
    ASSERT_TRUE(first->held());
    EXPECT_FALSE(first->anotherInstanceRunning());

    EXPECT_EQ(probe(folder.path()), kTaken);
    // A second lock object in the same process also finds the lock taken, so it does not take it
    // over.
    InstanceLock sameProcess(folder.path());  // a second window of this process, too
    EXPECT_TRUE(sameProcess.anotherInstanceRunning());

    first.reset();
    EXPECT_EQ(probe(folder.path()), kGotLock);
}

TEST(InstanceLock, FoldersAreIndependent) {
    test::TempDir a;
    test::TempDir b;
    InstanceLock lock(a.path());
    ASSERT_TRUE(lock.held());
    EXPECT_EQ(probe(b.path()), kGotLock);
}

TEST(InstanceLock, KilledHolderLeavesItFree) {
    test::TempDir folder;
    const int exitCode = test::runProcess(
        {test::toolPath("instance_lock_probe").string(), folder.path().string(), "crash"});
    ASSERT_EQ(exitCode, kCrashed);
    // The killed holder leaves its lock file behind, yet the lock is free. Whether the lock is
    // taken therefore depends on the held lock, not on whether the file exists.
    EXPECT_TRUE(std::filesystem::exists(folder / ".tintora.lock"));

    InstanceLock lock(folder.path());
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(lock.anotherInstanceRunning());
}

TEST(InstanceLock, MissingFolderDoesNotPretendAnotherInstance) {
    test::TempDir folder;
    // A folder that cannot hold the lock file gives an unheld lock that still does not report
    // another instance.
    InstanceLock lock(folder / "no such folder");
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(lock.anotherInstanceRunning());
}

}  // namespace
}  // namespace tintora

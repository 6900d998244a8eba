// The writers' lock and the safe replace, between real processes: the same cases hold for
// the flock on POSIX and the byte-range lock on a lock file under %TEMP% on Windows.
#include "core/platform/FileLock.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using namespace std::chrono_literals;

std::string tool() {
    return test::toolPath("file_lock_tool").string();
}

// The lock itself, for a test that lets go of it at a moment of its choosing.
std::optional<FileLock> held(FileOutcome<FileLock> lock) {
    if (!lock)
        return std::nullopt;
    return std::move(*lock);
}

// Waits for a file that a child makes.
bool appears(const std::filesystem::path& file) {
    return test::eventually([&] { return std::filesystem::exists(file); });
}

TEST(FileLock, AnotherProcessHoldsItUntilItLetsGoOrDies) {
    for (const std::string mode : {"hold", "die"}) {
        SCOPED_TRACE(mode);
        test::TempDir dir;
        const auto file = dir / "user.reg";
        test::writeFile(file, "kept");
        test::Process holder({tool(), mode, file.string()});
        ASSERT_TRUE(appears(file.string() + ".held"));

        const auto taken = FileLock::acquire(file, 0ms);
        EXPECT_EQ(taken.result().kind, FileResult::Kind::Locked);
        EXPECT_FALSE(taken.result().why.empty());
        EXPECT_EQ(test::runProcess({tool(), "try", file.string()}), 3);

        test::writeFile(file.string() + ".release", "");
        EXPECT_EQ(holder.wait(), mode == "hold" ? 0 : 7);
        EXPECT_TRUE(FileLock::acquire(file, 0ms));
        EXPECT_EQ(test::readFile(file), "kept");
    }
}

TEST(FileLock, ASecondLockInTheSameProcessWaitsLikeAnyOther) {
    test::TempDir dir;
    const auto file = dir / "tint.ini";
    auto first = held(FileLock::acquire(file, 0ms));
    ASSERT_TRUE(first);
    EXPECT_TRUE(std::filesystem::exists(file)) << "the lock makes a missing file";
    EXPECT_FALSE(FileLock::acquire(file, 0ms));

    bool got = false;
    std::thread waiter([&] { got = FileLock::acquire(file, 60s).ok(); });
    first.reset();
    waiter.join();
    EXPECT_TRUE(got);
}

TEST(FileLock, TheLockFollowsTheFileAcrossAReplace) {
    test::TempDir dir;
    const auto file = dir / "user.reg";
    test::writeFile(file, "old");
    auto first = held(FileLock::acquire(file, 0ms));
    ASSERT_TRUE(first);

    std::optional<FileLock> second;
    std::thread waiter([&] { second = held(FileLock::acquire(file, 60s)); });
    const auto replaced = replaceFileContents(file, "new");
    ASSERT_TRUE(replaced) << replaced.result().why;
    first.reset();
    waiter.join();
    ASSERT_TRUE(second);
    // The waiter holds the lock of the file as it is now, not of the replaced one.
    EXPECT_EQ(test::runProcess({tool(), "try", file.string()}), 3);
    EXPECT_EQ(test::readFile(file), "new");
}

TEST(AtomicFile, ACrashBeforeTheRenameLeavesTheOldFile) {
    test::TempDir dir;
    const auto file = dir / "user.reg";
    test::writeFile(file, "WINE REGISTRY Version 2\nold\n");
    EXPECT_EQ(test::runProcess({tool(), "crash", file.string()}), 42);
    EXPECT_EQ(test::readFile(file), "WINE REGISTRY Version 2\nold\n");

    const auto replaced = replaceFileContents(file, "new");
    ASSERT_TRUE(replaced) << replaced.result().why;
    EXPECT_EQ(test::readFile(file), "new");
}

}  // namespace
}  // namespace tintora

#include "core/platform/InstanceLock.h"

#include <gtest/gtest.h>

#include "core/platform/ProcessRunner.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

constexpr int kTaken = 3;

// A program folder that can't hold its lock file: read-only, and (since root writes
// anywhere) the lock file's name a link into a folder that does not exist.
void makeUnfitForALock(const fs::path& folder) {
    fs::create_symlink(folder / "gone" / "lock", folder / ".tintora.lock");
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
}

TEST(InstanceLockOnPosix, AReadOnlyProgramFolderIsGuardedFromTheRuntimeFolder) {
    test::TempDir program;
    test::TempDir runtime;
    makeUnfitForALock(program.path());
    InstanceLock first(program.path(), runtime.path());
    ASSERT_TRUE(first.held());
    EXPECT_FALSE(first.anotherInstanceRunning());
    EXPECT_FALSE(fs::exists(program / "gone"));
    EXPECT_EQ(std::distance(fs::directory_iterator(runtime.path()), fs::directory_iterator()), 1);

    // Another spelling of the same folder finds the same lock.
    InstanceLock second(program / "." / "", runtime.path());
    EXPECT_TRUE(second.anotherInstanceRunning());

    // And so does another process, which finds the runtime folder in its environment.
    ProcessRequest probe;
    probe.program = test::toolPath("instance_lock_probe").string();
    probe.arguments = {program.path().string()};
    probe.environment = {{"XDG_RUNTIME_DIR", runtime.path().string()}};
    EXPECT_EQ(runProgram(probe).exitCode, kTaken);

    fs::permissions(program.path(), fs::perms::owner_all);
}

TEST(InstanceLockOnPosix, WithoutARuntimeFolderTheTempFolderHoldsIt) {
    test::TempDir program;
    makeUnfitForALock(program.path());
    ProcessRequest probe;
    probe.program = test::toolPath("instance_lock_probe").string();
    probe.arguments = {program.path().string()};
    probe.environment = {{"XDG_RUNTIME_DIR", std::nullopt}};
    {
        InstanceLock first(program.path(), fs::temp_directory_path());
        ASSERT_TRUE(first.held());
        EXPECT_EQ(runProgram(probe).exitCode, kTaken);
    }
    fs::remove(fs::temp_directory_path() / ("tintora-" + std::to_string(::getuid()) + "-" +
                                            InstanceLock::folderKey(program.path()) + ".lock"));
    fs::permissions(program.path(), fs::perms::owner_all);
}

}  // namespace
}  // namespace tintora

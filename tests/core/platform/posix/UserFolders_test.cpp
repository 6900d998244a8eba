/*
 * Tests folderWritable, which must report a read-only folder as not writable even to root and
 * reports a missing folder as not writable, and userDataFolder, which uses XDG_DATA_HOME only when
 * it holds an absolute path and otherwise HOME's .local/share.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/platform/UserDataFolder.h"
#include "core/platform/WritableFolder.h"
#include "support/TestSupport.h"
#include "support/posix/ScopedEnv.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

TEST(WritableFolder, AFolderMadeReadOnlyIsReadOnlyForEveryone) {
    test::TempDir dir;
    EXPECT_TRUE(folderWritable(dir.path()));
    // 0555 leaves read and search but no write for owner, group or others.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    EXPECT_FALSE(folderWritable(dir.path())) << "also when the tests run as root";
    // Write permission is given back before the folder is used again.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    EXPECT_FALSE(folderWritable(dir / "missing"));
}

TEST(UserDataFolder, DataHomeWhenAbsoluteElseBelowHome) {
    test::TempDir dir;
    test::ScopedEnv home("HOME", dir.path().string());
    struct Case {
        const char* what;
        std::string dataHome;
        fs::path expected;
    };
    // An empty or relative XDG_DATA_HOME falls back to the folder below HOME.
    const Case cases[] = {
        {"set", (dir / "data").string(), dir / "data"},
        {"empty", "", dir / ".local" / "share"},
        {"relative is ignored", "data", dir / ".local" / "share"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScopedEnv data("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(userDataFolder(), c.expected);
    }
}

}  // namespace
}  // namespace tintora

// Checks against a real wineserver, when Wine is installed: the probe sees it, the store
// refuses to write while it runs, and the server loads what we wrote and, saving it
// back, writes the very same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>

#include "core/platform/FileIdentity.h"
#include "core/registry/WineHiveStore.h"
#include "core/registry/WineServerProbe.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"
#include "support/posix/ScopedEnv.h"
#include "support/posix/WinePrefix.h"

namespace tintora {
namespace {

using test::dword;
using test::readFile;
using test::ScopedEnv;
using test::TempDir;

std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const auto candidate = std::filesystem::path(dir) / name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

TEST(RealWineServer, LoadsAndSavesWhatTheStoreWrote) {
    TINTORA_SKIP_WITHOUT_WINE();
    const auto wineserver = findProgram("wineserver");
    ASSERT_TRUE(wineserver);
    TempDir prefix;
    const auto hive = prefix / "user.reg";
    std::filesystem::copy_file(test::dataPath("wine/owners-icq2000.reg"), hive);
    {
        WineHiveStore store(hive);
        const std::string owners = "Software\\Mirabilis\\ICQ\\Owners";
        ASSERT_TRUE(store.setValue(owners, "LastOwner", dword(12345)));
        ASSERT_TRUE(store.setValue(owners + "\\55555\\Windows\\Message",
                                   "B\xC3\xA4"
                                   "ck",
                                   dword(1)));
        const std::vector<std::uint8_t> text = {'Z', 0, 'o', 0, 0xeb, 0, 0, 0};
        ASSERT_TRUE(store.setValue(owners + "\\55555", "Name", {regtype::Sz, text}));
        ASSERT_TRUE(store.setValue("Software\\Tintora Scratch\\[x]\\\xC3\x84rger", "", dword(2)));
    }
    const std::string ours = readFile(hive);
    const auto before = fileIdentity(hive);

    ScopedEnv winePrefix("WINEPREFIX", prefix.path().string());
    ScopedEnv wineDebug("WINEDEBUG", "-all");
    ASSERT_EQ(test::runProcess({wineserver->string(), "-p"}), 0);
    EXPECT_TRUE(wineServerRunning(prefix.path()));
    WineHiveStore store(hive);
    EXPECT_EQ(store.setValue("Software", "x", dword(1)).code, StoreError::WineRunning);
    EXPECT_EQ(store.queryValue("Software\\Mirabilis\\ICQ\\Owners", "LastOwner"), dword(12345));
    EXPECT_EQ(test::runProcess({wineserver->string(), "-k"}), 0);  // saves, then exits
    EXPECT_FALSE(wineServerRunning(prefix.path()));

    // Debian's Wine keeps the server folder in a /tmp folder it names in the prefix.
    std::string serverRoot;
    if (std::filesystem::exists(prefix / "wineserver"))
        serverRoot = readFile(prefix / "wineserver");
    if (!serverRoot.empty() && serverRoot.find('/') == std::string::npos) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path("/tmp") / serverRoot, ec);
    }

    // Wine saves a branch only when it holds a change, and whether loading one makes it so
    // depends on Wine's version; any program run in the prefix would change the file
    // itself. Where the build requires Wine, a Wine that does not save fails the test.
    if (fileIdentity(hive) == before) {
        if (test::WinePrefix::required())
            FAIL() << "this Wine did not save the registry when stopped";
        GTEST_SKIP() << "this Wine did not save the registry when stopped";
    }
    EXPECT_EQ(readFile(hive), ours);
}

}  // namespace
}  // namespace tintora

/*
 * Checks where the default registry store finds its user.reg: under WINEPREFIX when that is set,
 * else under HOME's .wine folder. The second query's changed case also shows that key and value
 * names match without regard to case.
 */
#include "core/registry/DefaultRegistry.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "support/posix/ScopedEnv.h"

namespace tintora {
namespace {

TEST(DefaultRegistry, UsesTheUserRegOfWineprefixElseOfDotWine) {
    test::TempDir prefix;
    test::writeFile(prefix / "user.reg", "WINE REGISTRY Version 2\n\n[A]\n\"v\"=dword:1\n");
    {
        test::ScopedEnv env("WINEPREFIX", prefix.path().string());
        EXPECT_TRUE(makeDefaultRegistryStore()->queryValue("A", "v"));
    }
    test::TempDir home;
    std::filesystem::create_directory(home / ".wine");
    std::filesystem::copy_file(prefix / "user.reg", home / ".wine" / "user.reg");
    // An empty WINEPREFIX counts as unset, so the HOME fallback is the one taken.
    test::ScopedEnv noPrefix("WINEPREFIX", "");
    test::ScopedEnv env("HOME", home.path().string());
    EXPECT_TRUE(makeDefaultRegistryStore()->queryValue("a", "V"));
}

}  // namespace
}  // namespace tintora

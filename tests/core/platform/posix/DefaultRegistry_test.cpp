/*
 * Checks where the default registry store finds user.reg: in the folder WINEPREFIX names, or in
 * HOME's .wine folder when WINEPREFIX is empty. ScopedEnv sets one variable for a block and puts
 * back its earlier state when the block ends.
 */
#include "core/platform/DefaultRegistry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "support/TestSupport.h"

namespace tintora {
namespace {

// Sets an environment variable for the scope, then restores it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // A variable that was set, even to an empty string, is restored on exit; one that was
        // unset is unset again.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultRegistry, UsesTheUserRegOfWineprefixElseOfDotWine) {
    test::TempDir prefix;
    test::writeFile(prefix / "user.reg", "WINE REGISTRY Version 2\n\n[A]\n\"v\"=dword:1\n");
    {
        ScopedEnv env("WINEPREFIX", prefix.path().string());
        EXPECT_TRUE(makeDefaultRegistryStore()->queryValue("A", "v"));
    }
    test::TempDir home;
    std::filesystem::create_directory(home / ".wine");
    std::filesystem::copy_file(prefix / "user.reg", home / ".wine" / "user.reg");
    // An empty WINEPREFIX counts as unset, so the lookup falls back to HOME.
    ScopedEnv noPrefix("WINEPREFIX", "");
    ScopedEnv env("HOME", home.path().string());
    // The file stores section "A" and value "v", so this lookup also shows that names match in any
    // letter case.
    EXPECT_TRUE(makeDefaultRegistryStore()->queryValue("a", "V"));
}

}  // namespace
}  // namespace tintora

/*
 * Tests on POSIX that executableFolder is the absolute folder of the running test program. It also
 * tests that programFolder takes TINTORA_HOME when it is set and non-empty, made absolute against
 * the current folder, and the executable's folder otherwise. ScopedHome changes the variable for
 * one case and puts back what was there before.
 */
#include "core/app/ProgramFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/platform/ExecutableFolder.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// Sets or clears TINTORA_HOME for the life of the object.
class ScopedHome {
  public:
    // The old value is saved before the change. If the variable was absent, old_ stays empty and
    // the destructor unsets it again.
    explicit ScopedHome(const std::optional<std::string>& value) {
        if (const char* old = std::getenv("TINTORA_HOME"))
            old_ = old;
        if (value)
            ::setenv("TINTORA_HOME", value->c_str(), 1);
        else
            ::unsetenv("TINTORA_HOME");
    }
    ~ScopedHome() {
        if (old_)
            ::setenv("TINTORA_HOME", old_->c_str(), 1);
        else
            ::unsetenv("TINTORA_HOME");
    }

  private:
    std::optional<std::string> old_;
};

TEST(ProgramFolder, ExecutableFolderHoldsTheRunningProgram) {
    const fs::path folder = executableFolder();
    EXPECT_TRUE(folder.is_absolute());
    // This test program and the tools are built side by side.
    EXPECT_TRUE(fs::exists(folder / "core_tests"));
    // equivalent is used rather than == so that two spellings of the same folder still match.
    EXPECT_TRUE(fs::equivalent(folder, test::toolPath("instance_lock_probe").parent_path()));
}

TEST(ProgramFolder, HomeVariableWinsWhenSet) {
    test::TempDir home;
    const fs::path exe = executableFolder();
    struct Case {
        const char* what;
        std::optional<std::string> value;
        fs::path expected;
    };
    const Case cases[] = {
        {"set", home.path().string(), home.path()},
        {"unset", std::nullopt, exe},
        {"empty counts as unset", std::string(), exe},
        {"relative is made absolute", std::string("rel/dir"), fs::current_path() / "rel/dir"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ScopedHome lives only in the loop body, so each case's setting is undone before the next
        // case starts.
        ScopedHome scoped(c.value);
        EXPECT_EQ(programFolder(), c.expected);
    }
}

}  // namespace
}  // namespace tintora

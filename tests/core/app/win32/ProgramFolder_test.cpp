/*
 * Tests on Windows that executableFolder is absolute and holds core_tests.exe. It also tests that
 * programFolder follows TINTORA_HOME when the variable is set and non-empty, and the executable's
 * folder otherwise. ScopedHome sets the variable through the wide API and restores the earlier
 * value when it is destroyed.
 */
#include "core/app/ProgramFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <optional>

#include "core/platform/ExecutableFolder.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// Sets or clears TINTORA_HOME for the life of the object.
class ScopedHome {
  public:
    explicit ScopedHome(const std::optional<std::wstring>& value) {
        wchar_t buffer[32768];
        // GetEnvironmentVariableW returns 0 when the variable is absent or empty, and a size at or
        // above the buffer's when the value does not fit. Only a length in between means a value
        // was copied.
        DWORD length = GetEnvironmentVariableW(L"TINTORA_HOME", buffer, 32768);
        if (length > 0 && length < 32768)
            old_ = std::wstring(buffer, length);
        // Passing nullptr deletes the variable, which is how "unset" and the restore of an absent
        // value work.
        SetEnvironmentVariableW(L"TINTORA_HOME", value ? value->c_str() : nullptr);
    }
    ~ScopedHome() { SetEnvironmentVariableW(L"TINTORA_HOME", old_ ? old_->c_str() : nullptr); }

  private:
    std::optional<std::wstring> old_;
};

TEST(ProgramFolder, ExecutableFolderHoldsTheRunningProgram) {
    const fs::path folder = executableFolder();
    EXPECT_TRUE(folder.is_absolute());
    EXPECT_TRUE(fs::exists(folder / "core_tests.exe"));
}

TEST(ProgramFolder, HomeVariableWinsWhenSet) {
    test::TempDir home;
    // A name with non-ASCII characters checks that programFolder reads the variable as wide text
    // without losing characters.
    const fs::path named = home.path() / L"Pr\u00e4sets \u65e5\u672c";  // survives as wide text
    fs::create_directory(named);
    const fs::path exe = executableFolder();
    struct Case {
        const char* what;
        std::optional<std::wstring> value;
        fs::path expected;
    };
    const Case cases[] = {
        {"set", named.wstring(), named},
        {"unset", std::nullopt, exe},
        {"empty counts as unset", std::wstring(), exe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedHome scoped(c.value);
        EXPECT_EQ(programFolder(), c.expected);
    }
}

}  // namespace
}  // namespace tintora

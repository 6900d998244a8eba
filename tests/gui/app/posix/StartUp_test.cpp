// The single-instance test, with the built program as the second instance.
#include <gtest/gtest.h>

#include "core/registry/WineHiveStore.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/support/FormHarness.h"
#include "support/posix/ScopedEnv.h"

namespace tintora::test {
namespace {

TEST(SingleInstance, ASecondInstanceEndsBeforeShowingAWindow) {
    FormHarness first;
    first.prepare(HiveText().lastOwner(1).owner(1, "One"));
    first.start();

    // In this process: the second window loads, finds the first and ends.
    Platform second(first.home(), std::make_unique<WineHiveStore>(first.hive()));
    FormMain secondForm(second);
    EXPECT_FALSE(secondForm.Form_Load());
    EXPECT_EQ(secondForm.exitCode(), 0);
    EXPECT_FALSE(secondForm.isVisible());
    EXPECT_EQ(secondForm.windowTitle(), "Tintora [One]") << "it got as far as the owners";

    // And the program itself, started on the same folder, ends on its own.
    const std::string home = "TINTORA_HOME=" + first.home().string();
    const std::string prefix = "WINEPREFIX=" + first.prefix().string();
    EXPECT_EQ(runProcess({"/usr/bin/env", home, prefix, "QT_QPA_PLATFORM=offscreen", TINTORA_EXE}),
              0);

    // Closing the second one runs no shutdown: nothing of it reaches tint.ini.
    secondForm.close();
    EXPECT_EQ(first.ini("General", "WindowX"), "<absent>");
    EXPECT_EQ(first.ini("1", "AutoValues"), "<absent>");
}

TEST(SingleInstance, ASecondInstanceEndsAlsoOnAReadOnlyProgramFolder) {
    TempDir runtime;
    ScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.path().string());
    FormHarness first;
    first.prepare(HiveText().lastOwner(1).owner(1, "One"));
    // Read-only, and (since root writes anywhere) the lock's name a link into a folder
    // that does not exist: the folder can't hold the lock for any user.
    std::filesystem::create_symlink(first.home() / "gone" / "lock", first.home() / ".tintora.lock");
    std::filesystem::permissions(
        first.home(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    first.start();

    const ProcessResult second = first.runProgram({{"XDG_RUNTIME_DIR", runtime.path().string()}});
    EXPECT_EQ(second.status, ProcessResult::Status::Exited) << second.err;
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(first.home() / "gone"));
    std::filesystem::permissions(first.home(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace tintora::test

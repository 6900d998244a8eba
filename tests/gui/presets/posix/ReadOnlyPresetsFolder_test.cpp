// A presets folder that refuses new files, also to root: on Windows a folder's read-only
// attribute does not keep files out, so this holds only where permissions do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "gui/app/Platform.h"
#include "gui/support/PresetsHarness.h"
#include "support/posix/PermissionsHold.h"

namespace tintora::test {
namespace {

TEST(SavePreset, AReadOnlyFolderIsToldAndLeftAsItWas) {
    PresetsHarness h;
    h.preset("kept.ini", presetText({{"Preset_Name", "Kept"}}));
    h.start();
    const PermissionsHold asAnyUser;  // root, too, meets the folder's permissions
    std::filesystem::permissions(
        h.folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto restore = [&] {
        std::filesystem::permissions(h.folder(), std::filesystem::perms::owner_all);
    };
    if (std::ofstream(h.folder() / "probe").good()) {
        std::filesystem::remove(h.folder() / "probe");
        restore();
        FAIL() << "the read-only folder took a file";
    }
    const auto before = tree(h.folder());
    saveAs(h, "Kept");
    saveAs(h, "New");
    restore();
    ASSERT_EQ(h.platform().dialogs().shown().size(), 2);
    EXPECT_TRUE(
        h.platform().dialogs().shown()[0].startsWith("The preset Kept could not be saved: "));
    EXPECT_EQ(tree(h.folder()), before);
}

}  // namespace
}  // namespace tintora::test

/*
 * Checks that presetRefusal reports a preset file with every permission removed as one that can't
 * be read, naming it by the text it is given. The assertion before that confirms the permissions
 * really keep the test's user out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/presets/PresetFile.h"
#include "support/TestSupport.h"
#include "support/posix/PermissionsHold.h"

namespace tintora::presets {
namespace {

TEST(PresetRefusal, AFileThatCantBeReadSaysSo) {
    test::TempDir dir;
    const auto file = dir / "locked.ini";
    test::writeFile(file, "[Preset]\r\n");
    const test::PermissionsHold asAnyUser;  // root, too, meets the file's permissions
    std::filesystem::permissions(file, std::filesystem::perms::none);
    ASSERT_FALSE(std::ifstream(file)) << "permissions don't keep this user out";
    EXPECT_EQ(presetRefusal(file, "locked.ini"), "locked.ini can't be read.");
}

}  // namespace
}  // namespace tintora::presets

/*
 * Checks on POSIX that listPresets leaves out files whose names begin with a dot: of two preset
 * files in one folder, only shown.ini is listed, as Shown.
 */
#include <gtest/gtest.h>

#include "core/presets/PresetFolder.h"
#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

TEST(ListPresets, LeavesOutHiddenFiles) {
    test::TempDir dir;
    const auto folder = dir.path() / "";
    test::writeFile(folder / ".hidden.ini", "[Preset]\r\nPreset_Name=Hidden\r\n");
    test::writeFile(folder / "shown.ini", "[Preset]\r\nPreset_Name=Shown\r\n");
    const auto entries = listPresets(folder);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, "Shown");
}

}  // namespace
}  // namespace tintora::presets

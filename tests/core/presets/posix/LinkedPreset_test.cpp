#include <gtest/gtest.h>

#include "core/presets/PresetFolder.h"
#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

// A link in the presets folder under the imported name would carry the copy outside it.
TEST(ImportPreset, DoesNotWriteThroughALinkInThePresetsFolder) {
    test::TempDir dir;
    const auto folder = dir / "Presets";
    std::filesystem::create_directory(folder);
    test::writeFile(dir / "elsewhere.txt", "kept\n");
    std::filesystem::create_symlink(dir / "elsewhere.txt", folder / "friend.ini");
    test::writeFile(dir / "friend.ini", "[Preset]\r\nPreset_Name=Friend\r\n");
    const auto imported = importPreset(folder, dir / "friend.ini", "Friend");
    ASSERT_FALSE(imported);
    EXPECT_EQ(imported.result().kind, FileResult::Kind::Refused);
    EXPECT_EQ(test::readFile(dir / "elsewhere.txt"), "kept\n");
}

}  // namespace
}  // namespace tintora::presets

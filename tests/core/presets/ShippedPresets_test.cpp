// The presets that ship with the program are readable and use fonts most systems have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/color/Contrast.h"
#include "core/presets/PresetFile.h"
#include "core/presets/PresetFolder.h"
#include "core/presets/PresetName.h"
#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

TEST(ShippedPresets, AreCompleteReadableAndUseCommonFonts) {
    const std::set<std::string> common = {"Tahoma", "Verdana", "Arial", "Courier New",
                                          "DejaVu Sans"};
    const auto entries = listPresets(test::dataPath("../../presets") / "");
    EXPECT_GE(entries.size(), 10u);
    for (const Entry& e : entries) {
        SCOPED_TRACE(e.text);
        // Saved under its own name, so saving over it changes this file.
        EXPECT_EQ(nameText(e.file.filename()), fileNameFor(e.text));
        const Preset p = readPreset(e.file);
        ASSERT_TRUE(p.back && p.pen && p.fontName && p.fontSize);
        for (const auto& effect : p.effects)
            EXPECT_TRUE(effect.has_value());
        EXPECT_GE(contrast::contrastRatio(contrast::rgbOf(*p.back), contrast::rgbOf(*p.pen)),
                  contrast::kAA);
        EXPECT_EQ(*p.back & ~0x00FFFFFF, 0) << "a plain color, not a system one";
        EXPECT_EQ(*p.pen & ~0x00FFFFFF, 0);
        EXPECT_TRUE(common.count(*p.fontName)) << *p.fontName;
        EXPECT_GE(*p.fontSize, 6);
        EXPECT_LE(*p.fontSize, 20);
        EXPECT_EQ(*p.fontSize, std::trunc(*p.fontSize));
    }
}

}  // namespace
}  // namespace tintora::presets

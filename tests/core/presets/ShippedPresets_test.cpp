// The presets that ship with the program are readable and use fonts most systems have.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/presets/PresetFile.h"
#include "core/presets/PresetFolder.h"
#include "core/presets/PresetName.h"
#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

// Relative luminance of a 0x00BBGGRR color, as the WCAG contrast rule defines it.
double luminance(std::int32_t color) {
    const auto channel = [&](int shift) {
        const double c = ((color >> shift) & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(0) + 0.7152 * channel(8) + 0.0722 * channel(16);
}

double contrast(std::int32_t a, std::int32_t b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
        EXPECT_GE(contrast(*p.back, *p.pen), 4.5);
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

#include "core/color/Contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tintora::contrast {
namespace {

Rgb hex(std::uint32_t rrggbb) {
    return {static_cast<int>(rrggbb >> 16), static_cast<int>((rrggbb >> 8) & 0xFF),
            static_cast<int>(rrggbb & 0xFF)};
}

// Pairs whose ratios the guidelines' checkers publish, with those on either side of each
// level's line.
TEST(Contrast, KnownPairs) {
    const struct {
        std::uint32_t a, b;
        double ratio;
        const char* text;
    } cases[] = {
        {0x000000, 0xFFFFFF, 21.0, "21.0:1"},  {0xFFFFFF, 0xFFFFFF, 1.0, "1.0:1"},
        {0x595959, 0xFFFFFF, 7.00, "7.0:1"},   {0x5A5A5A, 0xFFFFFF, 6.90, "6.8:1"},
        {0x767676, 0xFFFFFF, 4.54, "4.5:1"},   {0x777777, 0xFFFFFF, 4.48, "4.4:1"},
        {0x949494, 0xFFFFFF, 3.03, "3.0:1"},   {0x959595, 0xFFFFFF, 3.00, "2.9:1"},
        {0xFF0000, 0xFFFFFF, 4.00, "3.9:1"},   {0x0000FF, 0xFFFFFF, 8.59, "8.5:1"},
        {0x008000, 0xFFFFFF, 5.14, "5.1:1"},   {0xFFFF00, 0x000000, 19.56, "19.5:1"},
        {0x000080, 0xFFFFFF, 16.01, "16.0:1"}, {0x808080, 0xFFFFFF, 3.95, "3.9:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.a << " on " << c.b);
        const double ratio = contrastRatio(hex(c.a), hex(c.b));
        EXPECT_NEAR(ratio, c.ratio, 0.005);
        EXPECT_DOUBLE_EQ(ratio, contrastRatio(hex(c.b), hex(c.a)));
        EXPECT_EQ(ratioText(ratio), c.text);
    }
    EXPECT_DOUBLE_EQ(relativeLuminance(hex(0xFFFFFF)), 1.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(hex(0x000000)), 0.0);
    EXPECT_EQ(rgbOf(0x00805020), hex(0x205080));  // 0x00BBGGRR
    EXPECT_EQ(colorOf(hex(0x205080)), 0x00805020);
}

TEST(Contrast, Levels) {
    const struct {
        std::uint32_t pen, back;
        double points;
        bool bold;
        Level level;
    } cases[] = {
        {0x595959, 0xFFFFFF, 10, false, Level::AAA},
        {0x5A5A5A, 0xFFFFFF, 10, false, Level::AA},
        {0x767676, 0xFFFFFF, 10, false, Level::AA},
        {0x777777, 0xFFFFFF, 10, false, Level::BelowAA},
        {0x777777, 0xFFFFFF, 18, false, Level::AALarge},
        {0x777777, 0xFFFFFF, 17, false, Level::BelowAA},
        {0x777777, 0xFFFFFF, 14, true, Level::AALarge},
        {0x777777, 0xFFFFFF, 13, true, Level::BelowAA},
        {0x949494, 0xFFFFFF, 20, false, Level::AALarge},
        {0x959595, 0xFFFFFF, 20, true, Level::BelowAA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pen << std::dec << " at " << c.points
                                        << (c.bold ? " bold" : ""));
        const double ratio = contrastRatio(hex(c.pen), hex(c.back));
        EXPECT_EQ(levelOf(ratio, isLargeText(c.points, c.bold)), c.level);
    }
    EXPECT_EQ(levelText(Level::AAA), "AAA");
    EXPECT_EQ(levelText(Level::AA), "AA");
    EXPECT_EQ(levelText(Level::AALarge), "AA large");
    EXPECT_EQ(levelText(Level::BelowAA), "below AA");
}

// A style's reading: its size as the size box holds it, a half point taken as the save
// rounds it (to even), and the ratio AA needs at that size.
TEST(Contrast, AStylesReadingAndItsTexts) {
    const struct {
        std::uint32_t pen, back;
        double size;
        bool bold;
        const char* shown;
        const char* warning;  // nothing at AA
    } cases[] = {
        {0x000000, 0xFFFFFF, 8, false, "21.0:1 AAA", nullptr},
        {0x767676, 0xFFFFFF, 10, false, "4.5:1 AA", nullptr},
        {0x808080, 0xFFFFFF, 10, false, "3.9:1 below AA",
         "The text color has a contrast of 3.9:1 on the back color, below AA, which needs "
         "4.5:1 at this size."},
        {0x808080, 0xFFFFFF, 18, false, "3.9:1 AA large", nullptr},
        {0x808080, 0xFFFFFF, 17.5, false, "3.9:1 AA large", nullptr},  // saved as 18
        {0x808080, 0xFFFFFF, 18.5, false, "3.9:1 AA large", nullptr},  // saved as 18
        {0x808080, 0xFFFFFF, 13.5, true, "3.9:1 AA large", nullptr},   // saved as 14
        {0x808080, 0xFFFFFF, 12.5, true, "3.9:1 below AA",
         "The text color has a contrast of 3.9:1 on the back color, below AA, which needs "
         "4.5:1 at this size."},
        {0x102030, 0x000080, 12, true, "1.0:1 below AA",
         "The text color has a contrast of 1.0:1 on the back color, below AA, which needs "
         "4.5:1 at this size."},
        {0xA0A0A0, 0xFFFFFF, 20, false, "2.6:1 below AA",
         "The text color has a contrast of 2.6:1 on the back color, below AA, which needs "
         "3.0:1 at this size."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pen << " on " << c.back << std::dec
                                        << " at " << c.size << (c.bold ? " bold" : ""));
        const Reading r = readingOf(hex(c.pen), hex(c.back), c.size, c.bold);
        EXPECT_DOUBLE_EQ(r.ratio, contrastRatio(hex(c.pen), hex(c.back)));
        EXPECT_EQ(readingText(r), c.shown);
        EXPECT_EQ(r.belowAA(), c.warning != nullptr);
        if (c.warning) {
            EXPECT_EQ(belowAAText(r), c.warning);
        }
        // A pen made readable for the reading's need is no longer below AA.
        const Rgb made = readablePen(hex(c.pen), hex(c.back), r.needed);
        EXPECT_FALSE(readingOf(made, hex(c.back), c.size, c.bold).belowAA());
    }
}

// The hue in degrees; colors without one are left out of the cases that check it.
double hueOf(Rgb c) {
    const double r = c.red, g = c.green, b = c.blue;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    double h = high == r   ? std::fmod((g - b) / (high - low) + 6, 6)
               : high == g ? (b - r) / (high - low) + 2
                           : (r - g) / (high - low) + 4;
    return h * 60;
}

double hueDistance(double a, double b) {
    const double d = std::abs(a - b);
    return std::min(d, 360 - d);
}

TEST(Contrast, AReadablePenReachesTheRatioAndKeepsItsHue) {
    const struct {
        std::uint32_t pen, back;
        double ratio;
        bool lighter;  // which way its lightness goes
    } cases[] = {
        {0x3366CC, 0x000080, kAA, true},   // blue on navy: lighter
        {0xFF8000, 0xFFFFFF, kAA, false},  // orange on white: darker
        {0xCC3333, 0x993333, kAA, true},   // red a shade lighter than its back
        {0x20A020, 0x30B030, kAA, false},  // green a shade darker than its back
        {0xA0A040, 0x7F7F7F, kAA, false},  // lighter than the gray, but white can't reach it
        {0x8040C0, 0x202020, kAAA, true},  // purple on near-black, to 7:1
        {0xFFC0C0, 0xFF0000, kAA, false},  // pink on red, the same way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.pen << " on " << c.back);
        const Rgb pen = hex(c.pen), back = hex(c.back);
        ASSERT_LT(contrastRatio(pen, back), c.ratio);
        const Rgb made = readablePen(pen, back, c.ratio);
        const double reached = contrastRatio(made, back);
        EXPECT_GE(reached, c.ratio);
        EXPECT_LT(reached, c.ratio * 1.05) << "just as far as it takes";
        EXPECT_LT(hueDistance(hueOf(made), hueOf(pen)), 2.0);
        EXPECT_EQ(relativeLuminance(made) > relativeLuminance(pen), c.lighter);
    }
    // A readable pen stays; a gray one stays gray; out of reach gives the better end.
    EXPECT_EQ(readablePen(hex(0x000000), hex(0xFFFFFF)), hex(0x000000));
    const Rgb gray = readablePen(hex(0x888888), hex(0xFFFFFF));
    EXPECT_EQ(gray.red, gray.green);
    EXPECT_EQ(gray.green, gray.blue);
    EXPECT_GE(contrastRatio(gray, hex(0xFFFFFF)), kAA);
    EXPECT_EQ(readablePen(hex(0x707070), hex(0x777777), kAAA), hex(0x000000));
}

}  // namespace
}  // namespace tintora::contrast
